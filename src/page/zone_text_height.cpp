/*
 * Estimates the text height of a zone from the boxes of its pieces, or gives 0 when they do not
 * settle it. MeasureZoneTextHeight gathers the sizes of the pieces that are large enough and picks
 * a rule by their number: a pair is compared directly, while three or more are grouped into
 * clusters of similar size, of which the fullest must lead clearly.
 */
#include <functional>

#include "base/arithmetic.h"
#include "page/build_layout.h"

namespace qavlexo {
namespace {

constexpr int kMaxClusters = 8;

struct SizeCluster {
  int total;
  int members;
};

int Mean(const SizeCluster& cluster) { return cluster.total / cluster.members; }

bool IsLargeEnoughToTell(const LayoutBox& piece) { return Width(piece) > 8 && Height(piece) > 8 && Area(piece) > 512; }

// Of two lines, one about half as high again has caught part of a neighbour, and the other gives the size.
int SizeOfPair(int first, int second) {
  const auto isHalfAgain = [](int size, int other) { return size > 5 * other / 4 && size < 7 * other / 4; };
  if (std::max(first, second) > 255) return 0;
  // For 30 and 20 the bounds are 25 and 35, both exclusive, so the result is 20; 40 and 20 give 0.
  return isHalfAgain(first, second) ? second : isHalfAgain(second, first) ? first : 0;
}

int SizeOfMany(std::span<const int16_t> sizes) {
  std::array<SizeCluster, kMaxClusters> slots;
  BoundedList<SizeCluster> clusters{slots};
  for (const int size : sizes) {
    // The mean moves as members join, so the grouping depends on the order of the sizes.
    SizeCluster* home = std::ranges::find_if(
        clusters, [&](const SizeCluster& c) { return InRange(size, 3 * Mean(c) / 4, 5 * Mean(c) / 4); });
    if (home != clusters.end()) {
      *home = {home->total + size, home->members + 1};
    } else if (Append(clusters, {size, 1}) && IsFull(clusters)) {
      // Sizes after the one that opens the last free cluster are not read, yet they still count
      // towards the half required below.
      break;
    }
  }
  std::ranges::stable_sort(clusters, std::greater(), &SizeCluster::members);
  const SizeCluster& largest = clusters[0];
  if (clusters.count == 1) return Mean(largest);
  const SizeCluster& second = clusters[1];
  if (clusters.count == 2)
    return largest.members > second.members ? Mean(largest) : std::min(Mean(largest), Mean(second));
  // Member counts of 3, 2 and 1 pass, as 3 is half of 6; counts of 3, 2 and 2 give 0.
  return largest.members >= 2 * second.members || 2 * largest.members >= std::ssize(sizes) ? Mean(largest) : 0;
}

}  // namespace

int MeasureZoneTextHeight(std::span<const LayoutBox> pieces, bool vertical) {
  std::array<int16_t, kMaxPiecesPerPage> slots;
  BoundedList<int16_t> sizes{slots};
  for (const LayoutBox& piece : pieces) {
    if (IsLargeEnoughToTell(piece)) Append(sizes, vertical ? Width(piece) : Height(piece));
  }
  return sizes.count < 2 ? 0 : sizes.count == 2 ? SizeOfPair(sizes[0], sizes[1]) : SizeOfMany(Items(sizes));
}

}  // namespace qavlexo
