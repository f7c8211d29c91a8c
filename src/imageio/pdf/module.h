// The boundary between image input and the PDF module, a library of its own that the engine opens on the first PDF it
// reads, so that a host that never reads one never loads the PDF parser. Both sides are built together; the tables
// hold plain records only, and no exception crosses them.
//
// The module only probes: it finds where each page's JPEG data lies, and the engine reads it from there, so that a
// file is parsed once for all its pages. It borrows the engine's reading and its JPEG probe, so that it holds no copy
// of either.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/image_view.h"
#include "imageio/byte_reader.h"
#include "imageio/page_info.h"

extern "C" {

// Changes whenever either table does; a module of another version is not used.
constexpr int kPdfModuleVersion = 2;

struct QavlexoPdfHost {
  // Up to `length` bytes of the input from `offset`, fewer only at its end.
  size_t (*readInput)(const qavlexo::ByteReader* input, uint64_t offset, uint8_t* destination, size_t length);
  // The page that the headers of the JPEG stream at `offset` of the input describe, as image input reads a JPEG file.
  qavlexo::PageInfo (*probeJpeg)(const qavlexo::ByteReader* input, uint64_t offset, uint64_t length);
};

struct QavlexoPdfFunctions {
  int version;
  // Leaves the page count at 0 when the file cannot be read, and says why in the table.
  void (*probe)(const qavlexo::ByteReader* input, qavlexo::PageInfoTable* table);
};

// The module's one entry. `host` must outlive every use of the functions.
using QavlexoPdfEntry = const QavlexoPdfFunctions* (*)(const QavlexoPdfHost* host);
}

namespace qavlexo {

constexpr const char* kPdfModuleFile = "libqavlexo_pdf.so";
constexpr const char* kPdfModuleEntry = "qavlexo_pdf_functions";

}  // namespace qavlexo
