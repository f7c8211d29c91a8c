// XPS output. The file is a complete package after every page.
#pragma once

#include "output/output.h"

namespace qavlexo {

// The block pool is ready, and the page has an image of 8 or 24 bits.
WriterStatus AppendXpsPage(const OutputTarget& target, const OutputPage& page);

// False when no document is open.
[[nodiscard]] bool FinishXpsDocument();

}  // namespace qavlexo
