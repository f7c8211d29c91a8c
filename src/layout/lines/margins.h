#pragma once

#include <span>

#include "page/layout_regions.h"

namespace qavlexo {

// An underline or a line of a form.
struct RulingLine : InclusiveBox {
  bool vertical;
};

// Gives every region outside a table a margin that stays clear of its neighbours, of the rules between them and of the
// edges of `bounds`. Japanese text gets none.
void ExtendLinesToNeighbours(std::span<LayoutRegion> regions, const BoxRect& bounds, std::span<const RulingLine> rules);

}  // namespace qavlexo
