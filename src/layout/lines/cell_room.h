// The room that the lines of a table cell need around their dense rows.
#pragma once

#include <span>

#include "base/image_view.h"
#include "page/layout_regions.h"

namespace qavlexo {

// Takes in the tails of commas, accents and a minus sign, all of which are too slight to count in the cutting of lines,
// and a margin. The lines run from top to bottom and stay `inside` the cell's borders and clear of its rules.
void GiveCellLinesRoom(ConstImageView labels, const BoxRect& inside, std::span<LayoutRegion> lines);

}  // namespace qavlexo
