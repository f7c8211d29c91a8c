#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

using Levels = std::array<int, 256>;

// The commonest grey over five levels.
int PeakLevel(const Levels& counts) {
  int peak = 0;
  int most = -1;
  for (int level = 2; level < 254; ++level) {
    const int count = std::accumulate(counts.begin() + level - 2, counts.begin() + level + 3, 0);
    if (count > most) std::tie(peak, most) = std::pair(level, count);
  }
  return peak;
}

}  // namespace

EdgeRamps MeasureEdgeRamps(ConstImageView grey, ConstImageView bilevel) {
  Levels inkLevels{};
  Levels paperLevels{};
  EdgeRamps ramps;
  for (int y = 0; y < grey.height; ++y) {
    const uint8_t* levels = Row(grey, y).data();
    const uint8_t* row = Row(bilevel, y).data();
    const uint8_t* above = y > 0 ? Row(bilevel, y - 1).data() : nullptr;
    const uint8_t* below = y + 1 < bilevel.height ? Row(bilevel, y + 1).data() : nullptr;
    for (int x = 0; x < grey.width; ++x) {
      if (row[x] != kInk) {
        ++paperLevels[levels[x]];
        continue;
      }
      ++inkLevels[levels[x]];
      // An ink pixel with paper beside it; the box's border is not an edge.
      ramps.edge += (x > 0 && row[x - 1] != kInk) || (x + 1 < bilevel.width && row[x + 1] != kInk) ||
                    (above && above[x] != kInk) || (below && below[x] != kInk);
    }
  }
  const int ink = PeakLevel(inkLevels);
  const int paper = PeakLevel(paperLevels);
  const int quarter = (paper - ink) / 4;
  // Every pixel of the grey is in one of the two counts, so the ramp is counted from them.
  for (int level = std::max(ink + quarter + 1, 0); level < std::min(paper - quarter, 256); ++level) {
    ramps.ramp += inkLevels[level] + paperLevels[level];
  }
  return ramps;
}

}  // namespace qavlexo
