#pragma once

#include <span>

#include "base/image_view.h"
#include "page/layout_regions.h"

namespace qavlexo {

// A full stop or comma of small type can fade out of the reduced copy that lines are found on, so the box that comes
// back to the page stops short of it. This lengthens every horizontal line, in page pixels, over such a mark of the
// grey page at either of its ends.
void TakeInEndMarksOfPage(ConstImageView page, std::span<LayoutRegion> lines);

}  // namespace qavlexo
