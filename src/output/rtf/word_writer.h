// Word output: the pages gather in a temporary RTF file, which the word processor converts at the end.
#pragma once

#include "output/output.h"

namespace qavlexo {

// As AppendRtfPage. The size limit applies to the RTF file.
WriterStatus AppendWordPage(const OutputTarget& target, const OutputPage& page);

// Converts the pages written so far into the target's file. The temporary files are gone afterwards, whatever the
// result. A cancel ends the conversion, and then no document is written.
[[nodiscard]] bool FinishWordDocument(const OutputTarget& target);

}  // namespace qavlexo
