/*
 * Straightens the four-sided patch between the corners by mapping backwards: for each pixel of the
 * upright rectangle it computes the point of the grey image that belongs there and blends the four
 * pixels around it. The map is fitted once from the corners, with one bilinear formula for x and
 * one for y, and then evaluated pixel by pixel. Going from target to source leaves no holes in the
 * result.
 */
#include "barcode/pdf417/rectification.h"

#include <algorithm>

namespace qavlexo::pdf417 {
namespace {

// One image coordinate as a function of the rectangle's column and row.
struct BilinearAxis {
  double origin, perColumn, perRow, twist;
};

struct Pdf417BilinearMap {
  int width, height;
  BilinearAxis x, y;
};

int Distance(PixelPoint from, PixelPoint to) { return IntSqrt16(SquaredLength(to - from)); }

BilinearAxis FitAxis(const Corners& corners, int PixelPoint::*axis, double width, double height) {
  const int origin = corners.startTop.*axis;
  const int along = corners.stopTop.*axis - origin;
  const int down = corners.startBottom.*axis - origin;
  // `twist` is what the fourth corner has beyond the sum of the two sides, 0 for a parallelogram.
  // With x of 10, 110, 130 and 10 in the order of the corners and a size of 100 by 50, it is (130
  // - 10 - 100 - 0) / 5000 = 0.004.
  return {double(origin), along / width, down / height,
          (corners.stopBottom.*axis - origin - along - down) / (width * height)};
}

std::optional<Pdf417BilinearMap> ComputeBilinearMap(const Corners& corners) {
  const auto& [startTop, stopTop, stopBottom, startBottom] = corners;
  const bool isStartLonger = stopBottom.y - stopTop.y < startBottom.y - startTop.y;
  const int width = Distance(startTop, stopTop);
  const int height = isStartLonger ? Distance(startTop, startBottom) : Distance(stopTop, stopBottom);
  // FitAxis divides by both.
  if (width == 0 || height == 0) return std::nullopt;
  return Pdf417BilinearMap{width, height, FitAxis(corners, &PixelPoint::x, width, height),
                           FitAxis(corners, &PixelPoint::y, width, height)};
}

double Evaluate(const BilinearAxis& axis, int column, int row) {
  return axis.origin + column * axis.perColumn + row * axis.perRow + double(row) * column * axis.twist;
}

uint8_t Interpolate(ConstImageView grey, double x, double y) {
  const int left = int(x);
  const int top = int(y);
  // In the last column the right neighbour would lie outside the image, so the column stands in
  // for it; the last row does the same below.
  const int right = std::min(left + 1, grey.width - 1);
  const int bottom = std::min(top + 1, grey.height - 1);
  const double across = x - left;
  const double down = y - top;
  // The 0.5 rounds to the nearest value, as the cast cuts off the fraction.
  return uint8_t(At(grey, left, top) * (1 - across) * (1 - down) + At(grey, right, top) * across * (1 - down) +
                 At(grey, left, bottom) * (1 - across) * down + At(grey, right, bottom) * across * down + 0.5);
}

}  // namespace

std::optional<ImageView> RectifySymbolImage(ConstImageView grey, const Corners& corners, WorkMemory& work) {
  // Every point of the map lies between the corners, so this keeps all of them inside the image.
  for (const PixelPoint corner : {corners.startTop, corners.stopTop, corners.stopBottom, corners.startBottom}) {
    if (!IsInside(grey, corner.x, corner.y)) return std::nullopt;
  }
  const std::optional<Pdf417BilinearMap> map = ComputeBilinearMap(corners);
  if (!map) return std::nullopt;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(map->width) * map->height);
  if (AnyMissing(pixels)) return std::nullopt;
  const ImageView symbol = PackedView(pixels.data(), map->width, map->height);
  for (int row = 0; row < symbol.height; ++row) {
    for (int column = 0; column < symbol.width; ++column) {
      At(symbol, column, row) = Interpolate(grey, Evaluate(map->x, column, row), Evaluate(map->y, column, row));
    }
  }
  return symbol;
}

}  // namespace qavlexo::pdf417
