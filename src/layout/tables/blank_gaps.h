// The blank rows and columns of a box of the label image, in which rules count as blank.
#pragma once

#include "layout/tables/cells.h"

namespace qavlexo::table_search {

// All 0 for a box without a blank row.
struct BlankBandCounts {
  int blankRows;
  int textRows;
  int textColumns;
};

BlankBandCounts MeasureBlankBands(ConstImageView image, const InclusiveBox& box, int textHeight);

// What is left of a box when it is cut into columns at its gaps, and each column into rows.
struct BoxPieces {
  int columnGaps;
  int columns;
  int count;
  int widest;
  int tallest;
};

BoxPieces SplitBoxByBlankBands(ConstImageView image, const InclusiveBox& box, int textHeight);

// The sides of the rows and columns of text of a box, the box's own sides first and last. False when they do not fit.
struct GridSeparators {
  BoundedList<int16_t> rows;
  BoundedList<int16_t> columns;
};
[[nodiscard]] bool FindGridSeparators(ConstImageView image, const InclusiveBox& box, int textHeight,
                                      GridSeparators& separators);

// A cell for every row and column of text, their sides in the middle of the gaps; none when the grid does not fit.
void BuildCellGridFromGaps(ConstImageView image, const InclusiveBox& box, int textHeight, CellList& cells);

}  // namespace qavlexo::table_search
