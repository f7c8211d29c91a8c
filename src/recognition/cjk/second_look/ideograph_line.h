// A recognised line or column with its typical ideograph, measured along the text whichever way it runs.
#pragma once

#include <optional>

#include "recognition/cjk/cjk_line.h"
#include "recognition/cjk/second_look/typical_ideograph.h"

namespace qavlexo::second_look {

// Its line metrics are not measured.
struct IdeographLine : CjkLine {
  bool vertical;
  IdeographBox typical;
  int ideographGap;  // 0 when unknown
};

// What a rule answers: the index at which the walk along the line goes on, or nothing when the next rule is to be
// tried.
using NextIndex = std::optional<int>;

// Ideographs and Hangul, which fill their square as kana do not.
constexpr bool IsSquareCharacter(char16_t code) {
  return IsChineseIdeograph(code) || IsHangulSyllable(code) || IsCompatibilityIdeograph(code);
}
constexpr bool ReadsSquareCharacter(const CharCell& cell) { return IsSquareCharacter(cell.codes[0]); }
constexpr bool HasCandidate(const CharCell& cell, std::u16string_view codes) {
  return std::ranges::any_of(cell.codes, [&](char16_t code) { return IsOneOf(code, codes); });
}

inline auto& LeadingEdge(const IdeographLine& line, auto& box) { return line.vertical ? box.top : box.left; }
inline auto& TrailingEdge(const IdeographLine& line, auto& box) { return line.vertical ? box.bottom : box.right; }

inline int Extent(const IdeographLine& line, const BoxRect& box) { return line.vertical ? Height(box) : Width(box); }
inline int TypicalExtent(const IdeographLine& line) { return line.vertical ? line.typical.height : line.typical.width; }

// Between the cell at `index` and the next; both exist.
inline int GapAfter(const IdeographLine& line, int index) {
  return LeadingEdge(line, *CellAt(line, index + 1)) - TrailingEdge(line, *CellAt(line, index));
}

// Whether a box made of pieces has the size and the place of the typical ideograph.
inline bool IsAligned(const IdeographLine& line, const BoxRect& box) {
  return AreBoxesLineAligned(MakeIdeographBox(box), line.typical, line.vertical);
}

// The same, a little stricter, for a cell as it stands.
inline bool FitsTypical(const IdeographLine& line, const BoxRect& box) {
  return AreRangesLineAligned(box, line.typical, line.vertical);
}

// The first cell, reading and all, with a box over the cells up to `last`.
CharCell UnionOf(const IdeographLine& line, int first, int last);

// The reading of that union, if it is aligned.
std::optional<CharCell> ReadAlignedUnion(const IdeographLine& line, int first, int last);

// Whether the cell and the next are too close, and too unlike the typical ideograph, to be two characters. One piece
// that is off the line is enough when either is read with less than `weakBelow`.
bool IsOffLinePair(const IdeographLine& line, int index, int weakBelow, int unknownHalfGap);

// Whether the neighbour on that side (-1 or 1), which exists, is a character in its own right or stands well apart.
bool IsClosedOff(const IdeographLine& line, int index, int side, int leastGap);

}  // namespace qavlexo::second_look
