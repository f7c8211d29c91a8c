/*
 * Turns grey levels into ink and paper, either by one threshold for the whole image or by
 * comparing each pixel with the mean around it. The global way scores the levels from a histogram,
 * averages the best ones and hands the result to the plain threshold pass. The neighbourhood way
 * uses no histogram and slides its sums along instead. Speck removal and run measuring then work
 * on the finished image, and no state outlives a call.
 */
#include "barcode/binary_image.h"

#include <array>
#include <cmath>
#include <vector>

namespace qavlexo {
namespace {

constexpr int kLevels = 256;
constexpr float kNegligible = 1e-8f;
constexpr float kNoVariance = -1;

std::array<float, kLevels> BetweenClassVariances(ConstImageView grey) {
  std::array<int, kLevels> counts{};
  for (int y = 0; y < grey.height; ++y) {
    for (const uint8_t level : Row(grey, y)) ++counts[level];
  }
  std::array<float, kLevels> darkShare;
  std::array<float, kLevels> darkMoment;
  float share = 0;
  float moment = 0;
  for (int level = 0; level < kLevels; ++level) {
    const float probability = float(counts[level]) / float(grey.width * grey.height);
    darkShare[level] = share += probability;
    darkMoment[level] = moment += float(level + 1) * probability;
  }
  std::array<float, kLevels> variances{kNoVariance};
  for (int level = 1; level < kLevels; ++level) {
    const float balance = darkShare[level] * (1 - darkShare[level]);
    // Empty levels leave share and moment unchanged, so every level in a gap of the histogram gets
    // the same score as the one before the gap.
    const float spread = moment * darkShare[level] - darkMoment[level];
    variances[level] = balance > kNegligible ? spread * spread / balance : kNoVariance;
  }
  return variances;
}

}  // namespace

int ComputeGlobalThreshold(ConstImageView grey) {
  if (grey.width <= 0 || grey.height <= 0) return 0;
  const std::array<float, kLevels> variances = BetweenClassVariances(grey);
  const float best = std::ranges::max(variances);
  if (best == kNoVariance) return 0;
  int sum = 0;
  int count = 0;
  for (int level = 0; level < kLevels; ++level) {
    // Levels that tie for the best are averaged, which puts the threshold mid-gap: with only 0 and
    // 255 present, 1 to 254 tie and give 128.
    if (best - variances[level] > kNegligible) continue;
    sum += level;
    ++count;
  }
  return (2 * sum + count) / (2 * count);
}

void BinariseImage(ConstImageView grey, ImageView binary) {
  BinariseAtThreshold(grey, binary, ComputeGlobalThreshold(grey));
}

void BinariseAtThreshold(ConstImageView grey, ImageView binary, int threshold) {
  for (int y = 0; y < grey.height; ++y) {
    std::ranges::transform(Row(grey, y), Row(binary, y).begin(),
                           [=](uint8_t level) { return level <= threshold ? kInk : kPaper; });
  }
}

void BinariseAgainstNeighbourhood(ConstImageView grey, ImageView binary) {
  const int reach = std::max(8, std::min(grey.width, grey.height) / 8);
  // The sums of each column over the rows of the square around the current row.
  std::vector<int64_t> columns(grey.width, 0);
  const auto addRow = [&](int y, int sign) {
    if (y < 0 || y >= grey.height) return;
    const std::span<const uint8_t> levels = Row(grey, y);
    for (int x = 0; x < grey.width; ++x) columns[x] += sign * levels[x];
  };
  for (int y = 0; y < reach; ++y) addRow(y, 1);
  for (int y = 0; y < grey.height; ++y) {
    addRow(y + reach, 1);
    // The window now covers rows y - reach to y + reach, cut at the image's edges. Rows already
    // passed are read again here to be subtracted, so `binary` must not share its pixels with
    // `grey`.
    addRow(y - reach - 1, -1);
    const int64_t rows = std::min(grey.height, y + reach + 1) - std::max(0, y - reach);
    const std::span<const uint8_t> levels = Row(grey, y);
    const std::span<uint8_t> out = Row(binary, y);
    int64_t sum = 0;
    for (int x = 0; x < std::min(reach, grey.width); ++x) sum += columns[x];
    for (int x = 0; x < grey.width; ++x) {
      if (x + reach < grey.width) sum += columns[x + reach];
      if (x - reach - 1 >= 0) sum -= columns[x - reach - 1];
      const int64_t count = rows * (std::min(grey.width, x + reach + 1) - std::max(0, x - reach));
      // Multiplying out avoids division: with a mean of 200, level 179 is ink and 180 is paper. An
      // even area becomes paper, even a black one.
      out[x] = 10 * int64_t{levels[x]} * count < 9 * sum ? kInk : kPaper;
    }
  }
}

void RemoveIsolatedPixels(ImageView binary, uint8_t oldValue, uint8_t newValue) {
  for (int y = 1; y < binary.height - 1; ++y) {
    const std::span<const uint8_t> above = Row(binary, y - 1);
    const std::span<const uint8_t> below = Row(binary, y + 1);
    const std::span<uint8_t> row = Row(binary, y);
    for (int x = 1; x < binary.width - 1; ++x) {
      // Working in place is sound while the two values differ: the neighbours of a changed pixel
      // already hold `newValue`, so no later test depends on the change.
      if (row[x] == oldValue && above[x] == newValue && below[x] == newValue && row[x - 1] == newValue &&
          row[x + 1] == newValue) {
        row[x] = newValue;
      }
    }
  }
}

int SampleRowRuns(std::span<const uint8_t> row, int x, std::span<int> runs) {
  int count = 0;
  // A start outside the row gives 0, and entries of `runs` beyond the returned count are not
  // written.
  while (count < std::ssize(runs) && x >= 0 && x < std::ssize(row)) {
    const int start = x;
    while (x < std::ssize(row) && row[x] == row[start]) ++x;
    runs[count++] = x - start;
  }
  return count;
}

}  // namespace qavlexo
