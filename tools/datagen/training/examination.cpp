#include "training/examination.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/unicode.h"
#include "training/samples.h"
#include "training/trainers.h"

namespace qavlexo::training {
namespace {

double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

GlyphResult Classify(Classifier classifier, const GlyphQuery& query, const Subject& subject) {
  GlyphResult result;
  if (classifier == Classifier::kAlnum) ClassifyAlnumGlyph(query, subject.enabled, result);
  // Asked as for a CJK page, so that curly quotes come back unfolded.
  if (classifier == Classifier::kSymbol) ClassifySymbolGlyph(query, LanguageId::kJapanese, subject.enabled, result);
  if (classifier == Classifier::kCjk) ClassifyCjkGlyph(query, result);
  return result;
}

// Of the outcomes that are `among`, in percent.
double Share(const std::vector<Outcome>& outcomes, const auto& among, const auto& counts) {
  const auto both = [&](const Outcome& outcome) { return among(outcome) && counts(outcome); };
  return 100.0 * double(std::ranges::count_if(outcomes, both)) / double(std::ranges::count_if(outcomes, among));
}

bool IsRight(const Outcome& outcome) { return outcome.read == outcome.expected; }

void PrintAccuracy(const std::vector<Outcome>& outcomes) {
  std::map<LanguageId, std::vector<Outcome>> byLanguage;
  for (const Outcome& outcome : outcomes) {
    if (outcome.kind == GlyphKind::kTrue) byLanguage[outcome.language].push_back(outcome);
  }
  std::printf("  first choice right: %.2f; by language, clean / worn:",
              Share(
                  outcomes, [](const Outcome& outcome) { return outcome.kind == GlyphKind::kTrue; }, IsRight));
  int column = 0;
  for (const auto& [language, some] : byLanguage) {
    std::printf("%s%9s %5.2f / %5.2f", column++ % 4 ? "" : "\n ", LanguageName(language),
                Share(
                    some, [](const Outcome& outcome) { return !outcome.isWorn; }, IsRight),
                Share(
                    some, [](const Outcome& outcome) { return outcome.isWorn; }, IsRight));
  }
  std::printf("\n");
}

void PrintSpread(const std::vector<Outcome>& outcomes, const char* name, const auto& among) {
  if (std::ranges::none_of(outcomes, among)) return;
  std::printf("  %-12s", name);
  for (const auto& [least, most] : {std::pair{0, 5}, {6, 24}, {25, 49}, {50, 69}, {70, 100}}) {
    std::printf("%8.1f", Share(outcomes, among, [&](const Outcome& outcome) {
                  return outcome.confidence >= least && outcome.confidence <= most;
                }));
  }
  std::printf("\n");
}

void PrintConfidence(const std::vector<Outcome>& outcomes) {
  using enum GlyphKind;
  std::printf("  confidence       0-5    6-24   25-49   50-69  70-100\n");
  PrintSpread(outcomes, "clean", [](const Outcome& outcome) { return outcome.kind == kTrue && !outcome.isWorn; });
  PrintSpread(outcomes, "worn", [](const Outcome& outcome) { return outcome.kind == kTrue && outcome.isWorn; });
  PrintSpread(outcomes, "misread", [](const Outcome& outcome) { return outcome.kind == kTrue && !IsRight(outcome); });
  for (const auto& [name, kind] :
       {std::pair{"pairs", kPair}, {"halves", kHalf}, {"turned", kTurned}, {"foreign", kForeign}}) {
    PrintSpread(outcomes, name, [&](const Outcome& outcome) { return outcome.kind == kind; });
  }
}

// The most frequent of the outcomes that are `among`, as "expected>read".
void PrintCommonest(const std::vector<Outcome>& outcomes, const char* title, const auto& among) {
  std::map<std::u16string, int> counts;
  for (const Outcome& outcome : outcomes) {
    if (among(outcome)) ++counts[{outcome.expected, u'>', outcome.read ? outcome.read : u'∅'}];
  }
  std::printf("  %s:", title);
  for (int shown = 0; shown < 24 && !counts.empty(); ++shown) {
    const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
    std::printf(" %s %d", ToUtf8(most->first).c_str(), most->second);
    counts.erase(most);
  }
  std::printf("\n");
}

}  // namespace

std::vector<Outcome> Examine(const Recipe& recipe, Classifier classifier, const RecognitionModels& models) {
  const auto describe = [&](const Subject& subject, ConstImageView glyph) {
    const double start = ThreadSeconds();
    const GlyphResult result = Classify(classifier, {&models, glyph}, subject);
    const double seconds = ThreadSeconds() - start;
    const char16_t code = result.codes[0];
    const bool isShifted = classifier == Classifier::kAlnum && StoredAlnumCode(code >> 4) == code;
    const char16_t expected = subject.label == kJunkLabel ? subject.text[0] : recipe.classes[subject.label].code;
    return std::optional(Outcome{subject.kind, subject.language, subject.severity > 0, expected,
                                 isShifted ? char16_t(code >> 4) : code, result.confidence, seconds});
  };
  return CollectSamples<Outcome>(recipe, recipe.testFaces, TestSubjects, describe);
}

void PrintReport(const std::vector<Outcome>& outcomes) {
  PrintAccuracy(outcomes);
  PrintConfidence(outcomes);
  PrintCommonest(outcomes, "misread", [](const Outcome& o) { return o.kind == GlyphKind::kTrue && !IsRight(o); });
  PrintCommonest(outcomes, "sure of junk",
                 [](const Outcome& o) { return o.kind != GlyphKind::kTrue && o.confidence >= 50; });
  double seconds = 0;
  for (const Outcome& outcome : outcomes) seconds += outcome.seconds;
  std::printf("  %zu glyphs, %.0f a second on one core\n", outcomes.size(), double(outcomes.size()) / seconds);
  std::fflush(stdout);
}

}  // namespace qavlexo::training
