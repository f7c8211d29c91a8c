#include <algorithm>

#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

int SquareSum(ConstImageView grey, int x, int y, int radius) {
  int sum = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    const int row = std::clamp(y + dy, 0, grey.height - 1);
    for (int dx = -radius; dx <= radius; ++dx) sum += At(grey, std::clamp(x + dx, 0, grey.width - 1), row);
  }
  return sum;
}

}  // namespace

void SharpenSoftEdges(ConstImageView grey, ImageView out, int radius) {
  const int side = 2 * radius + 1;
  const int area = side * side;
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      const int level = At(grey, x, y);
      const int lift = kSharpeningGainInHalves * (level * area - SquareSum(grey, x, y, radius)) / (2 * area);
      At(out, x, y) = uint8_t(std::clamp(level + lift, 0, 255));
    }
  }
}

}  // namespace qavlexo
