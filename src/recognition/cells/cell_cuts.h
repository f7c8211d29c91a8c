// Where to cut a cell that holds two characters. The search runs from `from` up to `to`, in zone coordinates: both lie
// strictly inside the cell and at least 5 apart, and of a long window only the middle 28 positions are tried. The
// answer is 0 when there is no cut. The cell's region becomes current.
#pragma once

#include "recognition/cells/ink_profile.h"

namespace qavlexo {

// The column with the least ink, nearest to the window's middle; none when it is ink for half the cell's height.
int FindColumnCut(ZoneState& zone, const CharCell& cell, int from, int to);

// The same for a row, against half the cell's width.
int FindRowCutByProjection(ZoneState& zone, const CharCell& cell, int from, int to);

// The middle of the sharpest dip in the ink: a column, or a row for vertical text.
int FindCellCutByProfile(ZoneState& zone, const CharCell& cell, int from, int to, CutAxis axis);

}  // namespace qavlexo
