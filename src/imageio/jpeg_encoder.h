// Baseline JPEG for the page images and pictures that the document writers embed.
//
// Both encoders take 8 or 24 bits per pixel at any stride, and a quality of 0 to 100. The stream is one block of the
// block pool, which the caller has set up: give it back with FreePoolBlock(jpeg.data()), or leave it to the end of the
// pool. The result is empty when the image has no pixels or the pool has no room.
#pragma once

#include <cstdint>
#include <span>

#include "base/image_view.h"

namespace qavlexo {

// The stream declares no resolution.
[[nodiscard]] std::span<uint8_t> CompressRowsToJpeg(const PageImage& image, int quality);

// The stream declares 37 dots per centimetre, about the resolution of a screen.
[[nodiscard]] std::span<uint8_t> CompressImageToJpeg(const PageImage& image, int quality);

}  // namespace qavlexo
