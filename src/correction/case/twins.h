// Letters whose case shows in a way of its own, for the word rules and the line rules alike.
#pragma once

#include "correction/glyphs/glyph.h"

namespace qavlexo::correction {

// The P-like capitals without those that have a tail in both cases.
inline bool IsPOrStemmedU(char16_t code) { return IsOneOf(code, u"P\u0420\u0423\u04AE\u04B0"); }  // and Р У Ү Ұ

// The small forms reach below the line, so a height near the x-height is no evidence.
inline bool HangsWhenSmall(char16_t code) { return IsOneOf(code, u"P\u0414\u0420\u0423"); }  // and Д Р У

inline bool HasCedillaOrOgonekTwin(char16_t code) { return IsOneOf(code, u"ÇŞŲ"); }

// ў: the breve above the x-height and the tail below the line.
inline bool IsSmallShortUByXHeight(const ResultChar& glyph, const ResultChar& x, int step) {
  return Code(glyph) == cyrillic::kCapitalShortU && glyph.top < x.top - step && glyph.bottom > x.bottom + step;
}

inline bool IsSmallShortUByTall(const ResultChar& glyph, const ResultChar& tall, int topTolerance, int step) {
  return Code(glyph) == cyrillic::kCapitalShortU && TopOffset(glyph, tall) <= topTolerance &&
         glyph.bottom > tall.bottom + step;
}

// The slash of ø sticks out a little at both ends.
inline bool IsSmallSlashedO(const ResultChar& glyph, const ResultChar& x) {
  const auto sticksOut = [&](int by) { return by >= Height(x) / 5 && by <= Height(x) / 2; };
  return Code(glyph) == u'Ø' && sticksOut(x.top - glyph.top) && sticksOut(glyph.bottom - x.bottom);
}

// The accent of a capital rises above the tall letters, by more than `rise`.
inline bool IsAccentedCapital(const ResultChar& glyph, const ResultChar& tall, int rise, int step) {
  return Height(glyph) > Height(tall) + rise && glyph.top < tall.top - rise && BottomOffset(glyph, tall) <= step / 3;
}

inline bool IsAccentedSmallLetter(const ResultChar& glyph, const ResultChar& tall, int step) {
  return Height(glyph) <= Height(tall) + step / 3 && IsLevelWith(glyph, tall, step / 3);
}

inline bool IsShortOnBaseline(const ResultChar& glyph, const ResultChar& tall, int step) {
  return Height(glyph) < Height(tall) - Height(tall) / 5 && BottomOffset(glyph, tall) <= step / 3;
}

inline void ReadDigitAsSmallCyrillic(ResultChar& glyph) {
  if (!IsCyrillicPage()) return;
  Replace(glyph, u"0", cyrillic::kSmallO);
  Replace(glyph, u"3", cyrillic::kSmallZe);
}

inline void ReadDigitAsCapitalCyrillic(ResultChar& glyph) {
  if (!IsCyrillicPage()) return;
  Replace(glyph, u"0", cyrillic::kCapitalO);
  Replace(glyph, u"3", cyrillic::kCapitalZe);
}

}  // namespace qavlexo::correction
