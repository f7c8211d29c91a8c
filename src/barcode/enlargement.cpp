#include "barcode/enlargement.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "barcode/interpolation.h"

namespace qavlexo {
namespace {

// The points a quarter of a pixel before and after each pixel's centre, on pixels i - 2 to i + 1 for the first and
// i - 1 to i + 2 for the second.
constexpr std::array<float, 4> kBefore = CubicWeights(0.75f);
constexpr std::array<float, 4> kAfter = CubicWeights(0.25f);

uint8_t Weighed(const std::array<float, 4>& weights, const std::array<int, 4>& levels) {
  float sum = 0;
  for (int k = 0; k < 4; ++k) sum += weights[k] * float(levels[k]);
  return uint8_t(std::clamp(int(sum + 0.5f), 0, 255));
}

// Each of the `count` levels along a line, `step` apart, becomes two, `targetStep` apart.
void EnlargeLine(const uint8_t* source, ptrdiff_t step, int count, uint8_t* target, ptrdiff_t targetStep) {
  const auto at = [&](int i) { return int(source[std::clamp(i, 0, count - 1) * step]); };
  for (int i = 0; i < count; ++i) {
    target[2 * i * targetStep] = Weighed(kBefore, {at(i - 2), at(i - 1), at(i), at(i + 1)});
    target[(2 * i + 1) * targetStep] = Weighed(kAfter, {at(i - 1), at(i), at(i + 1), at(i + 2)});
  }
}

}  // namespace

void EnlargeTwice(ConstImageView source, ImageView rows, ImageView target) {
  assert(rows.width == 2 * source.width && rows.height == source.height);
  assert(target.width == 2 * source.width && target.height == 2 * source.height);
  for (int y = 0; y < source.height; ++y) EnlargeLine(&At(source, 0, y), 1, source.width, &At(rows, 0, y), 1);
  for (int x = 0; x < rows.width; ++x) {
    EnlargeLine(&At(rows, x, 0), rows.stride, rows.height, &At(target, x, 0), target.stride);
  }
}

}  // namespace qavlexo
