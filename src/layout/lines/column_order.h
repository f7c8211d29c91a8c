// The order in which a reader takes the text areas of a page.
#pragma once

#include <span>

#include "base/box.h"
#include "layout/layout_status.h"

namespace qavlexo {

struct RowShape {
  int tolerance;     // tops closer than this stand in one row
  int fewLinesHigh;  // the height of a block of at most three lines
};

// Fills `order` with the indices of the areas in reading order. Where blank space runs down between areas, the
// areas on each side are read as a column, left to right; an area that reaches across the gap ends the columns above
// it and starts those below. Where the areas stand in rows, as the cells of a table or fields of a form do, and
// where nothing runs down between them, they are read by their tops, and from the left within a row.
[[nodiscard]] LayoutStatus OrderAreasForReading(std::span<const InclusiveBox> areas, RowShape rows,
                                                std::span<int16_t> order);

}  // namespace qavlexo
