// RTF output: a section for each page, with a frame for each line. Until it is closed, the file lacks its last brace.
#pragma once

#include "output/output.h"

namespace qavlexo {

// The block pool is ready, and the page has an image of 8 or 24 bits, from which the text is erased.
WriterStatus AppendRtfPage(const OutputTarget& target, const OutputPage& page);

// False when no document is open.
[[nodiscard]] bool CloseRtfDocument(const std::string& path);

}  // namespace qavlexo
