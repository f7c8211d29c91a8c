/*
 * Reorders records and regions in place through one shared selection sort; two of the region sorts
 * also write positions into the line groups, which the sort by group reads.
 */
#include "layout/sorting.h"

#include <algorithm>
#include <tuple>

namespace qavlexo {

void SortRecordsByLeft(std::span<RegionRecord> records) {
  SelectionSort(records,
                [](const RegionRecord& later, const RegionRecord& choice) { return later.left < choice.left; });
}

// With tolerance 0 left sides are never compared: of equal tops, the later one is taken.
void SortRegionsByTopLeft(std::span<LayoutRegion> regions) { SortRecordsByTopThenLeft(regions, 0); }

void SortRegionsByGroup(std::span<LayoutRegion> regions) {
  SelectionSort(regions, [](const LayoutRegion& later, const LayoutRegion& choice) {
    return std::tie(later.lineGroup, later.pieceIndex) < std::tie(choice.lineGroup, choice.pieceIndex);
  });
}

namespace {

bool StandLevel(const LayoutRegion& a, const LayoutRegion& b) {
  // Sides are inclusive; boxes that lie apart give 0 or less. Rows 0-9 and 4-23 share 6, and 12
  // exceeds the shorter height, 10, so they stand level.
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
  return 2 * shared > std::min(Height(a), Height(b));
}

}  // namespace

bool IsReadBeforeInRows(const LayoutRegion& a, const LayoutRegion& b) {
  return StandLevel(a, b) ? a.left < b.left : a.top < b.top;
}

void SortRegionsIntoRows(std::span<LayoutRegion> regions) {
  SelectionSort(regions, IsReadBeforeInRows);
  for (int place = 0; place < int(regions.size()); ++place) {
    regions[place].lineGroup = int16_t(place);
    regions[place].pieceIndex = 0;
  }
}

void SortRegionsByOrder(std::span<LayoutRegion> regions) {
  SelectionSort(
      regions,
      [](const LayoutRegion& later, const LayoutRegion& choice) { return later.blockIndex < choice.blockIndex; },
      [&](int first, int second) {
        // Runs only on a swap: a region moved twice keeps its last position, one never moved its
        // old line group.
        regions[first].lineGroup = int16_t(first);
        regions[second].lineGroup = int16_t(second);
      });
}

}  // namespace qavlexo
