/*
 * Chooses the grey level that best parts an image into dark and light pixels, by Otsu's method.
 * The levels are counted first; then one pass moves them from the light class to the dark one and
 * scores each split by the product of the class sizes and the squared distance of their means.
 * Scores are integers with a scale of their own, so they are compared only after being brought to
 * one exponent. The threshold itself belongs to the dark class.
 */
#include "preprocess/raster/otsu.h"

#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo {
namespace {

constexpr int kMeanFractionBits = 14;
constexpr int kBitsPerExponent = 10;

// The variance between two classes, as mantissa x 2^(10 x exponent) so that no product leaves 64 bits.
struct SplitScore {
  uint64_t mantissa = 0;
  int exponent = 0;
};

struct PixelClass {
  uint64_t count = 0;
  uint64_t greySum = 0;
};

// The class must not be empty; the loop over the levels skips such splits before scoring.
uint64_t FixedPointMean(const PixelClass& pixels) { return (pixels.greySum << kMeanFractionBits) / pixels.count; }

void MultiplyBy(SplitScore& score, uint64_t factor) {
  // Drops low bits to make room for the factor: 3000000 becomes 2929 with the exponent raised by
  // 1.
  if (score.mantissa > 1 << 20) {
    score.mantissa >>= kBitsPerExponent;
    ++score.exponent;
  }
  score.mantissa *= factor;
}

SplitScore ScoreSplit(const PixelClass& dark, const PixelClass& light) {
  // Never wraps below zero, as every light level lies above every dark one.
  const uint64_t meanDistance = FixedPointMean(light) - FixedPointMean(dark);
  SplitScore score{dark.count * light.count};
  MultiplyBy(score, meanDistance);
  // Takes out the fraction bits of one factor; those of the other stay in every score alike and
  // don't affect the comparison.
  score.mantissa >>= kMeanFractionBits;
  MultiplyBy(score, meanDistance);
  return score;
}

bool Beats(const SplitScore& score, const SplitScore& best) {
  const int exponent = std::max(score.exponent, best.exponent);
  const auto scaled = [=](const SplitScore& one) {
    return one.mantissa >> kBitsPerExponent * (exponent - one.exponent);
  };
  // Strictly greater, so the lowest of equal thresholds wins.
  return scaled(score) > scaled(best);
}

// Neighbours mostly have one level, and increments of one counter would wait for each other.
LevelCounts CountLevelsInLanes(ConstImageView grey) {
  constexpr int kLanes = 4;
  std::array<LevelCounts, kLanes> lanes{};
  for (int y = 0; y < grey.height; ++y) {
    const uint8_t* row = Row(grey, y).data();
    int x = 0;
    for (; x + kLanes <= grey.width; x += kLanes) {
      for (int lane = 0; lane < kLanes; ++lane) ++lanes[lane][row[x + lane]];
    }
    // The last pixels of a row that don't fill four lanes go to the first: with width 10, those at
    // 8 and 9.
    for (; x < grey.width; ++x) ++lanes[0][row[x]];
  }
  for (int lane = 1; lane < kLanes; ++lane) {
    for (int level = 0; level < 256; ++level) lanes[0][level] += lanes[lane][level];
  }
  return lanes[0];
}

}  // namespace

LevelCounts CountGreyLevels(ConstImageView grey) {
  constexpr int kPixelsWorthLanes = 1024;
  if (grey.width * grey.height >= kPixelsWorthLanes) return CountLevelsInLanes(grey);
  LevelCounts counts{};
  for (int y = 0; y < grey.height; ++y) {
    for (const uint8_t level : Row(grey, y)) ++counts[level];
  }
  return counts;
}

int OtsuThresholdOfLevels(const LevelCounts& counts) {
  PixelClass all;
  for (int level = 0; level < 256; ++level) {
    all.count += counts[level];
    all.greySum += uint64_t(level) * counts[level];
  }

  // Stays 1 when no split has two classes, as in an empty image or one of a single level.
  int threshold = 1;
  SplitScore best;
  PixelClass dark{uint64_t(counts[0]), 0};
  for (int level = 1; level < 255; ++level) {
    dark.count += counts[level];
    dark.greySum += uint64_t(level) * counts[level];
    // From here on the light class is empty, and its mean would divide by zero.
    if (dark.count == all.count) break;
    // An empty level leaves the split as it was. Level 1 is exempt, because the split after level
    // 0 has not been scored yet. With pixels only at 50 and 200, the one split scored is at 50.
    const bool repeatsLastSplit = level > 1 && counts[level] == 0;
    if (dark.count == 0 || repeatsLastSplit) continue;

    const SplitScore score = ScoreSplit(dark, {all.count - dark.count, all.greySum - dark.greySum});
    if (Beats(score, best)) {
      best = score;
      threshold = level;
    }
  }
  return threshold;
}

int OtsuThresholdOfImage(ConstImageView grey) { return OtsuThresholdOfLevels(CountGreyLevels(grey)); }

int ComputeOtsuThreshold(ConstImageView grey, const InclusiveBox& box) {
  return IsEmpty(box) ? 1 : OtsuThresholdOfImage(PixelsInBox(grey, box));
}

}  // namespace qavlexo
