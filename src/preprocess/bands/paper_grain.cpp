#include <array>
#include <cstdlib>

#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

bool IsOpenPaper(ConstImageView bilevel, int x, int y, int reach) {
  return At(bilevel, x, y) != kInk && At(bilevel, x - reach, y) != kInk && At(bilevel, x + reach, y) != kInk &&
         At(bilevel, x, y - reach) != kInk && At(bilevel, x, y + reach) != kInk;
}

}  // namespace

int MeasurePaperGrain(ConstImageView grey, ConstImageView bilevel, int reach) {
  std::array<int64_t, 256> counts{};
  int64_t total = 0;
  for (int y = reach; y < grey.height - reach; ++y) {
    for (int x = reach; x < grey.width - reach; ++x) {
      if (!IsOpenPaper(bilevel, x, y, reach)) continue;
      ++counts[At(grey, x, y)];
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
