// A short cut for the PNG files that scanners write: grey of 1 or 8 bits, not interlaced. Inflating the image in one
// piece is several times as fast as libpng's row by row.
#pragma once

#include "base/image_view.h"
#include "imageio/byte_reader.h"

namespace qavlexo {

// False for any other PNG, for any irregularity and when the block pool is too small: libpng then has the last word.
[[nodiscard]] bool DecodePlainGreyPng(ByteReader input, const PageImage& page);

}  // namespace qavlexo
