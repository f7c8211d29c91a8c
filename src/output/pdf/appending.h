// Grows a PDF file page by page. Each version is a whole document with one cross-reference table; the objects of the
// earlier pages are copied from the version before, so that only their positions are kept in memory.
#pragma once

#include "output/output.h"
#include "output/pdf/page_objects.h"

namespace qavlexo {

// What is known of the file on disk.
struct PdfFileIndex {
  std::vector<int> pageObjects;
  std::vector<uint64_t> objectOffsets;  // of the pages' objects, counted from bodyStart
  uint64_t bodyStart = 0;               // where the fixed objects end; it moves as the page tree grows
  uint64_t bodyLength = 0;
};

inline int NextObjectNumber(const PdfFileIndex& index) { return kPdfFixedObjects + index.objectOffsets.size() + 1; }

// Unless the page was added, both the file and `index` are as they were.
WriterStatus AppendToPdfFile(const OutputTarget& target, const PdfPageBytes& page, PdfFileIndex& index);

}  // namespace qavlexo
