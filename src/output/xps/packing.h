// Grows an XPS package, which is a ZIP archive, in place. The list of the pages is always the package's last entry:
// each page is packed after the entries before it, with a new list and a new central directory, over the old list.
// Meanwhile a copy of the old list and directory past the new end keeps the file the old archive, so that a crash at
// any moment leaves one of the two. The entries of the earlier pages are neither read nor written again.
#pragma once

#include <string>

#include "output/output.h"

namespace qavlexo {

struct XpsPart {
  std::string name;  // without a leading slash
  std::string bytes;
};

// What is known of the file on disk. Its central directory is the records of the entries before the list of the
// pages and the list's own record.
struct XpsArchiveIndex {
  uint64_t fileLength = 0;  // 0 before the first page
  uint64_t lastEntryAt = 0;
  std::string earlierRecords;
  int earlierEntries = 0;
};

// Adds the parts, of which the last replaces the last entry of the package. Unless they were added, both the file and
// `index` are as they were.
WriterStatus ZipXpsPackage(const OutputTarget& target, std::span<const XpsPart> parts, XpsArchiveIndex& index);

}  // namespace qavlexo
