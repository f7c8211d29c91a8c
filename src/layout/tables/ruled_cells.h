// The cells between the lines of a cut-out, in its coordinates.
#pragma once

#include "layout/tables/cells.h"

namespace qavlexo::table_search {

// Gives the cells in reading order, nested tables down to the third level resolved into theirs; none when the lines
// make no sound grid or more cells than `cells` has room for. Paints a frame into the cut-out, which closes a table
// that is open at its sides.
LayoutStatus tableDetectANDIdent_iterative(ImageView cutOut, CellList& cells);

}  // namespace qavlexo::table_search
