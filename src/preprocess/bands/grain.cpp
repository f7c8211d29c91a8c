#include <algorithm>

#include "preprocess/components/flood_fill.h"
#include "preprocess/raster/filters.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

// A speck is a small component: no more ink than a square of a tenth of the line's height (at least two pixels a side),
// within a box at most three times that side.
// A halftoned or dithered line breaks into specks: at least 5 % of its ink lies in them, and there are five or more for
// every line height along it. Decimal points, commas and the dots of i and j stay well below both.
constexpr int kSpeckSideDivisor = 10;
constexpr int kLeastSpeckInkPercent = 5;
constexpr int kLeastSpecksPerHeight = 5;

int InkInBox(ConstImageView bilevel, const InclusiveBox& box) {
  return CountInkPixels(Crop(bilevel, MakeBoxRect(box.left, box.right + 1, box.top, box.bottom + 1)));
}

}  // namespace

bool IsGrainyLine(ConstImageView bilevel, WorkMemory scratch) {
  const auto copy = CarveArray<uint8_t>(scratch, size_t(bilevel.width) * bilevel.height);
  const auto seedRoom = CarveArray<FillSeed>(scratch, kMaxWaitingSeeds);
  if (AnyMissing(copy, seedRoom) || bilevel.width == 0 || bilevel.height == 0) return false;
  const ImageView consumed = PackedView(copy.data(), bilevel.width, bilevel.height);
  CopyImage(consumed, bilevel);

  const int ink = CountInkPixels(bilevel);
  const int speckSide = std::max(2, bilevel.height / kSpeckSideDivisor);
  int64_t specks = 0;
  int64_t speckInk = 0;
  for (int y = 0; y < consumed.height; ++y) {
    for (int x = 0; x < consumed.width; ++x) {
      if (At(consumed, x, y) != kInk) continue;
      const InclusiveBox box = FloodFillRegion(consumed, {int16_t(x), int16_t(y)}, seedRoom, {});
      if (box.right - box.left >= 3 * speckSide || box.bottom - box.top >= 3 * speckSide) continue;
      const int own = InkInBox(bilevel, box);
      if (own > speckSide * speckSide) continue;
      ++specks;
      speckInk += own;
    }
  }
  return ink > 0 && speckInk * 100 >= int64_t{ink} * kLeastSpeckInkPercent &&
         specks * bilevel.height >= int64_t{kLeastSpecksPerHeight} * bilevel.width;
}

void BlurGrain(ConstImageView grey, ImageView out, int radius) {
  const int side = 2 * radius + 1;
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      int sum = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        const int row = std::clamp(y + dy, 0, grey.height - 1);
        for (int dx = -radius; dx <= radius; ++dx) sum += At(grey, std::clamp(x + dx, 0, grey.width - 1), row);
      }
      At(out, x, y) = uint8_t((sum + side * side / 2) / (side * side));
    }
  }
}

}  // namespace qavlexo
