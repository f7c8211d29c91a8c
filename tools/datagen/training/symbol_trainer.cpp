/*
 * Trains the symbol classifier and returns its data file as a string. Printed samples become
 * direction features, a discriminant gives these new coordinates, and an embedding is started and
 * refined there before it is rounded to fixed point. Labels, features and rivals are matched by
 * position, so all must come from the same unchanged sample list.
 */
#include <stdexcept>

#include "recognition/classifier/candidates.h"
#include "recognition/classifier/features.h"
#include "training/fixed_point.h"
#include "training/samples.h"
#include "training/trainers.h"

namespace qavlexo::training {
namespace {

struct SymbolSample {
  DirectionFeatures directions;
  LanguageMask enabled;
  int label;
};

std::optional<SymbolSample> Describe(const Subject& subject, ConstImageView glyph) {
  const auto outline = ExtractGlyphOutline(ResampleGlyphBilinear<kSymbolGridSide>(glyph));
  return SymbolSample{ComputeDirectionFeatures(outline), subject.enabled, subject.label};
}

std::vector<int16_t> ListRivals(const Recipe& recipe, const std::vector<SymbolSample>& samples) {
  std::vector<int16_t> rivals;
  for (const SymbolSample& sample : samples) {
    // Each sample gets a full row of kSymbolClassCount entries, the rivalsPerSample given to the
    // lessons. A class that shares no language with the sample leaves -1 in its own place: 0, -1,
    // 2 and so on.
    for (int16_t label = 0; label < kSymbolClassCount; ++label) {
      rivals.push_back(ShareLanguage(recipe.classes[label].languages, sample.enabled) ? label : -1);
    }
  }
  return rivals;
}

}  // namespace

std::string TrainSymbolClassifier(const Recipe& recipe) {
  if (recipe.classes.size() != kSymbolClassCount) throw std::runtime_error("there must be 17 symbol classes");
  ReportProgress("symbols: printing and refining");
  const auto samples = CollectSamples<SymbolSample>(recipe, recipe.faces, TrainingSubjects, Describe);
  const std::vector<int> labels = LabelsOf(samples);
  const FeatureView features = ViewFeatures(samples, &SymbolSample::directions);
  const Discriminant discriminant =
      FindDiscriminant(features, labels, kSymbolClassCount, kDirectionFeatureCount, Setting(recipe, "ridge"));
  const Lessons lessons = {Apply(discriminant, features), labels, kSymbolClassCount, ListRivals(recipe, samples)};
  Embedding embedding =
      StartEmbedding(lessons.inputs, labels, kSymbolClassCount, kSymbolSlotsPerClass, kSymbolDimensions);
  Refine(embedding, lessons, recipe);

  const FixedEmbedding fixed = ToFixedPoint(embedding, discriminant, kSymbolDimensions, recipe);
  std::vector<GlyphClassRecord> classes;
  // A label is an index into recipe.classes, so the records must keep that order.
  for (const GlyphClass& entry : recipe.classes) classes.push_back({entry.code, 0, entry.languages});
  return JoinSections(SymbolHeader{.projectionOffset = fixed.offset}, classes, fixed.weights,
                      RoundAll<int8_t>(fixed.prototypes));
}

}  // namespace qavlexo::training
