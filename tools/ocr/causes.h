// Why a file could not be used, as far as the file system tells. The engine answers with a status only.
#pragma once

#include <optional>
#include <string>

namespace qavlexo::ocr {

// A clause for "PATH cannot be read: ...", or nothing when the file can be opened and is not empty.
std::optional<std::string> WhyNotReadable(const std::string& path);

// A clause for "PATH cannot be written: ...", or nothing when nothing is seen. `errorNumber` is errno as the engine
// left it, which still tells of a disk that filled up while the document was written.
std::optional<std::string> WhyNotWritable(const std::string& path, int errorNumber);

}  // namespace qavlexo::ocr
