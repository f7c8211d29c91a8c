// The tests that a host's ImageDescription passes before any page is touched.
#pragma once

#include "qavlexo/engine.h"

namespace qavlexo {

enum class InputPlace { kFile, kMemory };

constexpr bool IsImageType(ImageType type) { return type >= QAVLEXO_IMAGE_RAW_RGB && type <= QAVLEXO_IMAGE_PDF; }
constexpr bool IsRawType(ImageType type) { return type == QAVLEXO_IMAGE_RAW_RGB || type == QAVLEXO_IMAGE_RAW_YCBCR; }

struct RawGeometry {
  RawLayout layout;
  int width;
  int height;
  int bitsPerSample;  // anything but 1 and 2 is taken as 8
  int channels;
  int rowStride;
};

constexpr RawGeometry GeometryOf(const ImageDescription& image) {
  return {image.rawLayout, image.width, image.height, image.bitsPerSample, image.channels, image.rowStride};
}

[[nodiscard]] bool CheckImageGeometry(const RawGeometry& raw);
[[nodiscard]] bool CheckImageDescriptor(const ImageDescription& image, InputPlace place);

}  // namespace qavlexo
