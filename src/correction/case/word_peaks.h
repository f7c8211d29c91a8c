// What the word rules for one peak and for several share.
#pragma once

#include "correction/glyphs/line.h"

namespace qavlexo::correction {

// A t stands between the peaks.
inline bool BelongsToNoPeak(const ResultChar& glyph) {
  return IsPunctuation(Code(glyph)) || Code(glyph) == u't' || glyph.confidence <= 0;
}

inline bool IsXHeightLetterOrI(char16_t code) { return IsXHeightLetter(code) || code == u'i'; }
inline bool IsRoundOrDescending(char16_t code) { return IsRoundXHeightLetter(code) || IsDescenderLetterAlt(code); }

inline const ResultChar& WordNeighbour(const ResultLine& line, WordRange word, int index) {
  return index >= word.first && index <= word.last ? line.chars[index] : kNoChar;
}

inline void DropTurkishDot(ResultChar& glyph) {
  if (IsTurkishPage()) Replace(glyph, u"i", u'ı');
}

}  // namespace qavlexo::correction
