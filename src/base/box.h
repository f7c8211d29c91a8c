// The three kinds of box, in pixels with y growing downwards. Records derive from the kind they hold, so that
// `cell.left` and `Width(cell)` both work and one kind cannot be passed for another.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

namespace qavlexo {

// Right and bottom are the last column and row: components and the regions of layout analysis.
struct InclusiveBox {
  int16_t left, right, top, bottom;
  bool operator==(const InclusiveBox&) const = default;
};

// Right and bottom lie one past the ink: characters, lines and rectangles of an image.
struct BoxRect {
  int16_t left, right, top, bottom;
  bool operator==(const BoxRect&) const = default;
};

// The host's order of sides, used by the zoned page and the document tree. Its width is right - left.
struct PageRect {
  int16_t left, top, right, bottom;
  bool operator==(const PageRect&) const = default;
};

template <class T>
concept Boxed = requires(T box) {
  box.left + box.right + box.top + box.bottom;
};

constexpr InclusiveBox MakeInclusiveBox(int left, int right, int top, int bottom) {
  return {int16_t(left), int16_t(right), int16_t(top), int16_t(bottom)};
}
constexpr BoxRect MakeBoxRect(int left, int right, int top, int bottom) {
  return {int16_t(left), int16_t(right), int16_t(top), int16_t(bottom)};
}
constexpr PageRect MakePageRect(int left, int top, int right, int bottom) {
  return {int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

// The box part of a record, to read or to assign as a whole.
constexpr InclusiveBox& BoxOf(InclusiveBox& record) { return record; }
constexpr BoxRect& BoxOf(BoxRect& record) { return record; }
constexpr PageRect& BoxOf(PageRect& record) { return record; }
constexpr const InclusiveBox& BoxOf(const InclusiveBox& record) { return record; }
constexpr const BoxRect& BoxOf(const BoxRect& record) { return record; }
constexpr const PageRect& BoxOf(const PageRect& record) { return record; }

// The same four numbers as another kind of box; no side is moved.
template <class To>
constexpr To SameSides(const Boxed auto& from) {
  To to{};
  to.left = from.left;
  to.right = from.right;
  to.top = from.top;
  to.bottom = from.bottom;
  return to;
}

// The distance between opposite sides, whatever the kind: one less than the pixels of an inclusive box.
constexpr int SpanX(const Boxed auto& box) { return box.right - box.left; }
constexpr int SpanY(const Boxed auto& box) { return box.bottom - box.top; }

// The pixels covered.
constexpr int Width(const InclusiveBox& box) { return SpanX(box) + 1; }
constexpr int Height(const InclusiveBox& box) { return SpanY(box) + 1; }
constexpr int Width(const BoxRect& box) { return SpanX(box); }
constexpr int Height(const BoxRect& box) { return SpanY(box); }
constexpr int Width(const PageRect& box) { return SpanX(box); }
constexpr int Height(const PageRect& box) { return SpanY(box); }
constexpr int Area(const Boxed auto& box) { return Width(box) * Height(box); }

constexpr int CentreX(const Boxed auto& box) { return (box.left + box.right) / 2; }
constexpr int CentreY(const Boxed auto& box) { return (box.top + box.bottom) / 2; }

constexpr bool IsEmpty(const Boxed auto& box) { return Width(box) <= 0 || Height(box) <= 0; }

// Sides may coincide.
constexpr bool Contains(const Boxed auto& outer, const Boxed auto& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// Makes `box` the smallest box around itself and `other`.
constexpr void GrowToCover(Boxed auto& box, const Boxed auto& other) {
  box.left = std::min<int>(box.left, other.left);
  box.right = std::max<int>(box.right, other.right);
  box.top = std::min<int>(box.top, other.top);
  box.bottom = std::max<int>(box.bottom, other.bottom);
}

constexpr auto Union(const Boxed auto& a, const Boxed auto& b) {
  auto both = BoxOf(a);
  GrowToCover(both, BoxOf(b));
  return both;
}

// Empty when the boxes share no pixel.
constexpr auto Intersection(const Boxed auto& a, const Boxed auto& b) {
  auto shared = BoxOf(a);
  shared.left = std::max(a.left, b.left);
  shared.right = std::min(a.right, b.right);
  shared.top = std::max(a.top, b.top);
  shared.bottom = std::min(a.bottom, b.bottom);
  return shared;
}

constexpr bool Overlap(const Boxed auto& a, const Boxed auto& b) { return !IsEmpty(Intersection(a, b)); }

// Clips `box` to `bounds`, which is not empty. Where too little would be left, it keeps sides of `leastSide`.
constexpr void ForceInside(Boxed auto& box, const Boxed auto& bounds, int leastSide = 1) {
  const auto force = [leastSide](int16_t& low, int16_t& high, int lowest, int highest) {
    low = std::max(lowest, std::min<int>(low, highest - leastSide));
    high = std::min(highest, std::max<int>(high, low + leastSide));
  };
  force(box.left, box.right, bounds.left, bounds.right);
  force(box.top, box.bottom, bounds.top, bounds.bottom);
}

constexpr void MoveBy(Boxed auto& box, int dx, int dy) {
  box.left += dx;
  box.right += dx;
  box.top += dy;
  box.bottom += dy;
}

}  // namespace qavlexo
