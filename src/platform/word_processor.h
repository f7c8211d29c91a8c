// Word documents are made by LibreOffice, run without a window. It is optional, and looked for at every call.
#pragma once

#include <optional>
#include <string>

#include "platform/programs.h"

namespace qavlexo {

[[nodiscard]] bool HasWordProcessor();

// The path of the Word document, which lies beside the RTF file. `rtfPath` is absolute, ends in ".rtf" and lies in a
// private folder: the word processor keeps its settings there, so that an instance the user has open is not disturbed.
// Empty also when `stop` ended the conversion.
std::optional<std::string> ConvertRtfToDoc(const std::string& rtfPath, const StopRequest& stop);

}  // namespace qavlexo
