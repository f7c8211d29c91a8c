// Grows an XPS package, which is a ZIP archive. The parts of the earlier pages are taken from the version before as
// they are, still compressed, so nothing is staged on disk or kept in memory between pages.
#pragma once

#include <string>

#include "output/output.h"

namespace qavlexo {

struct XpsPart {
  std::string name;  // without a leading slash
  std::string bytes;
};

enum class EarlierParts { kDrop, kKeep };

// A new part replaces an earlier one of its name. Unless the parts were added, the file is as it was.
WriterStatus ZipXpsPackage(const OutputTarget& target, std::span<const XpsPart> parts, EarlierParts earlier);

}  // namespace qavlexo
