/*
 * Searches, reorders and rewrites the candidate codes of one recognised character, whose codes[0]
 * is what the other rules read as its code.
 */
#include "correction/glyphs/glyph.h"

#include <algorithm>

namespace qavlexo::correction {

void LowerCaseAmbiguousCandidates(ResultChar& glyph) {
  for (int i = 0; i < glyph.candidateCount; ++i) {
    if (IsCaseAmbiguous(glyph.codes[i])) glyph.codes[i] = ToLowerSameShape(glyph.codes[i]);
  }
}

void LowerCase(ResultChar& glyph) {
  LowerFirstCode(glyph);
  LowerCaseAmbiguousCandidates(glyph);
}

// The 0 for no match is also the index of the best candidate, so PromoteAlternative then rotates
// nothing.
int FindAlternative(const ResultChar& glyph, CodeTest test) {
  for (int i = 1; i < glyph.candidateCount; ++i) {
    if (test(glyph.codes[i])) return i;
  }
  return 0;
}

bool HasAlternativeIn(const ResultChar& glyph, std::u16string_view codes) {
  for (int i = 1; i < glyph.candidateCount; ++i) {
    if (codes.find(glyph.codes[i]) != std::u16string_view::npos) return true;
  }
  return false;
}

// With candidates a, b, c and `candidate` 2, the order becomes c, a, b.
void MoveCandidateToFront(ResultChar& glyph, int candidate) {
  const auto moved = glyph.codes.begin() + candidate;
  std::rotate(glyph.codes.begin(), moved, moved + 1);
}

// Slots past the new candidates are zeroed, and the confidence is kept.
void SetCandidates(ResultChar& glyph, std::initializer_list<char16_t> codes) {
  glyph.codes = {};
  std::ranges::copy(codes, glyph.codes.begin());
  glyph.candidateCount = int16_t(codes.size());
}

bool IsHeightSample(const ResultChar& glyph) {
  return !IsPunctuation(Code(glyph)) && Code(glyph) != u'@' && glyph.confidence > 0;
}

}  // namespace qavlexo::correction
