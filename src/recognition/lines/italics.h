// Italic letters overlap in the column profile, so a slanted line is set upright before it is cut.
#pragma once

#include "base/memory.h"
#include "page/page_result.h"
#include "recognition/cells/zone_state.h"

namespace qavlexo {

// Shears the box of the region's bitmap to the left when that makes its column profile clearly sharper, and notes the
// slant in the zone. The box moves with the ink. When ink would leave the bitmap, the region gets a wider one from
// `work`.
void DeslantItalicRegion(ZoneState& zone, RegionImage& region, BoxRect& box, WorkMemory& work);

// Makes the character boxes of a line that was read upright cover the ink as it lies on the page.
void ReslantSingleLine(ZoneState& zone, ResultLine& line);

// Takes a line from the coordinates of the zone back into those of its image.
void RemoveShearMargin(const ZoneState& zone, ResultLine& line);

}  // namespace qavlexo
