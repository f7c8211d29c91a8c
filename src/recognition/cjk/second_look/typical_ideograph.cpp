/*
 * Measures a line's ideographs in several ways, so that other code can tell pieces and double
 * cells from whole ones. Each size is the mean of a Cluster, which adds up boxes field by field;
 * the ways differ in which cells they let in. The strictest takes sure, nearly square samples,
 * another groups similar boxes and picks a large group, and the loosest averages whatever is
 * roughly square. Samples and clusters live in fixed arrays on the stack, and what finds no room
 * is left out of the means. A result of nullopt means too little evidence.
 */
#include "recognition/cjk/second_look/typical_ideograph.h"

#include <algorithm>
#include <cstdlib>

#include "base/bounded_list.h"
#include "recognition/cells/cjk_classes.h"
#include "recognition/cells/line_heights.h"
#include "recognition/cells/readings.h"

namespace qavlexo::second_look {
namespace {

constexpr int kMaxSquareSamples = 32;
constexpr int kMaxClusters = 30;
constexpr int kSquare = 100;
constexpr int kLeastTellingSide = 17;

// Summing and averaging both go through this table; a field missing here would stay 0 in the mean.
constexpr int IdeographBox::*kFields[] = {&IdeographBox::width,     &IdeographBox::height, &IdeographBox::left,
                                          &IdeographBox::right,     &IdeographBox::top,    &IdeographBox::bottom,
                                          &IdeographBox::confidence};

struct Cluster {
  IdeographBox sum{};
  int count = 0;
};

void AddMember(Cluster& cluster, const CharCell& cell) {
  const IdeographBox box = MakeIdeographBox(cell, cell.confidence);
  for (const auto field : kFields) cluster.sum.*field += box.*field;
  ++cluster.count;
}

IdeographBox MeanBox(const Cluster& cluster) {
  IdeographBox mean{};
  for (const auto field : kFields) mean.*field = RoundedMean({cluster.sum.*field, cluster.count});
  return mean;
}

// Keeps equals in their order, like std::stable_sort, but takes no memory.
template <class T, class Key>
void SortBy(std::span<T> items, Key key) {
  for (auto item = items.begin(); item != items.end(); ++item) {
    // upper_bound finds the place after all equal keys, and the rotation moves the item there,
    // which keeps equals in order.
    std::rotate(std::ranges::upper_bound(items.begin(), item, key(*item), {}, key), item, item + 1);
  }
}

bool ReadsAnyIdeograph(const CharCell& cell) {
  return IsChineseIdeograph(cell.codes[0]) || IsCompatibilityIdeograph(cell.codes[0]);
}
bool ReadsFullIdeograph(const CharCell& cell) { return ReadsAnyIdeograph(cell) && !Reads(cell, u'一'); }

bool IsSquareSample(const CharCell& cell) {
  const auto [shorter, longer] = std::minmax({Width(cell), Height(cell)});
  // A box of 20 by 40 still passes; the sorting by squareness later decides how much it counts.
  return IsSure(cell) && ReadsAnyIdeograph(cell) && shorter >= kLeastTellingSide && longer <= 2 * shorter;
}

bool IsAverageSample(const CharCell& cell) {
  const auto [shorter, longer] = std::minmax({Width(cell), Height(cell)});
  // The longer side may exceed the shorter by a third: 24 by 32 passes, 24 by 33 does not.
  return cell.confidence >= 40 && ReadsFullIdeograph(cell) && shorter >= 8 && 3 * longer <= 4 * shorter;
}

// Returns the number of ideographs, with those for which no cluster was left.
int ClusterIdeographs(std::span<const CharCell> cells, bool vertical, BoundedList<Cluster>& clusters) {
  int ideographs = 0;
  for (const CharCell& cell : cells) {
    if (!IsFair(cell) || !ReadsFullIdeograph(cell)) continue;
    ++ideographs;
    // Cells are held against the mean so far, which shifts with each member, so the clusters
    // depend on the order of the cells.
    Cluster* home = std::ranges::find_if(clusters, [&](const Cluster& cluster) {
      return AreBoxesLineAligned(MakeIdeographBox(cell), MeanBox(cluster), vertical);
    });
    // When no cluster fits, `home` is the end of the list, which is just where Append puts the new
    // one. With the list full, the cell is counted but joins none.
    if (home != clusters.end() || Append(clusters, {})) AddMember(*home, cell);
  }
  return ideographs;
}

// A box of 20 by 25 gives 20, one of 25 by 20 gives 25, a square 0. The max avoids a division by
// zero.
int Oblongness(const IdeographBox& box) { return std::abs(kSquare - box.width * kSquare / std::max(box.height, 1)); }

// Of clusters sorted by size. A smaller one wins when it is nearly as well read and clearly more square.
IdeographBox ChooseCluster(std::span<const Cluster> clusters, int ideographs, bool vertical) {
  int highestConfidence = 0;
  for (const Cluster& cluster : clusters) highestConfidence = std::max(highestConfidence, MeanBox(cluster).confidence);
  IdeographBox best = MeanBox(clusters[0]);
  for (const Cluster& cluster : clusters.subspan(1)) {
    const IdeographBox box = MeanBox(cluster);
    // With 20 ideographs and a largest cluster of 12, a rival needs 6 members. It must also beat
    // three quarters of the best mean confidence.
    const bool isRival = cluster.count >= std::max(clusters[0].count / 2, ideographs / 4) &&
                         box.confidence > std::max(kFairConfidence, 3 * highestConfidence / 4) &&
                         (vertical ? box.width : box.height) >= kLeastTellingSide;
    // An oblongness of 20 loses to 10 but not to 11. `best` moves along, so later rivals are held
    // against the latest winner.
    if (isRival && Oblongness(best) >= 2 * Oblongness(box)) best = box;
  }
  return best;
}

}  // namespace

int CountIdeographs(std::span<const CharCell> cells) { return int(std::ranges::count_if(cells, ReadsFullIdeograph)); }

std::optional<SquareIdeographs> MeasureSquareIdeographs(std::span<const CharCell> cells, bool vertical) {
  std::array<CharCell, kMaxSquareSamples> slots;
  BoundedList<CharCell> samples{slots};
  for (const CharCell& cell : cells) {
    if (IsSquareSample(cell)) Append(samples, cell);
  }
  if (samples.count < 3) return std::nullopt;
  // Puts the sample nearest to square first; the loop below measures the others against it.
  SortBy(Items(samples), [](const CharCell& cell) { return std::abs(AspectOf(cell) - kSquare); });

  Cluster squares;
  RunningMean aspect;
  for (const CharCell& cell : samples) {
    // The first sample that does not fit ends the run, even if later ones would.
    if (AspectOf(cell) > AspectOf(samples[0]) + 12 || !AreCellsLooselyAligned(cell, samples[0], vertical)) break;
    AddMember(squares, cell);
    AddSample(aspect, AspectOf(cell));
  }
  if (squares.count < 2) return std::nullopt;
  return SquareIdeographs{MeanBox(squares), RoundedMean(aspect)};
}

std::optional<IdeographBox> FindDominantIdeographSize(std::span<const CharCell> cells, bool vertical) {
  if (cells.size() < 3) return std::nullopt;
  std::array<Cluster, kMaxClusters> slots;
  BoundedList<Cluster> clusters{slots};
  const int ideographs = ClusterIdeographs(cells, vertical, clusters);
  // Of 20 ideographs a cluster must hold 5, and never fewer than 2.
  RemoveIf(clusters, [&](const Cluster& cluster) { return cluster.count < std::max(2, ideographs / 4); });
  // The negated count puts the largest first, where ChooseCluster expects it.
  SortBy(Items(clusters), [](const Cluster& cluster) { return -cluster.count; });
  // The test for an empty list must come first, since the others read clusters[0]. The largest
  // cluster must hold about a third of the ideographs, 6 of 20.
  if (clusters.count == 0 || clusters[0].count < ideographs / 3 || MeanBox(clusters[0]).height <= 2)
    return std::nullopt;
  return ChooseCluster(Items(clusters), ideographs, vertical);
}

std::optional<IdeographBox> AverageIdeographSize(std::span<const CharCell> cells) {
  Cluster all;
  for (const CharCell& cell : cells) {
    if (IsAverageSample(cell)) AddMember(all, cell);
  }
  if (cells.size() < 2 || all.count == 0) return std::nullopt;
  return MeanBox(all);
}

int MeanIdeographGap(std::span<const CharCell> cells, bool vertical) {
  RunningMean gaps;
  for (size_t i = 1; i < cells.size(); ++i) {
    const int gap = vertical ? cells[i].top - cells[i - 1].bottom : CellGap(cells[i - 1], cells[i]);
    // Cells that touch or overlap are left out, or they would pull the mean towards 0.
    if (gap > 0 && IsIdeograph(cells[i - 1].codes[0]) && IsIdeograph(cells[i].codes[0])) AddSample(gaps, gap);
  }
  return RoundedMean(gaps);
}

}  // namespace qavlexo::second_look
