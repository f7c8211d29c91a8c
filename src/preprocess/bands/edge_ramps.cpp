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

bool IsInk(ConstImageView bilevel, int x, int y) { return At(bilevel, x, y) == kInk; }

// An ink pixel with paper beside it; the box's border is not an edge.
bool IsEdge(ConstImageView bilevel, int x, int y) {
  return (x > 0 && !IsInk(bilevel, x - 1, y)) || (x + 1 < bilevel.width && !IsInk(bilevel, x + 1, y)) ||
         (y > 0 && !IsInk(bilevel, x, y - 1)) || (y + 1 < bilevel.height && !IsInk(bilevel, x, y + 1));
}

}  // namespace

EdgeRamps MeasureEdgeRamps(ConstImageView grey, ConstImageView bilevel) {
  Levels inkLevels{};
  Levels paperLevels{};
  EdgeRamps ramps;
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      const bool ink = IsInk(bilevel, x, y);
      ++(ink ? inkLevels : paperLevels)[At(grey, x, y)];
      ramps.edge += ink && IsEdge(bilevel, x, y);
    }
  }
  const int ink = PeakLevel(inkLevels);
  const int paper = PeakLevel(paperLevels);
  const int quarter = (paper - ink) / 4;
  for (int y = 0; y < grey.height; ++y) {
    for (const uint8_t level : Row(grey, y)) ramps.ramp += level > ink + quarter && level < paper - quarter;
  }
  return ramps;
}

}  // namespace qavlexo
