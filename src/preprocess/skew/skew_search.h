#pragma once

#include <optional>
#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"

namespace qavlexo {

// The skew, in steps, at which the ink of a bilevel block gathers most sharply in rows. Nothing when no skew stands out
// or the arena cannot give two bytes per pixel.
std::optional<int> SearchSkewByRows(ConstImageView block);

// Whether the first run of positive scores has one clear peak.
bool MeasureProfilePeaks(std::span<const uint32_t> scores);

// Narrows the skews of a page's blocks, in steps, to those that agree within a degree. Of just two, both stay unless
// they are more than five degrees apart, when a single 0 is left.
void RejectOutlierAngles(BoundedList<int>& skews);

}  // namespace qavlexo
