/*
 * Does the arithmetic that tells where an image lands on a page and which of its pixels show. The
 * functions are pure and share only the tolerance. While content is scanned, matrices are chained
 * with Then and cleaned by Snapped, because IsAxisAligned and QuarterTurnsOf compare with exact
 * zeros. Boxes then go through Transformed and Intersection, and WindowOf takes the visible box
 * back to pixels.
 */
#include "imageio/pdf/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qavlexo {
namespace {

// How far an image may reach past the page, or fall short of covering it, and still count as the page.
constexpr double kPlacementTolerance = 1.5;  // points

}  // namespace

// The order matters: doubling and then moving by 10 sends x = 1 to 12, the reverse sends it to 22.
PdfMatrix Then(const PdfMatrix& first, const PdfMatrix& second) {
  return {first.a * second.a + first.b * second.c,
          first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c,
          first.c * second.b + first.d * second.d,
          first.e * second.a + first.f * second.c + second.e,
          first.e * second.b + first.f * second.d + second.f};
}

PdfMatrix Snapped(PdfMatrix m) {
  const double scale = std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d);
  for (double* part : {&m.a, &m.b, &m.c, &m.d}) {
    // The threshold is relative, so tiny but genuine scales survive: beside parts of 600 and 800,
    // anything under 0.0000014 becomes zero. The offsets e and f play no part in the turn and stay
    // as they are.
    if (std::abs(*part) < 1e-9 * scale) *part = 0;
  }
  return m;
}

bool IsAxisAligned(const PdfMatrix& matrix) {
  return (matrix.b == 0 && matrix.c == 0) || (matrix.a == 0 && matrix.d == 0);
}

PdfBox Transformed(const PdfMatrix& matrix, const PdfBox& box) {
  const std::array<std::pair<double, double>, 4> corners{
      {{box.left, box.bottom}, {box.right, box.bottom}, {box.left, box.top}, {box.right, box.top}}};
  PdfBox out{1e300, 1e300, -1e300, -1e300};
  for (const auto& [x, y] : corners) {
    const double tx = matrix.a * x + matrix.c * y + matrix.e, ty = matrix.b * x + matrix.d * y + matrix.f;
    out = {std::min(out.left, tx), std::min(out.bottom, ty), std::max(out.right, tx), std::max(out.top, ty)};
  }
  return out;
}

// Boxes that do not meet give crossed edges, such as left 20 and right 10, which IsEmpty
// recognises.
PdfBox Intersection(const PdfBox& one, const PdfBox& other) {
  return {std::max(one.left, other.left), std::max(one.bottom, other.bottom), std::min(one.right, other.right),
          std::min(one.top, other.top)};
}

bool IsEmpty(const PdfBox& box) { return box.right <= box.left || box.top <= box.bottom; }

bool Holds(const PdfBox& outer, const PdfBox& inner) {
  return inner.left >= outer.left - kPlacementTolerance && inner.bottom >= outer.bottom - kPlacementTolerance &&
         inner.right <= outer.right + kPlacementTolerance && inner.top <= outer.top + kPlacementTolerance;
}

std::optional<int> QuarterTurnsOf(const PdfMatrix& m) {
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) return 0;
  if (m.b == 0 && m.c == 0 && m.a < 0 && m.d < 0) return 2;
  if (m.a == 0 && m.d == 0 && m.b < 0 && m.c > 0) return 1;
  if (m.a == 0 && m.d == 0 && m.b > 0 && m.c < 0) return 3;
  return std::nullopt;
}

PixelWindow WindowOf(const PdfMatrix& m, const PdfBox& box, int width, int height) {
  // Not zero for a placement that QuarterTurnsOf accepted, which the caller checks first.
  const double determinant = m.a * m.d - m.b * m.c;
  double left = width, top = height, right = 0, bottom = 0;
  for (const double x : {box.left, box.right}) {
    for (const double y : {box.bottom, box.top}) {
      const double u = (m.d * (x - m.e) - m.c * (y - m.f)) / determinant;
      const double v = (m.a * (y - m.f) - m.b * (x - m.e)) / determinant;
      left = std::min(left, u * width), right = std::max(right, u * width);
      // Rows count down from v = 1: for a height of 1000, v from 0.5 to 1 gives rows 0 to 500.
      top = std::min(top, (1 - v) * height), bottom = std::max(bottom, (1 - v) * height);
    }
  }
  // Edges are rounded separately, so 10.1 and 10.4 both become 10 and the width is 0, which the
  // caller must handle.
  const auto pixel = [](double at, int most) { return std::clamp(int(std::lround(at)), 0, most); };
  const int x0 = pixel(left, width), x1 = pixel(right, width), y0 = pixel(top, height), y1 = pixel(bottom, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace qavlexo
