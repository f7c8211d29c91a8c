/*
 * Splits a grey image at the threshold that best separates its dark from its light levels, and
 * measures the pattern that results. ThresholdRegionBox takes the threshold from the histogram,
 * writes the split image and falls back to the mean level when the share of foreground is
 * implausible. The run and transition measures read such a split image, so it has to be written
 * before they are called. Nothing is kept between calls; the split image is the one link between
 * the two halves.
 */
#include "layout/edges/grey_split.h"

#include <cmath>

#include "base/arithmetic.h"
#include "layout/regions/raster.h"
#include "preprocess/raster/otsu.h"

namespace qavlexo::zoning {
namespace {

// Upper limit of the separation, and also its value when the variance within the classes is
// practically zero and cannot be divided by.
constexpr double kCleanSeparation = 32;

struct GreyMoments {
  double pixels = 0;
  double sum = 0;
  double variance = 0;
};

GreyMoments MomentsOf(const LevelCounts& counts) {
  GreyMoments moments;
  for (int level = 0; level < 256; ++level) {
    moments.pixels += counts[level];
    moments.sum += double(level) * counts[level];
  }
  // Spares the divisions below. Callers recognise the empty case by `pixels` being 0.
  if (moments.pixels == 0) return moments;
  const double mean = moments.sum / moments.pixels;
  for (int level = 0; level < 256; ++level) moments.variance += (level - mean) * (level - mean) * counts[level];
  moments.variance /= moments.pixels;
  return moments;
}

// Marks the levels from `darkest` to `lightest` and counts them.
int MarkForeground(ConstImageView grey, int darkest, int lightest, ImageView split) {
  // Both ends are inclusive, and a range whose end lies before its start marks nothing.
  int count = 0;
  for (int y = 0; y < grey.height; ++y) {
    const std::span<const uint8_t> levels = Row(grey, y);
    const std::span<uint8_t> marks = Row(split, y);
    for (size_t x = 0; x < levels.size(); ++x) {
      const bool isForeground = levels[x] >= darkest && levels[x] <= lightest;
      marks[x] = isForeground ? kForeground : 0;
      count += isForeground;
    }
  }
  return count;
}

// What lies a little beyond the mean level.
int MarkBeyondMean(ConstImageView grey, ZonePolarity polarity, ImageView split) {
  const GreyMoments moments = MomentsOf(CountGreyLevels(grey));
  const int mean = int(moments.sum / moments.pixels + 0.5);
  // With a variance of 1600 the root is 40 and the margin 0.03125. Around a mean of 128, light
  // foreground then starts at 133 and dark foreground ends at 123. The mean needs at least one
  // pixel, which the area test in ThresholdRegionBox ensures.
  const double margin = IntegerSqrt(uint32_t(moments.variance)) / 1280.0;
  return polarity == ZonePolarity::kLightOnDark ? MarkForeground(grey, int((1 + margin) * mean) + 1, 255, split)
                                                : MarkForeground(grey, 0, int((1 - margin) * mean) - 1, split);
}

int MaxTransitions(ConstImageView split, segmentation::Axis axis) {
  const InclusiveBox whole = segmentation::WholeImage(split);
  int most = 0;
  for (int line = 0; line <= LinesOf(whole, axis).last; ++line) {
    // Each position is compared with the one before it, which is why the count starts at 1. A line
    // of 0, 255, 255, 0 has two changes.
    const auto changes = [&](int at) { return OnLine(split, axis, line, at) != OnLine(split, axis, line, at - 1); };
    most = std::max(most, segmentation::CountWhere({1, ExtentOf(whole, axis).last}, changes));
  }
  return most;
}

int LongestRunInColumn(ConstImageView split, int x) {
  int longest = 0;
  for (int y = 0, run = 0; y < split.height - 1; ++y) {
    run = At(split, x, y) == kForeground ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace

GreySplit ThresholdGreyHistogram(ConstImageView grey) {
  const LevelCounts counts = CountGreyLevels(grey);
  const GreyMoments all = MomentsOf(counts);
  if (all.pixels == 0) return {255, 0};

  int threshold = 1;
  double bestScore = 0;
  GreyMoments dark;
  for (int level = 0; level < 256; ++level) {
    dark.pixels += counts[level];
    dark.sum += double(level) * counts[level];
    // From here on the lighter class would be empty and its mean a division by zero. An image of
    // one level leaves the loop here with a score of 0.
    if (dark.pixels == all.pixels) break;
    if (dark.pixels == 0) continue;
    const double lightPixels = all.pixels - dark.pixels;
    const double distance = dark.sum / dark.pixels - (all.sum - dark.sum) / lightPixels;
    // This is the variance between the classes times the squared pixel count, a constant factor
    // that is divided out after the search. For one pixel each of 10, 20, 100 and 110, level 20
    // scores 2 * 2 * 90 * 90 = 32400, which makes 2025 between and 25 within; the ratio of 81 is
    // cut to 32.
    const double score = dark.pixels * lightPixels * distance * distance;
    // Unused levels between the classes repeat the score, and the darkest of such equals is kept.
    if (score <= bestScore) continue;
    bestScore = score;
    threshold = level;
  }
  const double between = bestScore / (all.pixels * all.pixels);
  const double within = all.variance - between;
  if (std::abs(within) < 0.001) return {128, kCleanSeparation};
  return {threshold, std::min(between / within, kCleanSeparation)};
}

Foreground ThresholdRegionBox(ConstImageView grey, ZonePolarity polarity, ImageView split) {
  const auto [threshold, separation] = ThresholdGreyHistogram(grey);
  const int area = grey.width * grey.height;
  // `split` is left unwritten in this case.
  if (threshold == 0 || area == 0) return {0, separation, polarity};

  const bool isLight = polarity == ZonePolarity::kLightOnDark;
  const int pixels =
      isLight ? MarkForeground(grey, threshold, 255, split) : MarkForeground(grey, 0, threshold - 1, split);
  // Plausible means strictly between a fifth and four fifths: 201 to 799 pixels of 1000.
  const bool isPlausible = 5 * pixels > area && 5 * pixels < 4 * area;
  // Keeps the given polarity when the share is plausible and swaps it otherwise. The second split
  // below overwrites the first, and its share is not tested again.
  polarity = isLight == isPlausible ? ZonePolarity::kLightOnDark : ZonePolarity::kDarkOnLight;
  return {isPlausible ? pixels : MarkBeyondMean(grey, polarity, split), separation, polarity};
}

int MeanRowRunLength(ConstImageView split) {
  int pixels = 0;
  int runs = 0;
  for (int y = 0; y < split.height; ++y) {
    segmentation::ForEachRun(
        {0, split.width - 1}, [&](int x) { return At(split, x, y) == kForeground; },
        [&](segmentation::Interval run) {
          // Leaves the visit of this run, not the function; the next row goes on as usual.
          if (Length(run) == split.width) return;
          pixels += Length(run);
          ++runs;
        });
  }
  return runs > 0 ? pixels / runs : 0;
}

int MaxRowTransitions(ConstImageView split) { return MaxTransitions(split, segmentation::Axis::kRows); }
int MaxColumnTransitions(ConstImageView split) { return MaxTransitions(split, segmentation::Axis::kColumns); }

int CountLongColumnRuns(ConstImageView split, int pageHeight) {
  // The limit stays between a third and two thirds of the height. For a height of 60 it is 40 on a
  // page of 1200 rows and 30 on one of 360.
  const int longestShortRun = std::max(split.height / 3, std::min(2 * split.height / 3, pageHeight / 12));
  int widest = 0;
  segmentation::Interval stretch{0, 0};
  for (int x = 0; x < split.width; ++x) {
    if (LongestRunInColumn(split, x) <= longestShortRun) continue;
    // A stretch is measured when a later one begins: after columns 5 to 9, column 20 records 9 - 5
    // = 4.
    if (x != stretch.last + 1) {
      widest = std::max(widest, stretch.last - stretch.first);
      stretch.first = x;
    }
    stretch.last = x;
  }
  return widest;
}

}  // namespace qavlexo::zoning
