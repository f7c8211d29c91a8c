// The copy of a table candidate in which its lines are searched.
#pragma once

#include "layout/tables/tables.h"

namespace qavlexo::table_search {

// Both fill `cutOut`, which has the size of the box. A block gives all its ink but its text; a large region only its
// own.
void CutOutBlock(const SegmentedPage& page, const InclusiveBox& block, ImageView cutOut);
void CutOutRegion(const SegmentedPage& page, const InclusiveBox& region, ImageView cutOut);

}  // namespace qavlexo::table_search
