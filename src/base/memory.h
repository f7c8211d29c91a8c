// Raw work memory, and the one way to lay records over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace qavlexo {

using WorkMemory = std::span<std::byte>;

inline void* FillBytes(ptrdiff_t count, uint8_t value, void* destination) {
  return count > 0 ? std::memset(destination, value, count) : destination;
}

// The areas may overlap.
inline void* CopyBytes(void* destination, const void* source, ptrdiff_t count) {
  return count > 0 ? std::memmove(destination, source, count) : destination;
}

// Clears a record in place; assigning `{}` to a large one would build it on the stack first.
template <class T>
void ZeroRecord(T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  FillBytes(sizeof record, 0, &record);
}

// Takes `count` records off the front of `memory`, aligned for their type and not cleared. When they don't fit, the
// result has a null data() (see AnyMissing) and `memory` is unchanged.
template <class T>
[[nodiscard]] std::span<T> CarveArray(WorkMemory& memory, size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  void* start = memory.data();
  size_t room = memory.size();
  if (!start || count > room / sizeof(T) || !std::align(alignof(T), count * sizeof(T), start, room)) return {};
  memory = memory.last(room - count * sizeof(T));
  return {static_cast<T*>(start), count};
}

template <class T>
[[nodiscard]] std::span<T> CarveZeroedArray(WorkMemory& memory, size_t count) {
  const std::span<T> records = CarveArray<T>(memory, count);
  FillBytes(records.size_bytes(), 0, records.data());
  return records;
}

// One zeroed record, or null.
template <class T>
[[nodiscard]] T* CarveRecord(WorkMemory& memory) {
  return CarveZeroedArray<T>(memory, 1).data();
}

// Whether one of these arrays could not be had. An array of no records is not missing.
template <class... T>
[[nodiscard]] constexpr bool AnyMissing(std::span<T>... arrays) {
  return (... || (arrays.data() == nullptr));
}

}  // namespace qavlexo
