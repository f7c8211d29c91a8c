// Bounded lists in the work arena.
#pragma once

#include "base/bounded_list.h"
#include "base/work_arena.h"

namespace qavlexo {

// Makes `list` an empty list over zeroed slots. False when the arena is exhausted.
template <class T>
[[nodiscard]] bool TakeWorkList(BoundedList<T>& list, size_t capacity) {
  list = {AllocZeroedWorkArray<T>(capacity)};
  return !AnyMissing(list.slots);
}

// Gives back the unused slots of the list that was taken last.
template <class T>
void ShrinkWorkList(BoundedList<T>& list) {
  list.slots = Items(list);
  ShrinkLastWorkBlock(list.slots.data(), list.slots.size_bytes());
}

}  // namespace qavlexo
