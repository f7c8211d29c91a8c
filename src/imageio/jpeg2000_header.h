// The headers of a JPEG 2000 code stream or JP2 file. They are read here because the decoding library does not report
// the resolution, and sets up every tile of every component before it reports anything.
#pragma once

#include <optional>

#include "imageio/byte_reader.h"
#include "imageio/page_info.h"

namespace qavlexo {

struct Jpeg2000Header {
  PageInfo page;
  bool isJp2File;
  bool isSycc;
  uint32_t componentCount;  // in the code stream, before any palette
};

// Empty unless the input is one of the two, and its boxes agree with its code stream.
std::optional<Jpeg2000Header> ReadJpeg2000Header(ByteReader input);

}  // namespace qavlexo
