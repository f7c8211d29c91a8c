/*
 * Trains the classifier for alphanumeric glyphs and returns the bytes of its file. The printed
 * samples carry two kinds of features: coarse shapes yield the clusters and coarse prototypes,
 * direction features the projected prototypes of the last stage. The coarse stages are trained
 * first, because their shortlists supply the rivals against which the embedding is refined. The
 * tables have fixed lengths, so a recipe with fewer classes has its tables padded at the end.
 */
#include <cstring>
#include <stdexcept>

#include "recognition/classifier/alnum_classifier.h"
#include "recognition/classifier/features.h"
#include "training/fixed_point.h"
#include "training/samples.h"
#include "training/trainers.h"

namespace qavlexo::training {
namespace {

constexpr int kMemberTotal = 6730;  // Follows from the size of the file.

// The zone densities of every glyph add up to the same total. Adding a constant to those of all prototypes therefore
// adds about the same to every distance and leaves their order alone, while it keeps their ratios too small for the
// early exits, whose flat confidence would pass junk for sure and hold clean glyphs below "beyond doubt".
constexpr float kZoneLift = 9;

// `shape` trains the coarse stages and `directions` the embedding, while `enabled` limits the
// shortlist from which the sample's rivals come.
struct AlnumSample {
  CoarseShape shape;
  DirectionFeatures directions;
  LanguageMask enabled;
  int label;
};

std::optional<AlnumSample> Describe(const Subject& subject, ConstImageView glyph) {
  // A glyph 40 wide and 10 high is dropped, one 39 wide is kept.
  if (glyph.width >= 4 * glyph.height) return std::nullopt;
  const AlnumGrid grid = ResampleGlyphBilinear<kAlnumGridSide>(glyph);
  if (grid.inkCount == 0) return std::nullopt;
  return AlnumSample{ComputeCoarseShape(grid, glyph), ComputeDirectionFeatures(ExtractGlyphOutline(grid)),
                     subject.enabled, subject.label};
}

// The tables of the stages that work on zone densities.
struct CoarseStages {
  AlnumHeader header{};
  std::vector<GlyphClassRecord> classes;
  std::vector<ClusterRecord> clusters;
  std::vector<uint16_t> members;
  std::vector<CoarseShape> prototypes;
};

// The classes that the recipe doesn't need belong to no language.
std::vector<GlyphClassRecord> ClassRecords(const Recipe& recipe) {
  if (recipe.classes.size() > kAlnumClassCount) throw std::runtime_error("too many alphanumeric classes");
  std::vector<GlyphClassRecord> records;
  for (const GlyphClass& entry : recipe.classes) records.push_back({StoredAlnumCode(entry.code), 0, entry.languages});
  records.resize(kAlnumClassCount, {u'?'});
  return records;
}

// Groups the prototypes by their zone densities and fills the member lists so that samples tend to
// find their own prototype in the cluster where they land. It needs the class records for the
// language masks, and prototypes without kZoneLift, which it adds to the centroids itself.
void FormClusters(CoarseStages& stages, const Matrix& shapes, std::span<const int> labels, const Matrix& prototypes) {
  Random random = {1};
  const Matrix centres = FindCentres(prototypes.topRows(kZoneCount), kAlnumClusterCount, 20, random);
  const std::vector<int> landings = FindNearest(shapes.topRows(kZoneCount), centres);
  const std::vector<int> own = FindOwnPrototypes(shapes, labels, prototypes, kAlnumSlotsPerClass);
  std::vector<Visit> visits;
  for (size_t i = 0; i < own.size(); ++i) {
    // Samples without a class have -1 here and ask for no member.
    if (own[i] >= 0) visits.push_back({landings[i], own[i]});
  }
  stages.members = JoinMemberLists(
      AssignMembers(centres, prototypes.topRows(kZoneCount), visits, kMemberTotal, kAlnumClassCount), stages.clusters);
  for (int index = 0; index < kAlnumClusterCount; ++index) {
    ClusterRecord& cluster = stages.clusters[index];
    std::ranges::copy(RoundAll<uint8_t>(centres.col(index).array() + kZoneLift), cluster.centroid.begin());
    for (const int prototype : MembersOf(cluster, stages.members)) {
      // Dividing a prototype's index by the slots gives its class. A cluster serves the languages
      // of all its members: masks 0b01 and 0b10 give 0b11.
      const LanguageMask& languages = stages.classes[prototype / kAlnumSlotsPerClass].languages;
      std::ranges::transform(cluster.languages, languages, cluster.languages.begin(), std::bit_or<uint16_t>());
    }
  }
}

CoarseStages TrainCoarseStages(const Recipe& recipe, const std::vector<AlnumSample>& samples,
                               std::span<const int> labels) {
  CoarseStages stages = {.classes = ClassRecords(recipe)};
  stages.header.memberTotal = kMemberTotal;
  stages.header.clusterKeep = uint16_t(Setting(recipe, "cluster-keep"));
  stages.header.classKeep = uint16_t(Setting(recipe, "class-keep"));
  stages.header.clusterRatio = stages.header.classRatio = stages.header.clearRatio = kMaxRatio;

  const Matrix shapes = ViewFeatures(samples, &AlnumSample::shape).cast<float>();
  Matrix prototypes = FindPrototypes(shapes, labels, int(recipe.classes.size()), kAlnumSlotsPerClass);
  FormClusters(stages, shapes, labels, prototypes);
  // This has to follow the clustering, which would otherwise lift the centroids twice.
  prototypes.topRows(kZoneCount).array() += kZoneLift;
  const std::vector<uint8_t> bytes = RoundAll<uint8_t>(prototypes);
  // The recipe may have fewer classes than the table, so the copy below may fill only its front.
  // Each column of the matrix must match the bytes of one CoarseShape.
  stages.prototypes.resize(kAlnumPrototypeCount);
  std::memcpy(stages.prototypes.data(), bytes.data(), bytes.size());
  return stages;
}

// Runs the recogniser's own shortlist with the tables just trained, so that refining works against
// the classes that get past the coarse stages. Each sample has a row of classKeep places: with 8
// of them, sample 3 owns 24 to 31.
std::vector<int16_t> ListRivals(const CoarseStages& stages, const std::vector<AlnumSample>& samples) {
  const AlnumModel model = {.header = &stages.header,
                            .classes = stages.classes,
                            .clusters = stages.clusters,
                            .members = stages.members,
                            .coarsePrototypes = stages.prototypes};
  // A shorter shortlist leaves -1 in its last places. A longer one would run into the next
  // sample's row, which another job may be writing.
  std::vector<int16_t> rivals(samples.size() * stages.header.classKeep, -1);
  RunJobs(samples.size(), [&](size_t i) {
    AlnumCandidates storage;
    std::ranges::transform(ShortlistAlnumClasses(model, samples[i].shape, samples[i].enabled, storage),
                           &rivals[i * stages.header.classKeep], &GlyphCandidate::index);
  });
  return rivals;
}

}  // namespace

std::string TrainAlnumClassifier(const Recipe& recipe) {
  ReportProgress("alphanumeric: printing " + std::to_string(recipe.classes.size()) + " classes in " +
                 std::to_string(recipe.faces.size()) + " faces");
  const auto samples = CollectSamples<AlnumSample>(recipe, recipe.faces, TrainingSubjects, Describe);
  const std::vector<int> labels = LabelsOf(samples);
  const int classCount = int(recipe.classes.size());

  ReportProgress("clustering " + std::to_string(samples.size()) + " samples");
  CoarseStages stages = TrainCoarseStages(recipe, samples, labels);
  const FeatureView features = ViewFeatures(samples, &AlnumSample::directions);
  const Discriminant discriminant =
      FindDiscriminant(features, labels, classCount, kDirectionFeatureCount, Setting(recipe, "ridge"));
  const Lessons lessons = {Apply(discriminant, features), labels, stages.header.classKeep, ListRivals(stages, samples)};
  Embedding embedding = StartEmbedding(lessons.inputs, labels, classCount, kAlnumSlotsPerClass, kAlnumDimensions);

  ReportProgress("refining");
  Refine(embedding, lessons, recipe);
  FixedEmbedding fixed = ToFixedPoint(embedding, discriminant, kAlnumDimensions, recipe);
  // The offset comes out of the conversion to fixed point, so the header can't be joined earlier.
  stages.header.projectionOffset = fixed.offset;
  // Padding goes behind the recipe's classes, so that a label remains the index into each table.
  fixed.bounds.resize(kAlnumClassCount, {.upper = 2, .lower = 1});
  std::vector<int8_t> prototypes = RoundAll<int8_t>(fixed.prototypes);
  prototypes.resize(kAlnumPrototypeCount * kAlnumDimensions);
  return JoinSections(stages.header, stages.classes, fixed.weights, stages.clusters, stages.members, fixed.bounds,
                      stages.prototypes, prototypes);
}

}  // namespace qavlexo::training
