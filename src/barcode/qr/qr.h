// QR symbols of versions 1 to 15, found by their three finder patterns.
#pragma once

#include <optional>
#include <span>

#include "barcode/geometry.h"
#include "barcode/module_grid.h"
#include "base/bounded_list.h"
#include "base/memory.h"

namespace qavlexo::qr {

// The centres of the finder patterns, named as they lie in an upright symbol.
struct FinderPatterns {
  PixelPoint topRight, topLeft, bottomLeft;
  int version;  // an estimate, which may be none that exists
  int moduleSize;
};

// Where a fourth finder pattern would be.
constexpr PixelPoint BottomRight(const FinderPatterns& finders) {
  return finders.topRight - finders.topLeft + finders.bottomLeft;
}

struct ExactPoint {
  double x, y;
};

// Top right, top left, bottom left and bottom right of the upright symbol.
using SymbolCorners = std::array<ExactPoint, 4>;

// The largest version holds 1,250 digits.
constexpr int kLongestText = 1280;

// The image serves as scratch and is left as it was.
std::optional<FinderPatterns> FindQrFinderPatterns(ImageView binary);

// The corners lie inside the image and form a convex shape.
std::optional<SymbolCorners> FitQrSymbolCorners(ConstImageView binary, const FinderPatterns& finders, WorkMemory work);

std::optional<ModuleGrid> SampleQrGrid(ConstImageView binary, const SymbolCorners& corners, int version);

// Both replace `text`, which has room for kLongestText.
[[nodiscard]] bool DecodeQrGrid(const ModuleGrid& grid, BoundedList<char>& text);
[[nodiscard]] bool DecodeQrSegments(std::span<const uint8_t> data, int version, BoundedList<char>& text);

}  // namespace qavlexo::qr
