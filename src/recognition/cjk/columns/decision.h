// What each cell of a column is, by its shape. Every decision answers the cell's new status.
#pragma once

#include <cstdlib>

#include "recognition/cjk/columns/column.h"

namespace qavlexo::columns {

// The cell being decided. Edits only touch the cells below it, so `cell` stays good.
struct ColumnPlace {
  CjkLine& column;
  int index;
  CharCell& cell;
  ColumnBand band;
};

inline bool IsFirst(const ColumnPlace& at) { return at.index == at.column.start; }
inline bool IsLast(const ColumnPlace& at) { return at.index == at.column.end - 1; }
inline int GapAbove(const ColumnPlace& at) { return GapAbove(at.column, at.index); }
inline int GapBelow(const ColumnPlace& at) { return GapBelow(at.column, at.index); }

inline bool HasRoomAround(const ColumnPlace& at, int leastGap) {
  return CellCount(at.column) > 1 && std::min(GapAbove(at), GapBelow(at)) >= leastGap;
}

inline int TwiceOffCentre(const BoxRect& box, int middle) { return std::abs(box.left + box.right - 2 * middle); }
inline bool IsSquareWithin(const BoxRect& box, int tolerance) {
  return std::abs(Height(box) - Width(box)) <= tolerance;
}

constexpr CellStatus LatinIf(bool settled) { return settled ? CellStatus::kLatin : CellStatus::kUndecided; }
constexpr CellStatus CjkIf(bool settled) { return settled ? CellStatus::kCjk : CellStatus::kUndecided; }

// kSplit when the cell has become two characters.
CellStatus DecideColumnCell(CjkLine& column, int index);

// At most half a character wide and high.
CellStatus DecideSmallCell(const ColumnPlace& at);

// Neither small nor of the size of a character.
CellStatus DecideIrregularCell(const ColumnPlace& at);

// An irregular cell that is too narrow or too low to be a whole character of any usual shape.
CellStatus DecideFragment(const ColumnPlace& at);

// Takes the cell below into this one when the two read well enough, or as こ, ご or ニ, which are two flat strokes.
bool JoinStrokeWithNext(const ColumnPlace& at, int leastIdeographConfidence = 40);

// The reading of a sign that is set turned a quarter in vertical text.
CharCell ReadTurned(const ColumnPlace& at);

// Stops stand right of the column's middle and quotes left of it, by more than `tolerance`. Answers whether that
// settled the sign.
bool FixColumnPunctuation(CharCell& sign, int middle, int tolerance);

}  // namespace qavlexo::columns
