// Parts a region into bands that hold one line of text each.
#pragma once

#include "base/bounded_list.h"
#include "preprocess/bands/band_statistics.h"

namespace qavlexo {

constexpr int kMaxTextBands = 255;

using BandRangeList = BoundedList<BandRange>;

// `profile` holds the steepest step of every row, or column, of a region more than 40 pixels across. Both fill `bands`
// anew, and leave it empty when it overflows.
void FindBandLimitsH(std::span<const uint8_t> profile, int regionWidth, BandRangeList& bands);
void FindBandLimitsV(std::span<const uint8_t> profile, BandRangeList& bands);

// Cuts one range in two at `position`. False, with nothing changed, when the list is full.
[[nodiscard]] bool SplitBandRange(BandRangeList& ranges, int index, int position);

}  // namespace qavlexo
