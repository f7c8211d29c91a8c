/*
 * Reduces the grey pixels of a piece or band to a histogram, its common range of levels and, for
 * bands, a few values for each position along it. Pieces and horizontal bands share
 * MeasureTexture, which is handed a function that counts steep pixels and calls it only after the
 * histogram has passed the cheaper tests; vertical bands get the work arrays without a verdict.
 * Those arrays belong to the caller and are written from index 0, so a measurement has to be read
 * before the next one replaces it.
 */
#include "preprocess/bands/band_statistics.h"

#include <algorithm>
#include <numeric>

#include "base/arithmetic.h"

namespace qavlexo {
namespace {

uint8_t Difference(uint8_t a, uint8_t b) { return std::max(a, b) - std::min(a, b); }

// Adding half the count rounds halves up: 7 over 2 gives (14 + 2) / 4 = 4. `count` must not be
// zero.
int RoundedMean(int sum, int count) { return (2 * sum + count) / (2 * count); }

// The level at which, coming from black, more than `outliers` pixels have been passed.
int LowestCommonLevel(const LevelCounts& counts, int outliers) {
  int level = 0;
  // With 4 outliers and counts of 3, 1 and 5 for the levels 0, 1 and 2, the sums are 3, 4 and 9,
  // so the answer is 2. The bound on `level` keeps the index inside the table when the count is
  // never passed.
  for (int passed = counts[level]; passed <= outliers && level < 255;) passed += counts[++level];
  return level;
}

int HighestCommonLevel(const LevelCounts& counts, int outliers) {
  int level = 255;
  for (int passed = counts[level]; passed <= outliers && level > 0;) passed += counts[--level];
  return level;
}

// `countSteeperThan` answers how many of the pixels have a gradient above a level, or some number above `enough` once
// the count has passed it.
template <class CountSteeperThan>
std::optional<GreyTexture> MeasureTexture(ConstImageView grey, CountSteeperThan countSteeperThan) {
  GreyTexture texture{CountGreyLevels(grey), grey.width * grey.height};
  const LevelCounts& counts = texture.greyHistogram;
  texture.greyLow = LowestCommonLevel(counts, texture.pixelCount / 32);
  texture.greyHigh = HighestCommonLevel(counts, texture.pixelCount / 32);

  int64_t sum = 0;
  for (int level = texture.greyLow; level <= texture.greyHigh; ++level) sum += int64_t{level} * counts[level];
  texture.greyMean = sum / texture.pixelCount;
  int64_t squares = 0;
  for (int level = texture.greyLow; level <= texture.greyHigh; ++level) {
    const int64_t deviation = level - texture.greyMean;
    squares += deviation * deviation * counts[level];
  }
  texture.greySpread = IntegerSqrt(squares / texture.pixelCount);

  const int contrast = texture.greyHigh - texture.greyLow;
  const bool looksLikeText =
      contrast > 25 && texture.greySpread > 5 &&
      countSteeperThan(std::max(7, contrast / 8), texture.pixelCount / 64) > texture.pixelCount / 64;
  return looksLikeText ? std::optional(texture) : std::nullopt;
}

// At the border a pixel stands in for its missing neighbour. Stops at the first row that takes the count past
// `enough`.
int CountSteepPixels(ConstImageView grey, uint8_t level, int enough) {
  const int last = grey.width - 1;
  int count = 0;
  for (int y = 0; y < grey.height && count <= enough; ++y) {
    const auto above = Row(grey, std::max(y - 1, 0));
    const auto below = Row(grey, std::min(y + 1, grey.height - 1));
    const auto row = Row(grey, y);
    const auto isSteep = [&](int left, int x, int right) {
      return std::max(Difference(row[left], row[right]), Difference(above[x], below[x])) > level;
    };
    // In an image one pixel wide, min(1, last) makes the pixel its own neighbour on both sides.
    count += isSteep(0, 0, std::min(1, last));
    for (int x = 1; x < last; ++x) count += isSteep(x - 1, x, x + 1);
    // Without the test, the single pixel of a row one wide would be counted twice.
    if (last > 0) count += isSteep(last - 1, last, last);
  }
  return count;
}

int CountSteepStepsDown(ConstImageView grey, uint8_t level, int enough) {
  int count = 0;
  // The first and last rows lack a neighbour and are not counted, which leaves the rows that
  // MeasureHorizontalBand puts in the histogram.
  for (int y = 1; y < grey.height - 1 && count <= enough; ++y) {
    const auto above = Row(grey, y - 1);
    const auto below = Row(grey, y + 1);
    for (int x = 0; x < grey.width; ++x) count += Difference(above[x], below[x]) > level;
  }
  return count;
}

void MeasureColumnGreys(ConstImageView grey, const BandWork& work) {
  // The three arrays must not overlap; that promise lets the compiler handle many columns at a
  // time.
  int32_t* __restrict means = work.lineMean.data();
  uint8_t* __restrict darkest = work.lineMin.data();
  uint8_t* __restrict lightest = work.lineMax.data();
  // Clears what an earlier band left. `means` holds plain sums until the last loop divides them,
  // and 255 and 0 give way to the first pixel of each column.
  std::fill_n(means, grey.width, 0);
  std::fill_n(darkest, grey.width, 255);
  std::fill_n(lightest, grey.width, 0);
  for (int y = 0; y < grey.height; ++y) {
    const uint8_t* row = Row(grey, y).data();
    for (int x = 0; x < grey.width; ++x) {
      const uint8_t level = row[x];
      means[x] += level;
      darkest[x] = std::min(darkest[x], level);
      lightest[x] = std::max(lightest[x], level);
    }
  }
  for (int x = 0; x < grey.width; ++x) means[x] = RoundedMean(means[x], grey.height);
}

}  // namespace

std::optional<GreyTexture> BuildGreyGradientHistograms(ConstImageView piece) {
  // An empty piece would make MeasureTexture divide by a pixel count of zero.
  if (IsEmpty(Bounds(piece))) return std::nullopt;
  return MeasureTexture(piece, [=](uint8_t level, int enough) { return CountSteepPixels(piece, level, enough); });
}

// A line of a few short words leaves less than 1/32 of its band to the ink, but seldom less than 1/256; with less still
// the midpoint falls among the greys of the paper and holds nothing back.
int InkPaperMidpoint(const GreyTexture& band) {
  // In a band of 25,600 pixels this passes over the darkest 100, where greyLow passes over 800. An
  // ink level of 40 and a greyHigh of 220 give 130.
  return (LowestCommonLevel(band.greyHistogram, band.pixelCount / 256) + band.greyHigh) / 2;
}

std::optional<GreyTexture> MeasureHorizontalBand(ConstImageView band, const BandWork& work) {
  // The outer two rows serve only as neighbours for the gradients, which are taken from the whole
  // band; the grey levels come from the rows between.
  const ConstImageView innerRows = Crop(band, MakeBoxRect(0, band.width, 1, band.height - 1));
  MeasureColumnGreys(innerRows, work);
  // RaiseToSteepestStepsDown only ever raises an entry, so the steps of an earlier band would
  // survive without this.
  std::ranges::fill(work.lineGradient.first(band.width), 0);
  RaiseToSteepestStepsDown(band, work.lineGradient);
  return MeasureTexture(innerRows, [=](uint8_t level, int enough) { return CountSteepStepsDown(band, level, enough); });
}

void MeasureVerticalBand(ConstImageView band, const BandWork& work) {
  for (int y = 0; y < band.height; ++y) {
    // Leaves out the first and last pixel of the row, which the gradient below still uses as
    // neighbours. The width must be at least three, or there is nothing to take the minimum of.
    const auto inner = Row(band, y).subspan(1, band.width - 2);
    work.lineMean[y] = RoundedMean(std::accumulate(inner.begin(), inner.end(), 0), inner.size());
    work.lineMin[y] = std::ranges::min(inner);
    work.lineMax[y] = std::ranges::max(inner);
    work.lineGradient[y] = SteepestStepAlong(Row(band, y));
  }
}

uint8_t SteepestStepAlong(std::span<const uint8_t> row) {
  uint8_t steepest = 0;
  // Compares the pixels on either side of x - 1, so a soft edge of 200, 120, 40 counts as 160 and
  // not as two steps of 80. A row of fewer than three pixels gives 0.
  for (size_t x = 2; x < row.size(); ++x) steepest = std::max(steepest, Difference(row[x - 2], row[x]));
  return steepest;
}

void RaiseToSteepestStepsDown(ConstImageView grey, std::span<uint8_t> steps) {
  for (int y = 1; y < grey.height - 1; ++y) {
    const auto above = Row(grey, y - 1);
    const auto below = Row(grey, y + 1);
    // Keeps the larger of the old and the new value, so a caller who wants this image alone clears
    // `steps` first. It needs an entry for every column.
    for (int x = 0; x < grey.width; ++x) steps[x] = std::max(steps[x], Difference(above[x], below[x]));
  }
}

std::optional<int> TrimmedHistogramMean(ConstImageView region, BoxRect rectangle) {
  rectangle.left = std::max<int>(rectangle.left, 1);
  rectangle.top = std::max<int>(rectangle.top, 1);
  if (rectangle.right == region.width - 1) --rectangle.right;
  if (rectangle.bottom == region.height - 1) --rectangle.bottom;
  if (IsEmpty(rectangle)) return std::nullopt;

  const LevelCounts counts = CountGreyLevels(Crop(region, rectangle));
  const int low = LowestCommonLevel(counts, Area(rectangle) / 32);
  const int high = HighestCommonLevel(counts, Area(rectangle) / 32);
  int64_t sum = 0;
  // Outliers are pulled to the nearest common level and still counted, so the full area is the
  // right divisor: with a low of 40 and a high of 210, a pixel of 3 adds 40 and one of 255 adds
  // 210.
  for (int level = 0; level < 256; ++level) sum += int64_t{std::clamp(level, low, high)} * counts[level];
  return sum / Area(rectangle);
}

}  // namespace qavlexo
