/*
 * Filters an image with a 3x3 window in place, and turns a grey or gradient image into ink and
 * paper by a threshold. Mean and Sobel share one loop, which keeps unfiltered copies of the rows
 * it overwrites and leaves the arithmetic to a function per row. The filters don't touch the
 * outermost pixels, so the border is replicated as a separate step after them.
 */
#include "preprocess/raster/filters.h"

#include <algorithm>
#include <cstdlib>

#include "base/work_arena.h"

namespace qavlexo {
namespace {

// Hands `filterRow` each inner row with the unfiltered values of that row and of its two neighbours.
template <class FilterRow>
bool FilterInnerRows(ImageView image, FilterRow filterRow) {
  const ArenaMark mark;
  auto above = AllocWorkArray<uint8_t>(image.width);
  auto middle = AllocWorkArray<uint8_t>(image.width);
  if (AnyMissing(above, middle)) return false;
  if (image.height < 3) return true;

  std::ranges::copy(Row(image, 0), above.begin());
  for (int y = 1; y < image.height - 1; ++y) {
    std::ranges::copy(Row(image, y), middle.begin());
    filterRow(above.data(), middle.data(), Row(image, y + 1).data(), Row(image, y).data(), image.width);
    // The saved copy of row y becomes the row above for y + 1. The row below is read straight from
    // the image, since it is not yet overwritten.
    std::swap(above, middle);
  }
  return true;
}

void MeanOfRow(const uint8_t* above, const uint8_t* middle, const uint8_t* below, uint8_t* __restrict out, int width) {
  const auto column = [=](int x) { return above[x] + middle[x] + below[x]; };
  // Adding 4 rounds to the nearest: a sum of 13 gives 1, and 14 gives 2. The largest sum, 9 * 255
  // + 4 = 2299, fits 16 bits.
  for (int x = 1; x < width - 1; ++x) out[x] = uint16_t(column(x - 1) + column(x) + column(x + 1) + 4) / 9;
}

void SobelOfRow(const uint8_t* above, const uint8_t* middle, const uint8_t* below, uint8_t* __restrict out, int width) {
  const auto column = [=](int x) { return above[x] + 2 * middle[x] + below[x]; };
  const auto rise = [=](int x) { return below[x] - above[x]; };
  for (int x = 1; x < width - 1; ++x) {
    const int16_t across = column(x + 1) - column(x - 1);
    const int16_t down = rise(x - 1) + 2 * rise(x) + rise(x + 1);
    // Each term reaches at most 4 * 255 = 1020, so their sum fits 16 bits. An upright edge between
    // 0 and 50 gives 200; one between 0 and 100 gives 400 and is held at 255.
    out[x] = std::min<int16_t>(255, std::abs(across) + std::abs(down));
  }
}

template <class IsInk>
void MarkInk(ConstImageView source, ImageView bilevel, IsInk isInk) {
  for (int y = 0; y < source.height; ++y) {
    std::ranges::transform(Row(source, y), Row(bilevel, y).begin(),
                           [=](uint8_t value) { return isInk(value) ? kInk : kPaper; });
  }
}

}  // namespace

bool MeanFilter3x3(ImageView image) { return FilterInnerRows(image, MeanOfRow); }

bool SobelMagnitude(ImageView image) { return FilterInnerRows(image, SobelOfRow); }

void ReplicateBorder(ImageView image) {
  constexpr int kBorder = 3;
  if (image.height > kBorder) {
    const int lastInnerRow = image.height - kBorder - 1;
    for (int y = 0; y < kBorder; ++y) std::ranges::copy(Row(image, kBorder), Row(image, y).begin());
    for (int y = lastInnerRow + 1; y < image.height; ++y) {
      std::ranges::copy(Row(image, lastInnerRow), Row(image, y).begin());
    }
  }
  if (image.width <= kBorder) return;
  // Runs over the border rows too, after they are filled, so that each corner takes the value of
  // the nearest inner pixel.
  for (int y = 0; y < image.height; ++y) {
    const auto row = Row(image, y);
    std::ranges::fill(row.first(kBorder), row[kBorder]);
    std::ranges::fill(row.last(kBorder), row[image.width - kBorder - 1]);
  }
}

void MarkDarkAsInk(ConstImageView grey, int threshold, ImageView bilevel) {
  // Unclamped, a threshold of 256 would wrap to 0 and leave just black as ink.
  const uint8_t lightestInk = std::clamp(threshold, 0, 255);
  MarkInk(grey, bilevel, [=](uint8_t value) { return value <= lightestInk; });
}

void MarkSteepAsInk(ConstImageView gradient, int threshold, ImageView bilevel) {
  const uint8_t faintestEdge = std::clamp(threshold, 0, 255);
  MarkInk(gradient, bilevel, [=](uint8_t value) { return value >= faintestEdge; });
}

int CountInkPixels(ConstImageView bilevel) {
  int count = 0;
  for (int y = 0; y < bilevel.height; ++y) {
    for (const uint8_t value : Row(bilevel, y)) count += value == kInk;
  }
  return count;
}

}  // namespace qavlexo
