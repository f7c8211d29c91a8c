// Medians of counted greys.
#pragma once

#include "preprocess/zone_binarisation.h"

namespace qavlexo {

using GreyCounts = std::array<int64_t, 256>;

// The lowest level that at least half of the counted pixels reach.
int MedianLevel(const GreyCounts& counts, int64_t total);

}  // namespace qavlexo
