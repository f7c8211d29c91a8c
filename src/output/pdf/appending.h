// Grows a PDF file page by page. Each version is a whole document with one cross-reference table. The page tree comes
// first and has room to grow, so that a page is added in place: its objects are written over the old cross-reference
// table, a new table follows them, and the page tree is written again into its room. Meanwhile a copy of the old tree
// and table past the new end keeps the file the old document, so that a crash at any moment leaves one of the two.
// Only when the room is full is the file written anew, with four times the room, and the objects of the earlier pages
// copied from the version before.
#pragma once

#include "output/output.h"
#include "output/pdf/page_objects.h"

namespace qavlexo {

// What is known of the file on disk.
struct PdfFileIndex {
  std::vector<int> pageObjects;
  std::vector<uint64_t> objectOffsets;  // of the pages' objects, counted from bodyStart
  uint64_t pageTreeRoom = 0;            // the bytes from the start of the page tree to the information dictionary
  uint64_t bodyStart = 0;               // where the fixed objects end
  uint64_t bodyLength = 0;
};

inline int NextObjectNumber(const PdfFileIndex& index) { return kPdfFixedObjects + index.objectOffsets.size() + 1; }

// Unless the page was added, both the file and `index` are as they were.
WriterStatus AppendToPdfFile(const OutputTarget& target, const PdfPageBytes& page, PdfFileIndex& index);

}  // namespace qavlexo
