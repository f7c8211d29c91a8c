#include "layout/sorting.h"

#include <tuple>

namespace qavlexo {

void SortRecordsByLeft(std::span<RegionRecord> records) {
  SelectionSort(records,
                [](const RegionRecord& later, const RegionRecord& choice) { return later.left < choice.left; });
}

void SortRegionsByTopLeft(std::span<LayoutRegion> regions) { SortRecordsByTopThenLeft(regions, 0); }

void SortRegionsByGroup(std::span<LayoutRegion> regions) {
  SelectionSort(regions, [](const LayoutRegion& later, const LayoutRegion& choice) {
    return std::tie(later.lineGroup, later.pieceIndex) < std::tie(choice.lineGroup, choice.pieceIndex);
  });
}

void SortRegionsByOrder(std::span<LayoutRegion> regions) {
  SelectionSort(
      regions,
      [](const LayoutRegion& later, const LayoutRegion& choice) { return later.blockIndex < choice.blockIndex; },
      [&](int first, int second) {
        regions[first].lineGroup = int16_t(first);
        regions[second].lineGroup = int16_t(second);
      });
}

}  // namespace qavlexo
