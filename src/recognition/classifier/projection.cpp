/*
 * Reduces a feature vector to signed bytes, one dot product with a row of weights for each output.
 * Sums stay exact in 64 bits until the final rounding.
 */
#include <algorithm>

#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

// A dense product vectorises, and so beats skipping the features that are 0.
int64_t DotProduct(std::span<const uint8_t> features, const int16_t* weights) {
  // Even 256 * 255 * 32768 = 2,139,095,040 stays below the 32-bit limit.
  constexpr size_t kTermsThatFit32Bits = 256;
  int64_t total = 0;
  for (size_t start = 0; start < features.size(); start += kTermsThatFit32Bits) {
    const size_t end = std::min(features.size(), start + kTermsThatFit32Bits);
    int32_t sum = 0;
    for (size_t i = start; i < end; ++i) sum += weights[i] * static_cast<int16_t>(features[i]);
    total += sum;
  }
  return total;
}

// Division truncates towards zero, so half a unit is added with the value's own sign: 1.5 gives 2
// and -1.5 gives -2.
int64_t RoundHalfAwayFromZero(int64_t fixed) {
  constexpr int64_t kOne = int64_t{1} << kProjectionFractionBits;
  return (fixed + (fixed < 0 ? -kOne : kOne) / 2) / kOne;
}

}  // namespace

bool ProjectFeatures(std::span<const uint8_t> features, std::span<const int16_t> weights, int offset,
                     std::span<int8_t> projected) {
  if (std::ranges::all_of(features, [](uint8_t feature) { return feature == 0; })) return false;
  for (size_t row = 0; row < projected.size(); ++row) {
    const int64_t sum = DotProduct(features, weights.data() + row * features.size());
    // The offset is in output units, so it is added after rounding.
    projected[row] = static_cast<int8_t>(std::clamp<int64_t>(offset + RoundHalfAwayFromZero(sum), -128, 127));
  }
  return true;
}

}  // namespace qavlexo
