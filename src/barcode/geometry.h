// Points and lengths for the two-dimensional readers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/image_view.h"

namespace qavlexo {

struct PixelPoint {
  int x, y;
  bool operator==(const PixelPoint&) const = default;
};

constexpr PixelPoint operator+(PixelPoint a, PixelPoint b) { return {a.x + b.x, a.y + b.y}; }
constexpr PixelPoint operator-(PixelPoint a, PixelPoint b) { return {a.x - b.x, a.y - b.y}; }
constexpr PixelPoint operator*(int factor, PixelPoint point) { return {factor * point.x, factor * point.y}; }
constexpr PixelPoint operator/(PixelPoint point, int divisor) { return {point.x / divisor, point.y / divisor}; }

// For sums of 0 or more; a half rounds up.
constexpr int RoundedMean(int sum, int count) { return (2 * sum + count) / (2 * count); }
constexpr PixelPoint RoundedMean(PixelPoint sum, int count) {
  return {RoundedMean(sum.x, count), RoundedMean(sum.y, count)};
}

// Corners in order around the shape.
using PixelQuad = std::array<PixelPoint, 4>;

constexpr int SquaredLength(PixelPoint offset) { return offset.x * offset.x + offset.y * offset.y; }

// Positive when `to` lies clockwise of `from` as the image is seen.
constexpr int CrossProduct(PixelPoint from, PixelPoint to) { return from.x * to.y - from.y * to.x; }

constexpr PixelPoint ClampToImage(PixelPoint point, ConstImageView image) {
  return {std::clamp(point.x, 0, image.width - 1), std::clamp(point.y, 0, image.height - 1)};
}

// The root rounded down, except that from 8 on one less than a square gives that square's root.
uint16_t IntSqrt16(uint32_t value);

// Good to four digits; -1 for a negative value.
float FloatSqrt(float value);

// The point `distance` beyond `point` as seen from `origin`; `point` itself when the two coincide.
PixelPoint ExtendPointAlongLine(PixelPoint point, PixelPoint origin, float distance);

}  // namespace qavlexo
