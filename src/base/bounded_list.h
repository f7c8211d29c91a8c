#pragma once

#include <algorithm>
#include <cassert>
#include <span>

namespace qavlexo {

// The first `count` slots of someone else's array: a list that is filled up to a fixed capacity.
template <class T>
struct BoundedList {
  std::span<T> slots;
  int count = 0;

  T* begin() const { return slots.data(); }
  T* end() const { return slots.data() + count; }
  T& operator[](int index) const {
    assert(index >= 0 && index < count);
    return slots[index];
  }
};

template <class T>
std::span<T> Items(const BoundedList<T>& list) {
  return list.slots.first(list.count);
}

template <class T>
bool IsFull(const BoundedList<T>& list) {
  return size_t(list.count) >= list.slots.size();
}

// A full list stays as it is and answers false.
template <class T>
bool Append(BoundedList<T>& list, const std::type_identity_t<T>& item) {
  if (IsFull(list)) return false;
  list.slots[list.count++] = item;
  return true;
}

// Before the item at `index`, or last. A full list stays as it is and answers false.
template <class T>
bool InsertAt(BoundedList<T>& list, int index, const std::type_identity_t<T>& item) {
  assert(index >= 0 && index <= list.count);
  if (!Append(list, item)) return false;
  std::rotate(list.begin() + index, list.end() - 1, list.end());
  return true;
}

// The later items keep their order.
template <class T>
void RemoveAt(BoundedList<T>& list, int index) {
  assert(index >= 0 && index < list.count);
  std::copy(list.begin() + index + 1, list.end(), list.begin() + index);
  --list.count;
}

template <class T, class Predicate>
void RemoveIf(BoundedList<T>& list, Predicate isUnwanted) {
  list.count = std::remove_if(list.begin(), list.end(), isUnwanted) - list.begin();
}

}  // namespace qavlexo
