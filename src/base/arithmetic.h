#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace qavlexo {

// For values of 0 or more.
template <std::integral T>
constexpr T RoundUp(T value, std::type_identity_t<T> multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

template <std::integral T>
constexpr T RoundDown(T value, std::type_identity_t<T> multiple) {
  return value / multiple * multiple;
}

// Both ends included.
constexpr bool InRange(int64_t value, int64_t least, int64_t most) { return value >= least && value <= most; }

// The nearest root below 14,400. From there on the root rounded down, except that one less than a square gives that
// square's root.
int IntegerSqrt(uint32_t value);

}  // namespace qavlexo
