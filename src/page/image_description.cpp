/*
 * Decides from the description alone, without reading a pixel, whether a host's image is
 * acceptable. CheckImageDescriptor goes from type and resolution to the raw geometry and, for
 * images in memory, on to the planes' pointers and sizes. The order matters, because the plane
 * arithmetic relies on height and stride being bounded already.
 */
#include "page/image_description.h"

#include <optional>

#include "base/arithmetic.h"
#include "page/page_descriptor.h"

namespace qavlexo {
namespace {

constexpr int kMaxRowPadding = 7;
constexpr uint32_t kMaxPlaneBytes = 1 << 30;

// The least bytes a row takes in its plane: 33 one-bit pixels need (33 + 7) / 8 = 5. Packed
// samples in three channels give no value, which fails the geometry.
std::optional<int> RowBytes(const RawGeometry& raw) {
  const bool packedBits = raw.bitsPerSample == 1 || raw.bitsPerSample == 2;
  if (raw.channels == 1) return packedBits ? (raw.bitsPerSample * raw.width + 7) / 8 : raw.width;
  if (raw.channels == 3 && !packedBits) return raw.layout == QAVLEXO_RAW_INTERLEAVED ? 3 * raw.width : raw.width;
  return std::nullopt;
}

bool ArePlanesUsable(const ImageDescription& image) {
  if (image.planeCount != 1 && image.planeCount != 3) return false;
  for (int i = 0; i < image.planeCount; ++i) {
    const bool aligned = reinterpret_cast<uintptr_t>(image.planes[i]) % 4 == 0;
    if (!image.planes[i] || !aligned || !InRange(image.planeSizes[i], 1, kMaxPlaneBytes)) return false;
  }
  return true;
}

bool DoPlanesFitGeometry(const ImageDescription& image) {
  const uint32_t planeBytes = uint32_t{image.rowStride} * image.height;
  const bool holdsThreePlanes = image.channels == 3 && image.rawLayout != QAVLEXO_RAW_INTERLEAVED;
  // Unless the pixels are interleaved, the stride spans one channel, so a single buffer holds
  // three times stride by height: 100 by 50 makes 15,000 bytes.
  if (image.planeCount == 1) return image.planeSizes[0] == (holdsThreePlanes ? 3 : 1) * planeBytes;
  return image.rawLayout == QAVLEXO_RAW_PLANAR && image.channels == 3 && image.bitsPerSample == 8 &&
         std::count(image.planeSizes, image.planeSizes + 3, planeBytes) == 3;
}

}  // namespace

bool CheckImageGeometry(const RawGeometry& raw) {
  if (!InRange(raw.layout, QAVLEXO_RAW_PLANAR, QAVLEXO_RAW_ROW_INTERLEAVED)) return false;
  if (!InRange(raw.width, kMinPageSide, kMaxPageSide) || !InRange(raw.height, kMinPageSide, kMaxPageSide)) return false;
  const std::optional<int> rowBytes = RowBytes(raw);
  // Both sides are at most 7200 by now, so the product fits an int; 7200 by 5000 just passes.
  return raw.width * raw.height <= kMaxPagePixels && rowBytes &&
         InRange(raw.rowStride, *rowBytes, *rowBytes + kMaxRowPadding);
}

bool CheckImageDescriptor(const ImageDescription& image, InputPlace place) {
  if (!IsImageType(image.imageType)) return false;
  if (image.resolution != 0 && !InRange(image.resolution, kMinResolution, kMaxResolution)) return false;
  if (IsRawType(image.imageType) && !CheckImageGeometry(GeometryOf(image))) return false;
  if (place == InputPlace::kFile) return true;
  return ArePlanesUsable(image) && (IsRawType(image.imageType) ? DoPlanesFitGeometry(image) : image.planeCount == 1);
}

}  // namespace qavlexo
