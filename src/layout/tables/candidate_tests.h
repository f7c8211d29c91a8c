// What tells a ruled table from a picture or a drawing, before and after the search for its cells.
#pragma once

#include <span>

#include "layout/tables/tables.h"

namespace qavlexo::table_search {

bool HasSolidRegionInBox(std::span<const RegionRecord> regions, const InclusiveBox& box, int textHeight);

bool IsTooSmallForTable(const InclusiveBox& box);

bool IsMostlyInkImage(ConstImageView cutOut);

// Most rows of a grid cross nothing but thin vertical lines.
bool IsNotGridPattern(ConstImageView cutOut);

// The cells are those of the cut-out.
bool VerifyTableCells(ConstImageView cutOut, std::span<const TableCell> cells, int textHeight);

}  // namespace qavlexo::table_search
