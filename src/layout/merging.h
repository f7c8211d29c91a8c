#pragma once

#include <cstdint>

#include "base/bounded_list.h"
#include "base/box.h"

namespace qavlexo {

// The kind of a record that was merged into another but keeps its place in the list.
constexpr int16_t kAbsorbedKind = 0x6000;

// Offers every other item to each item in turn. `tryAbsorb(item, other)` grows `item` and answers true to have `other`
// removed; the grown item is then offered all the others again.
template <class T, class TryAbsorb>
void MergeUntilStable(BoundedList<T>& list, TryAbsorb tryAbsorb) {
  for (int i = 0; i < list.count; ++i) {
    for (int j = 0; j < list.count; ++j) {
      if (j == i || !tryAbsorb(list[i], list[j])) continue;
      RemoveAt(list, j);
      if (j < i) --i;
      j = -1;
    }
  }
}

// The usual case: two boxes that belong together become their union.
template <Boxed Box, class BelongTogether>
void UniteWhere(BoundedList<Box>& boxes, BelongTogether belongTogether) {
  MergeUntilStable(boxes, [&](Box& box, const Box& other) {
    if (!belongTogether(box, other)) return false;
    GrowToCover(box, other);
    return true;
  });
}

}  // namespace qavlexo
