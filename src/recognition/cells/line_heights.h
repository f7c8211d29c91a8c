// The two trusted ways to find the height of a line's characters. Each fills in the sizes that it finds and returns the
// height, or kNoHeight when the cells give no clear answer.
#pragma once

#include <span>

#include "recognition/cells/line_metrics.h"

namespace qavlexo {

constexpr int kNoHeight = -1;
constexpr int kLeastCellsToCluster = 20;

struct RunningMean {
  int sum = 0;
  int count = 0;
};

constexpr void AddSample(RunningMean& mean, int value) {
  mean.sum += value;
  ++mean.count;
}
constexpr int TruncatedMean(const RunningMean& mean, int ifEmpty = 0) {
  return mean.count > 0 ? mean.sum / mean.count : ifEmpty;
}
constexpr int RoundedMean(const RunningMean& mean, int ifEmpty = 0) {
  return mean.count > 0 ? (mean.sum + mean.count / 2) / mean.count : ifEmpty;
}

constexpr int PlusQuarter(int size) { return (5 * size + 2) / 4; }

// By the cells whose reading tells how high they stand.
int MeasureLineByClasses(const ZoneState& zone, std::span<const CharCell> cells, LineMetrics& metrics);

// By the one or two heights that most cells of at least `leastHeight` share.
int ClusterCellHeights(const ZoneState& zone, std::span<const CharCell> cells, int leastHeight, LineMetrics& metrics);

}  // namespace qavlexo
