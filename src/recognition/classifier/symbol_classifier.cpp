/*
 * Reads a glyph as a punctuation mark or symbol. The outline's direction features are projected to
 * a short vector, and the enabled classes are ranked by their nearest prototype. The ranking is
 * then adjusted for dashes and quotes before the confidence is taken from its first two distances.
 */
#include "base/arithmetic.h"
#include "recognition/classifier/candidates.h"
#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

constexpr size_t kMaxSymbolCandidates = 6;
constexpr uint16_t kSoleSymbolConfidence = 50;

// In this file the index of a candidate is its character code.
using SymbolCandidates = std::array<GlyphCandidate, kSymbolClassCount>;

// The result points into `storage`, which must outlive it. It is empty when no class shares an
// enabled language.
std::span<GlyphCandidate> RankSymbols(const SymbolModel& model, const SymbolVector& projected,
                                      const LanguageMask& enabled, SymbolCandidates& storage) {
  size_t count = 0;
  for (int index = 0; index < kSymbolClassCount; ++index) {
    if (!ShareLanguage(model.classes[index].languages, enabled)) continue;
    const auto prototypes = model.prototypes.subspan(index * kSymbolSlotsPerClass, kSymbolSlotsPerClass);
    storage[count++] = {NearestPrototypeDistance(projected, prototypes), model.classes[index].code};
  }
  return SelectSmallestK(std::span(storage).first(count), kMaxSymbolCandidates);
}

// Stretched to a square, a dash looks like any other blob. Only the codes move, so that the dash
// inherits the best distance.
void PutDashFirst(std::span<GlyphCandidate> ranked) {
  // Runs from the back so that no code is overwritten before it has moved; the last one drops out.
  // The list must not be empty, which the caller checks first.
  for (size_t i = ranked.size() - 1; i > 0; --i) ranked[i].index = ranked[i - 1].index;
  ranked[0].index = u'-';
}

uint16_t PlainQuote(uint16_t code) {
  if (code == u'‘') return u'\'';
  return code == u'“' || code == u'”' ? u'"' : code;
}

std::span<GlyphCandidate> FoldCurlyQuotes(std::span<GlyphCandidate> ranked) {
  size_t count = 0;
  for (GlyphCandidate candidate : ranked) {
    candidate.index = PlainQuote(candidate.index);
    if (std::ranges::count(ranked.first(count), candidate.index, &GlyphCandidate::index) == 0) {
      // Compacts in place: `count` never passes the entry being read, and the earlier of two equal
      // codes stays.
      ranked[count++] = candidate;
    }
  }
  return ranked.first(count);
}

uint16_t SymbolConfidence(std::span<const GlyphCandidate> ranked) {
  if (ranked.size() == 1) return kSoleSymbolConfidence;
  // Distances of 100 and 400 have roots 10 and 20 and give 100; 100 and 225 give 1.
  return IntegerSqrt(ranked[1].distance) >= 2 * IntegerSqrt(ranked[0].distance) ? 100 : 1;
}

}  // namespace

bool ClassifySymbolGlyph(const GlyphQuery& query, LanguageId language, const LanguageMask& enabled,
                         GlyphResult& result) {
  result = {};
  const ConstImageView glyph = query.glyph;
  if (!query.models || !query.models->symbol.header || !HasClassifiableSize(glyph)) return false;
  const SymbolModel& model = query.models->symbol;
  const auto outline = ExtractGlyphOutline(ResampleGlyphBilinear<kSymbolGridSide>(glyph));
  SymbolVector projected;
  if (!ProjectFeatures(ComputeDirectionFeatures(outline), model.projection, model.header->projectionOffset,
                       projected)) {
    return false;
  }

  SymbolCandidates storage;
  std::span<GlyphCandidate> ranked = RankSymbols(model, projected, enabled, storage);
  if (ranked.empty()) return false;
  // Uses the bitmap's own proportions: 21 by 10 counts as a dash, 20 by 10 does not.
  if (glyph.width > 2 * glyph.height) PutDashFirst(ranked);
  // Folding comes before the confidence, or two forms of one quote would compete as rivals.
  if (!IsCjk(language)) ranked = FoldCurlyQuotes(ranked);
  result.confidence = SymbolConfidence(ranked);
  result.count = static_cast<uint16_t>(std::min<size_t>(ranked.size(), kMaxGlyphCandidates));
  for (int i = 0; i < result.count; ++i) result.codes[i] = ranked[i].index;
  return true;
}

}  // namespace qavlexo
