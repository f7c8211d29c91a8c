/*
 * Rounds small roots to the nearest; larger values gain 1 before truncation, so 14,640 gives 121.
 */
#include "base/arithmetic.h"

#include <cmath>

namespace qavlexo {

int IntegerSqrt(uint32_t value) {
  constexpr uint32_t kRoundedBelow = 14400;
  return value < kRoundedBelow ? std::lround(std::sqrt(value)) : int(std::sqrt(value + 1.0));
}

}  // namespace qavlexo
