/*
 * Turns a run of cell boxes into the sizes of its line by trying the most trusted evidence first
 * and guessing from the boxes and the expected size last. ComputeLineMetrics answers empty and
 * single-cell runs at once; otherwise MeasureHeight fills a zeroed LineMetrics through the
 * helpers. Order matters from there: the fractions need the capital height or size, and the gap
 * mean needs the gap floor.
 */
#include "recognition/cells/line_metrics.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "base/arithmetic.h"
#include "recognition/cells/line_heights.h"

namespace qavlexo {
namespace {

constexpr int kLeastGapFloor = 4;
constexpr int kMostCellsOfShortRun = 4;

// The rounding differs from that of SetFractions: a height of 31 gives a third of 10 here and 11
// there.
LineMetrics MetricsOfOneCell(int height) {
  return {.size = height,
          .pitch = height,
          .capHeight = height,
          .half = (height + 1) / 2,
          .third = (height + 1) / 3,
          .quarter = (height + 2) / 4,
          .fifth = (height + 2) / 5,
          .gapFloor = kLeastGapFloor,
          .wideSize = height + 4};
}

void SetPitch(LineMetrics& metrics, int pitch) {
  metrics.pitch = pitch;
  metrics.wideSize = PlusQuarter(pitch);
}

// A capital height of 30 gives the bounds 15 and 25.
bool CouldBeXHeight(int height, int capHeight) { return InRange(height, (capHeight + 1) / 2, (5 * capHeight + 3) / 6); }

// Too few cells for statistics: the tallest one sets the size.
int MeasureShortRun(const ZoneState& zone, std::span<const CharCell> cells, int expectedSize, LineMetrics& metrics) {
  int tallest = 0;
  int widest = 0;
  for (const CharCell& cell : cells) {
    // With an expected size of 30, a cell taller than 50 is left out. If all are, the result is 0
    // and MeasureHeight goes on to guess.
    if (zone.verticalZone && Height(cell) > 5 * expectedSize / 3) continue;
    tallest = std::max(tallest, Height(cell));
    if (!zone.verticalZone && Width(cell) > expectedSize && Width(cell) < 2 * expectedSize) {
      widest = std::max(widest, Width(cell));
    }
  }
  SetPitch(metrics, widest > 0 ? widest : tallest);
  if (!zone.alphabeticZone) return tallest;
  metrics.capHeight = tallest;
  for (const CharCell& cell : cells) {
    if (CouldBeXHeight(Height(cell), tallest)) metrics.xHeight = std::max(metrics.xHeight, Height(cell));
  }
  return tallest;
}

int GuessCjkSize(std::span<const CharCell> cells, int expectedSize, LineMetrics& metrics) {
  RunningMean heights;
  for (const CharCell& cell : cells) {
    // Smaller cells are ignored, so the guess never falls below the expected size. With 30
    // expected, heights of 28, 33, 36 and 50 leave 33 and 36, which average to 35.
    if (Height(cell) > expectedSize && Height(cell) <= 3 * expectedSize / 2) AddSample(heights, Height(cell));
  }
  SetPitch(metrics, RoundedMean(heights, expectedSize));
  return metrics.pitch;
}

// The mean of the heights above the expected size, and of those that stand out from the lowest letters so far.
int GuessCapHeight(std::span<const CharCell> cells, int expectedSize) {
  const auto firstTall =
      std::ranges::find_if(cells, [&](const CharCell& cell) { return Height(cell) >= expectedSize; });
  if (firstTall == cells.end()) return expectedSize;
  RunningMean tall;
  // The first tall cell only seeds the comparison and is not itself a sample.
  int lowest = Height(*firstTall);
  for (const CharCell& cell : std::span(firstTall + 1, cells.end())) {
    const int height = Height(cell);
    if (height < 2 * expectedSize / 3) continue;
    if (height > expectedSize) {
      AddSample(tall, height);
      continue;
    }
    // The taller of this cell and the lowest so far is the sample, so a small letter can vouch for
    // an earlier capital. With 30 expected, a 24 after a 30 adds 30, since the difference of 6
    // reaches 24 / 5 = 4.
    const int higher = std::max(height, lowest);
    lowest = std::min(height, lowest);
    if (higher - lowest >= lowest / 5) AddSample(tall, higher);
  }
  return RoundedMean(tall, expectedSize);
}

int GuessLetterHeights(std::span<const CharCell> cells, int expectedSize, LineMetrics& metrics) {
  metrics.capHeight = GuessCapHeight(cells, expectedSize);
  RunningMean small;
  for (const CharCell& cell : cells) {
    if (CouldBeXHeight(Height(cell), metrics.capHeight)) AddSample(small, Height(cell));
  }
  metrics.xHeight = RoundedMean(small);
  return metrics.xHeight;
}

int MeasureHeight(const ZoneState& zone, std::span<const CharCell> cells, int expectedSize, LineMetrics& metrics) {
  int height = MeasureLineByClasses(zone, cells, metrics);
  if (height > 0) return height;
  if (cells.size() >= kLeastCellsToCluster) {
    height = ClusterCellHeights(zone, cells, zone.alphabeticZone ? expectedSize / 3 : 3 * expectedSize / 8, metrics);
    SetPitch(metrics, height);
  } else if (cells.size() <= kMostCellsOfShortRun) {
    height = MeasureShortRun(zone, cells, expectedSize, metrics);
  }
  // Also catches kNoHeight and runs of 5 to 19 cells, which neither branch measures.
  if (height >= expectedSize / 2) return height;
  return zone.alphabeticZone ? GuessLetterHeights(cells, expectedSize, metrics)
                             : GuessCjkSize(cells, expectedSize, metrics);
}

void SetFractions(LineMetrics& metrics, int base) {
  metrics.half = (base + 1) / 2;
  metrics.third = (base + 2) / 3;
  metrics.quarter = (base + 2) / 4;
  metrics.fifth = (base + 3) / 5;
}

int TrimmedMeanGap(std::span<const CharCell> cells, bool vertical, int gapFloor) {
  RunningMean gaps;
  std::array<int, 3> widest{};
  for (size_t i = 1; i < cells.size(); ++i) {
    int gap = vertical ? cells[i].top - cells[i - 1].bottom : cells[i].left - cells[i - 1].right;
    if (gap < gapFloor) continue;
    AddSample(gaps, gap);
    for (int& kept : widest) {
      // The displaced gap moves on to the next slot, which keeps the array in descending order.
      if (gap > kept) std::swap(gap, kept);
    }
  }
  if (gaps.count <= 2) return TruncatedMean(gaps, gapFloor);
  // At least three gaps exist here, so some always remain to average. Gaps of 5, 6, 7 and 30 lose
  // the 30 and give 6.
  const int dropped = gaps.count >= 9 ? 3 : gaps.count >= 5 ? 2 : 1;
  return RoundedMean({gaps.sum - std::reduce(widest.begin(), widest.begin() + dropped), gaps.count - dropped});
}

}  // namespace

LineMetrics ComputeLineMetrics(const ZoneState& zone, int first, int end, int expectedSize) {
  if (end <= first) return {.gapFloor = kLeastGapFloor};
  const std::span<const CharCell> cells = zone.cells.subspan(first, end - first);
  if (cells.size() == 1) return MetricsOfOneCell(Height(cells[0]));

  LineMetrics metrics{};
  const int height = MeasureHeight(zone, cells, expectedSize, metrics);
  if (zone.alphabeticZone) {
    SetFractions(metrics, metrics.capHeight);
    metrics.wideSize = metrics.capHeight + metrics.quarter;
  } else {
    metrics.size = height;
    SetFractions(metrics, height);
  }
  // For letters whose heights were guessed, `height` is the x-height, possibly 0. The tenth
  // exceeds the minimum only from 50 up.
  metrics.gapFloor = std::max(kLeastGapFloor, height / 10);
  metrics.meanGap = TrimmedMeanGap(cells, zone.verticalZone, metrics.gapFloor);
  return metrics;
}

}  // namespace qavlexo
