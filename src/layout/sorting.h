// The orders of layout analysis. All are one selection sort, because later passes take the first match in a list and so
// depend on how ties fall, and because an order with a tolerance is not one that std::sort may be given.
#pragma once

#include <cstdlib>
#include <span>
#include <utility>

#include "page/layout_regions.h"
#include "page/region_record.h"

namespace qavlexo {

// `replaces(later, choice)` says whether a later item displaces the running choice for a position. `swapped(a, b)`
// hears of the two positions after every swap.
template <class T, class Replaces, class Swapped>
void SelectionSort(std::span<T> items, Replaces replaces, Swapped swapped) {
  const int count = int(items.size());
  for (int position = 0; position + 1 < count; ++position) {
    int choice = position;
    for (int later = position + 1; later < count; ++later) {
      if (replaces(items[later], items[choice])) choice = later;
    }
    if (choice == position) continue;
    std::swap(items[position], items[choice]);
    swapped(position, choice);
  }
}

template <class T, class Replaces>
void SelectionSort(std::span<T> items, Replaces replaces) {
  SelectionSort(items, replaces, [](int, int) {});
}

// Tops that differ by less than the tolerance count as one row, read from the left. Without a tolerance, the later of
// two boxes with equal tops comes first.
inline bool IsReadBefore(const Boxed auto& later, const Boxed auto& choice, int tolerance) {
  return choice.top >= later.top + tolerance ||
         (std::abs(choice.top - later.top) < tolerance && later.left < choice.left);
}

template <Boxed Record>
void SortRecordsByTopThenLeft(std::span<Record> records, int tolerance) {
  SelectionSort(records,
                [=](const Record& later, const Record& choice) { return IsReadBefore(later, choice, tolerance); });
}

void SortRecordsByLeft(std::span<RegionRecord> records);

void SortRegionsByTopLeft(std::span<LayoutRegion> regions);

// By line group, then piece index.
void SortRegionsByGroup(std::span<LayoutRegion> regions);

// Down the page, and from the left among regions that stand level, each with more than half its height beside the
// other.
bool IsReadBeforeInRows(const LayoutRegion& a, const LayoutRegion& b);

// In that order. Each region gets its position as its line group, and piece index 0.
void SortRegionsIntoRows(std::span<LayoutRegion> regions);

// By block index. A region that is moved gets its new position as its line group.
void SortRegionsByOrder(std::span<LayoutRegion> regions);

}  // namespace qavlexo
