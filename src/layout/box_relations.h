// How two boxes lie to each other, by their sides as they stand: the same for every kind of box.
#pragma once

#include <cstdlib>

#include "base/box.h"

namespace qavlexo {

// A shared side is enough.
constexpr bool ColumnsMeet(const Boxed auto& a, const Boxed auto& b) { return a.left <= b.right && a.right >= b.left; }
constexpr bool RowsMeet(const Boxed auto& a, const Boxed auto& b) { return a.top <= b.bottom && a.bottom >= b.top; }
constexpr bool BoxesMeet(const Boxed auto& a, const Boxed auto& b) { return RowsMeet(a, b) && ColumnsMeet(a, b); }

// A shared side is not enough.
constexpr bool ColumnsCross(const Boxed auto& a, const Boxed auto& b) { return a.left < b.right && a.right > b.left; }
constexpr bool RowsCross(const Boxed auto& a, const Boxed auto& b) { return a.top < b.bottom && a.bottom > b.top; }
constexpr bool BoxesCross(const Boxed auto& a, const Boxed auto& b) { return RowsCross(a, b) && ColumnsCross(a, b); }

// Between the facing sides; negative for an overlap.
constexpr int GapX(const Boxed auto& a, const Boxed auto& b) { return std::max(b.left - a.right, a.left - b.right); }
constexpr int GapY(const Boxed auto& a, const Boxed auto& b) { return std::max(b.top - a.bottom, a.top - b.bottom); }

// The width of the gap, or the depth of the overlap.
inline int FacingDistanceX(const Boxed auto& a, const Boxed auto& b) { return std::abs(GapX(a, b)); }
inline int FacingDistanceY(const Boxed auto& a, const Boxed auto& b) { return std::abs(GapY(a, b)); }

constexpr bool DifferByAtMost(int a, int b, int tolerance) { return a - b <= tolerance && b - a <= tolerance; }

// The same pixels as the other kind of box.
constexpr BoxRect AsBoxRect(const InclusiveBox& box) {
  return MakeBoxRect(box.left, box.right + 1, box.top, box.bottom + 1);
}
constexpr InclusiveBox AsInclusiveBox(const BoxRect& rect) {
  return MakeInclusiveBox(rect.left, rect.right - 1, rect.top, rect.bottom - 1);
}

// Rows become columns, so that a rule written for one direction serves the other.
template <Boxed Box>
constexpr Box Transposed(Box box) {
  std::swap(box.left, box.top);
  std::swap(box.right, box.bottom);
  return box;
}

// Where a box goes when its image, of the given size before the turn, is turned a quarter.
constexpr InclusiveBox TurnedClockwise(const InclusiveBox& box, int imageHeight) {
  return MakeInclusiveBox(imageHeight - 1 - box.bottom, imageHeight - 1 - box.top, box.left, box.right);
}
constexpr InclusiveBox TurnedAnticlockwise(const InclusiveBox& box, int imageWidth) {
  return MakeInclusiveBox(box.top, box.bottom, imageWidth - 1 - box.right, imageWidth - 1 - box.left);
}

}  // namespace qavlexo
