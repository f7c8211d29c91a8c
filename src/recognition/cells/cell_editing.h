// Splitting, joining, inserting and deleting cells. The zone's cell array changes in length only through here.
#pragma once

#include "recognition/cells/zone_state.h"

namespace qavlexo {

// Puts `cell` behind the cell at `index`, into the same group. Refused, with nothing changed, when there is no such
// cell or its group, its line or the zone is full.
[[nodiscard]] bool InsertCharCell(ZoneState& zone, CharCell cell, int index);

// Removes the cell at `index`, and its group when it was the only one. `cell` is a check: refused, with nothing
// changed, unless a cell with its box stands there.
[[nodiscard]] bool DeleteCharCell(ZoneState& zone, CharCell cell, int index);

// The first cell, reading and all, reaching to the second's right and over the rows of both.
CharCell MergeCells(const CharCell& first, const CharCell& second);

// Copies of the cell on either side of `column`, which belongs to neither, shrunk to their ink on the current region.
CharCell LeftPieceAt(const ZoneState& zone, const CharCell& cell, int column);
CharCell RightPieceAt(const ZoneState& zone, const CharCell& cell, int column);

struct CellSplit {
  CharCell left;
  CharCell right;
};

CellSplit SplitCellAtColumn(const ZoneState& zone, const CharCell& cell, int column);

// Puts the two pieces in the place of the cell at `index`. Nothing changes when the insertion is refused.
[[nodiscard]] bool ReplaceCellBySplit(ZoneState& zone, CellSplit split, int index);

// The same, with at least a fair confidence for both pieces; `index` moves on to the right one and `end` grows.
[[nodiscard]] bool InsertSplitCell(ZoneState& zone, CellSplit split, int& index, int& end);

}  // namespace qavlexo
