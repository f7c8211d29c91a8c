// Italic letters overlap in the column profile, so a slanted line is set upright before it is cut.
#pragma once

#include <optional>

#include "base/memory.h"
#include "page/page_result.h"
#include "recognition/cells/zone_state.h"

namespace qavlexo {

// Shears the box of the bitmap to the left when that makes its column profile clearly sharper, and moves the box's left
// with the ink. Returns the slant's index (0 to 3 for 5 to 20 degrees), or nothing when the bitmap is unchanged.
std::optional<int> DeslantItalicRegion(ImageView bitmap, BoxRect& box, WorkMemory scratch);

// Makes the character boxes of a line that was read upright cover the ink as it lies on the page.
void ReslantSingleLine(ZoneState& zone, ResultLine& line);

}  // namespace qavlexo
