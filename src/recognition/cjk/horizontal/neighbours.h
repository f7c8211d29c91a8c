// A cell of a horizontal line and those beside it: the gaps between them, the rows they stand in, and their unions.
#pragma once

#include <cstdlib>

#include "recognition/cjk/cjk_line.h"

namespace qavlexo {

// The gap at either end of a line: wider than any that a rule asks for.
constexpr int kEndlessGap = 100'000;

inline int GapBefore(const CjkLine& line, int index) {
  const CharCell* previous = CellAt(line, index - 1);
  const CharCell* cell = CellAt(line, index);
  return previous && cell ? CellGap(*previous, *cell) : kEndlessGap;
}
inline int GapAfter(const CjkLine& line, int index) { return GapBefore(line, index + 1); }

// From the left of one cell to the right of another; endless when either lies outside the line.
inline int SpanOfCells(const CjkLine& line, int first, int last) {
  return CellAt(line, first) && CellAt(line, last) ? JointWidth(*CellAt(line, first), *CellAt(line, last))
                                                   : kEndlessGap;
}

// Whether the cells exist and are together narrow enough for one character.
inline bool FitOneCharacter(const CjkLine& line, int first, int last) {
  return SpanOfCells(line, first, last) <= line.wideSize;
}

constexpr bool AreWithin(int tolerance, int one, int other) { return std::abs(one - other) <= tolerance; }

constexpr bool HaveLikeSizes(const BoxRect& one, const BoxRect& other, int tolerance) {
  return AreWithin(tolerance, Width(one), Width(other)) && AreWithin(tolerance, Height(one), Height(other));
}

constexpr bool IsThinStroke(const BoxRect& box) { return 2 * Width(box) < Height(box); }

constexpr bool LiesWithinRowsOf(const BoxRect& inner, const BoxRect& outer) {
  return outer.top < inner.top && inner.bottom < outer.bottom;
}

// The rows of the nearest cells of full height, without the cell itself. When there are none, the band is the line's
// box upside down, which still has the right middle.
LineBand GetCjkLineBand(const CjkLine& line, int index);

// The cells `first` to `last`, which lie in the line, as one cell with the reading of the first.
CharCell UnionOfCells(const CjkLine& line, int first, int last);

// The same, read by the CJK classifier.
inline CharCell ReadUnion(const CjkLine& line, int first, int last) {
  return ReadAsCjk(line, UnionOfCells(line, first, last));
}

// Without a reading unless the cells fit one character.
inline CharCell ReadUnionIfFitting(const CjkLine& line, int first, int last) {
  return FitOneCharacter(line, first, last) ? ReadUnion(line, first, last) : CharCell{};
}

// Each of these joins the cell at `first` and the next one, and answers whether it did.
bool JoinPairWhateverItReads(CjkLine& line, int first);
bool JoinPairIfItReads(CjkLine& line, int first, std::u16string_view codes);
bool JoinAsQuotationMark(CjkLine& line, int first);

// Of the same size and at the same height, as the two strokes of a quotation mark are.
bool AreTwinStrokes(const CjkLine& line, const CharCell& one, const CharCell& other);

}  // namespace qavlexo
