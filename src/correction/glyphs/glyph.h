// Reading, comparing and changing one recognised character.
#pragma once

#include <cstdlib>
#include <initializer_list>

#include "correction/glyphs/scripts.h"
#include "correction/glyphs/shape_classes.h"
#include "page/page_result.h"

namespace qavlexo::correction {

// What the classifier gives two shapes that tie, and what a rule gives its guess.
constexpr int kDoubtful = 25;
constexpr int kSure = 50;
constexpr int kVerySure = 75;
// A rule has read the character from its context.
constexpr int kForced = 99;

inline char16_t Code(const ResultChar& glyph) { return glyph.codes[0]; }
inline bool IsSpace(const ResultChar& glyph) { return Code(glyph) == u' '; }
inline bool IsDigit(const ResultChar& glyph) { return IsDigit(Code(glyph)); }
inline bool IsOneOf(const ResultChar& glyph, std::u16string_view codes) { return IsOneOf(Code(glyph), codes); }
inline bool IsSpaceOrPunctuation(char16_t code) { return code == u' ' || IsPunctuation(code); }

inline int TopOffset(const BoxRect& a, const BoxRect& b) { return std::abs(a.top - b.top); }
inline int BottomOffset(const BoxRect& a, const BoxRect& b) { return std::abs(a.bottom - b.bottom); }
inline int HeightDifference(const BoxRect& a, const BoxRect& b) { return std::abs(Height(a) - Height(b)); }
inline int GapBetween(const BoxRect& left, const BoxRect& right) { return right.left - left.right; }

inline bool IsLevelWith(const BoxRect& a, const BoxRect& b, int tolerance) {
  return TopOffset(a, b) <= tolerance && BottomOffset(a, b) <= tolerance;
}

inline void Recode(ResultChar& glyph, char16_t code) { glyph.codes[0] = code; }

inline void Recode(ResultChar& glyph, char16_t code, int confidence) {
  glyph.codes[0] = code;
  glyph.confidence = int16_t(confidence);
}

// Recodes the character if it is now one of `from`.
inline void Replace(ResultChar& glyph, std::u16string_view from, char16_t to) {
  if (IsOneOf(glyph, from)) Recode(glyph, to);
}

// These leave the other candidates as they are.
inline void RaiseFirstCode(ResultChar& glyph) { Recode(glyph, ToUpperSameShape(Code(glyph))); }
inline void LowerFirstCode(ResultChar& glyph) { Recode(glyph, ToLowerSameShape(Code(glyph))); }

void LowerCaseAmbiguousCandidates(ResultChar& glyph);

// The first code and the candidates with it.
void LowerCase(ResultChar& glyph);

// A rule returns whether it has settled its character, so that no later rule looks at it. These let it say
// `return Settle(glyph, u'y')` or `return Settle(glyph, LowerCase)`.
inline bool Settle(ResultChar& glyph, char16_t code) {
  Recode(glyph, code);
  return true;
}

inline bool Settle(ResultChar& glyph, char16_t code, int confidence) {
  Recode(glyph, code, confidence);
  return true;
}

inline bool Settle(ResultChar& glyph, void (&change)(ResultChar&)) {
  change(glyph);
  return true;
}

using CodeTest = bool (*)(char16_t);

// The first candidate after the best that passes the test; 0 when there is none.
int FindAlternative(const ResultChar& glyph, CodeTest test);

// Whether a candidate after the best is one of the codes.
bool HasAlternativeIn(const ResultChar& glyph, std::u16string_view codes);

// The candidates before it move back by one.
void MoveCandidateToFront(ResultChar& glyph, int candidate);

inline void PromoteAlternative(ResultChar& glyph, CodeTest test) {
  MoveCandidateToFront(glyph, FindAlternative(glyph, test));
}

void SetCandidates(ResultChar& glyph, std::initializer_list<char16_t> codes);

bool IsHeightSample(const ResultChar& glyph);

}  // namespace qavlexo::correction
