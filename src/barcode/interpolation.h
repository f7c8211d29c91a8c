// The cubic that passes through the levels of a line's pixels, for reading between them.
#pragma once

#include <array>

namespace qavlexo {

// The weights of pixels i - 1 to i + 2 for the point a fraction `t` of the way from pixel i to pixel i + 1: the cubic
// that passes through every pixel's level with the slope of its two neighbours.
constexpr std::array<float, 4> CubicWeights(float t) {
  return {(-0.5f * t + 1.0f) * t * t - 0.5f * t, (1.5f * t - 2.5f) * t * t + 1, (-1.5f * t + 2.0f) * t * t + 0.5f * t,
          (0.5f * t - 0.5f) * t * t};
}

}  // namespace qavlexo
