#pragma once

#include <span>

#include "page/layout_regions.h"
#include "page/region_record.h"

namespace qavlexo {

// Full stops, commas, hyphens and accents are too small to count as text, so a line's box is drawn without them. This
// gives every line the marks at its two ends, the accents on top of its letters and the commas under them. `components`
// are of all kinds.
void TakeInMarks(std::span<const RegionRecord> components, int textHeight, std::span<LayoutRegion> lines);

}  // namespace qavlexo
