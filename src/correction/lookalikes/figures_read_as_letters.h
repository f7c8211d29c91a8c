// The letters and signs that a figure of small or grainy print is read as once part of its ink is lost: the 0 as an
// o, a D or a C, the 1 as an l or an i, the 2 as a z, the 5 as an S or a $, the 8 as a B and the 6 as a b.
#pragma once

#include <string_view>

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {

inline constexpr std::u16string_view kLettersLikeFigures = u"OoDQCIliZzSs$Bb";
inline constexpr std::u16string_view kTheirFigures = u"000001112255586";

inline bool IsFigureOrLookAlike(char16_t code) {
  return IsDigit(code) || kLettersLikeFigures.find(code) != kLettersLikeFigures.npos;
}

inline char16_t FigureOf(char16_t code) {
  const size_t letter = kLettersLikeFigures.find(code);
  return letter == kLettersLikeFigures.npos ? code : kTheirFigures[letter];
}

// The character at `index` leaves a number beside it standing on its own: no letter or figure, or the line's end.
inline bool StandsApart(const ResultLine& line, int index) {
  return index < 0 || index >= line.charCount || !IsLetterOrDigit(CodeAt(line, index));
}

// The characters from `start` to one before `end` that are not figures become the figures they stand for; each keeps
// its own code as the next candidate.
inline void ReadLookAlikesAsFigures(ResultLine& line, int start, int end) {
  for (int i = start; i < end; ++i) {
    const char16_t code = CodeAt(line, i);
    if (!IsDigit(code) && IsFigureOrLookAlike(code)) SetCandidates(line.chars[i], {FigureOf(code), code});
  }
}

}  // namespace qavlexo::correction
