#include <array>
#include <cstdlib>

#include "preprocess/zone_binarisation.h"

namespace qavlexo {

int MeasurePaperGrain(ConstImageView grey, ConstImageView bilevel, int reach) {
  std::array<int64_t, 256> counts{};
  int64_t total = 0;
  for (int y = reach; y < grey.height - reach; ++y) {
    const uint8_t* levels = Row(grey, y).data();
    const uint8_t* row = Row(bilevel, y).data();
    const uint8_t* above = Row(bilevel, y - reach).data();
    const uint8_t* below = Row(bilevel, y + reach).data();
    for (int x = reach; x < grey.width - reach; ++x) {
      // Open paper: paper at the pixel and `reach` pixels away on all four sides.
      const bool open =
          row[x] != kInk && row[x - reach] != kInk && row[x + reach] != kInk && above[x] != kInk && below[x] != kInk;
      if (!open) continue;
      ++counts[levels[x]];
      ++total;
    }
  }
  if (total == 0) return 0;
  int median = 0;
  for (int64_t seen = 0; median < 255 && (seen += counts[median]) * 2 < total;) ++median;
  int64_t deviation = 0;
  for (int level = 0; level < 256; ++level) deviation += counts[level] * std::abs(level - median);
  return int(deviation * 10 / total);
}

}  // namespace qavlexo
