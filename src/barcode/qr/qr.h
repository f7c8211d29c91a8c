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

// How the hits along the columns of one finder pattern are gathered. Each joins the cluster whose last hit lies
// beside it; the first way stops a cluster at 99 hits, so a pattern wider than that splits into tied clusters.
enum class FinderClustering { kAtMost99Hits, kWholeWidth };

struct FinderSearch {
  std::optional<FinderPatterns> finders;
  bool anyClusterFull = false;  // with a pattern wider than a cluster holds
  int mostHits = 0;
};

// The image serves as scratch and is left as it was.
FinderSearch SearchQrFinderPatterns(ImageView binary, FinderClustering clustering);
inline std::optional<FinderPatterns> FindQrFinderPatterns(ImageView binary) {
  return SearchQrFinderPatterns(binary, FinderClustering::kAtMost99Hits).finders;
}

// The corners lie inside the image and form a convex shape.
std::optional<SymbolCorners> FitQrSymbolCorners(ConstImageView binary, const FinderPatterns& finders, WorkMemory work);

// The corners that a symbol of `version` has where the finder patterns lie, the fourth placed by the alignment
// pattern near it where one is found, as if the symbol were flat where none is. Each corner lies outside its finder
// pattern by half the pattern, so the symbol's margin plays no part.
std::optional<SymbolCorners> CornersFromFinders(ConstImageView binary, const FinderPatterns& finders, int version);

std::optional<ModuleGrid> SampleQrGrid(ConstImageView binary, const SymbolCorners& corners, int version);

// Both replace `text`, which has room for kLongestText.
[[nodiscard]] bool DecodeQrGrid(const ModuleGrid& grid, BoundedList<char>& text);
[[nodiscard]] bool DecodeQrSegments(std::span<const uint8_t> data, int version, BoundedList<char>& text);

}  // namespace qavlexo::qr
