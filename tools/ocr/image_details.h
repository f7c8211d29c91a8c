#pragma once

#include <qavlexo/engine.h>

#include <string>

namespace qavlexo::ocr {

// What in a readable file that the engine refused keeps it from being an image of `type` that the engine reads, as
// a clause for "PATH cannot be read: ...". The file's headers are looked at, not decoded.
std::string DescribeContent(const std::string& path, ImageType type);

// Whether the file lacks the marker that closes its format. The engine reads a JPEG image as far as its data goes.
bool IsCutShort(const std::string& path, ImageType type);

}  // namespace qavlexo::ocr
