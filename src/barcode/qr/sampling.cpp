/*
 * Turns the four corners of a symbol in an image into a grid of dark and light modules. It fits
 * the perspective that takes the unit square to the corners, then sends the centre of each module
 * through it and reads the one pixel there. Corners that allow no perspective, or a single centre
 * outside the image, give no grid at all.
 */
#include "barcode/qr/qr.h"

namespace qavlexo::qr {
namespace {

// A point of the unit square goes to (origin + across * x + down * y) / (1 + recession.x * x + recession.y * y).
struct Perspective {
  ExactPoint origin, across, down, recession;
};

std::optional<Perspective> ComputeQrPerspective(const SymbolCorners& corners) {
  const auto& [topRight, topLeft, bottomLeft, bottomRight] = corners;
  const ExactPoint right{bottomRight.x - topRight.x, bottomRight.y - topRight.y};
  const ExactPoint bottom{bottomRight.x - bottomLeft.x, bottomRight.y - bottomLeft.y};
  // Zero for a parallelogram, which makes the recession zero and the map affine.
  const ExactPoint skew{topRight.x - topLeft.x - bottom.x, topRight.y - topLeft.y - bottom.y};
  const double determinant = right.x * bottom.y - right.y * bottom.x;
  // The two sides that meet at the bottom right are parallel or one has no length, so the
  // recession has no single solution.
  if (determinant == 0) return std::nullopt;
  const ExactPoint recession{(bottom.y * skew.x - bottom.x * skew.y) / determinant,
                             (right.x * skew.y - right.y * skew.x) / determinant};
  const auto axis = [origin = topLeft](ExactPoint end, double receding) {
    return ExactPoint{end.x * (receding + 1) - origin.x, end.y * (receding + 1) - origin.y};
  };
  return Perspective{topLeft, axis(topRight, recession.x), axis(bottomLeft, recession.y), recession};
}

// Nothing for a point outside the image.
std::optional<PixelPoint> MapQrGridPoint(const Perspective& map, ExactPoint point, int size, ConstImageView image) {
  // Numerator and divisor are both multiplied by `size`, so the point is given in modules and not
  // as a fraction of the side.
  const double divisor = size + map.recession.x * point.x + map.recession.y * point.y;
  if (divisor == 0) return std::nullopt;
  const double x = (map.across.x * point.x + map.down.x * point.y + map.origin.x * size) / divisor + 0.5;
  const double y = (map.across.y * point.x + map.down.y * point.y + map.origin.y * size) / divisor + 0.5;
  // The half added above makes the cast round to the nearest pixel. The range is tested before the
  // cast, which would turn -0.3 into 0.
  if (x >= 0 && x < image.width && y >= 0 && y < image.height) return PixelPoint{int(x), int(y)};
  return std::nullopt;
}

}  // namespace

std::optional<ModuleGrid> SampleQrGrid(ConstImageView binary, const SymbolCorners& corners, int version) {
  const std::optional<Perspective> perspective = ComputeQrPerspective(corners);
  if (!perspective) return std::nullopt;
  ModuleGrid grid{QrModuleCount(version)};
  for (int row = 0; row < grid.size; ++row) {
    for (int column = 0; column < grid.size; ++column) {
      const auto pixel = MapQrGridPoint(*perspective, {column + 0.5, row + 0.5}, grid.size, binary);
      if (!pixel) return std::nullopt;
      grid(row, column) = At(binary, pixel->x, pixel->y) == kInk;
    }
  }
  return grid;
}

}  // namespace qavlexo::qr
