// libtiff over a ByteReader.
#pragma once

#include <tiffio.h>

#include "imageio/byte_reader.h"

namespace qavlexo {

// Open, at its first directory, until the end of the scope. libtiff prints its own errors and warnings.
struct TiffFile {
  explicit TiffFile(ByteReader bytes);
  TiffFile(const TiffFile&) = delete;
  ~TiffFile();

  ByteReader input;
  bool rowsAreLost = false;  // the fax decoders say so only in a message, and go on to deliver rows
  TIFF* tiff = nullptr;      // null when the input is no TIFF
};

}  // namespace qavlexo
