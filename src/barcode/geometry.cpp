/*
 * Supplies the square roots and the line extension that work on pixel points, with FloatSqrt
 * refining its guess by Newton's method.
 */
#include "barcode/geometry.h"

#include <cmath>

namespace qavlexo {

uint16_t IntSqrt16(uint32_t value) { return value < 4 ? value > 0 : uint32_t(std::sqrt(value + 1.0)); }

float FloatSqrt(float value) {
  if (value < 0) return -1;
  if (value < 1e-8f) return 0;
  float root = value < 1.5f ? 1 : value / 2;
  float previous;
  do {
    previous = root;
    root = (root + value / root) * 0.5f;
  } while (std::abs(root - previous) / previous > 0.0001f);
  return root;
}

PixelPoint ExtendPointAlongLine(PixelPoint point, PixelPoint origin, float distance) {
  // Coinciding points have no direction, and their zero length would be a divisor below. For an
  // offset of (3, 4) and distance 10, the stretch is about 3.
  if (point == origin) return point;
  const PixelPoint offset = point - origin;
  const float stretch = distance / FloatSqrt(SquaredLength(offset)) + 1;
  return {int(origin.x + offset.x * stretch), int(origin.y + offset.y * stretch)};
}

}  // namespace qavlexo
