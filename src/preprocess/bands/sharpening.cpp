/*
 * Sharpens a grey image by pushing each pixel away from the mean of the square around it,
 * repeating the edge pixels beyond the image's sides. The square's sum slides along the row over
 * column sums that are rebuilt for every row.
 */
#include <algorithm>

#include "preprocess/zone_binarisation.h"

namespace qavlexo {

bool SharpenSoftEdges(ConstImageView grey, ImageView out, int radius, std::span<int32_t> columnSums) {
  if (std::ssize(columnSums) < grey.width || grey.width == 0) return false;
  const int side = 2 * radius + 1;
  const int area = side * side;
  const auto columnSum = [&](int x) { return columnSums[std::clamp(x, 0, grey.width - 1)]; };
  for (int y = 0; y < grey.height; ++y) {
    std::ranges::fill(columnSums.first(grey.width), 0);
    for (int dy = -radius; dy <= radius; ++dy) {
      const auto row = Row(grey, std::clamp(y + dy, 0, grey.height - 1));
      for (int x = 0; x < grey.width; ++x) columnSums[x] += row[x];
    }
    int sum = 0;
    for (int dx = -radius; dx <= radius; ++dx) sum += columnSum(dx);
    for (int x = 0; x < grey.width; ++x) {
      const int level = At(grey, x, y);
      // Half the gain times the distance from the mean: level 100 over a mean of 90 is lifted by
      // five times the gain.
      const int lift = kSharpeningGainInHalves * (level * area - sum) / (2 * area);
      // The rows below still read this row of grey, so out needs pixels of its own.
      At(out, x, y) = uint8_t(std::clamp(level + lift, 0, 255));
      sum += columnSum(x + radius + 1) - columnSum(x - radius);
    }
  }
  return true;
}

}  // namespace qavlexo
