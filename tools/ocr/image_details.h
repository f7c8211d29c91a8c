#pragma once

#include <qavlexo/engine.h>

#include <string>

namespace qavlexo::ocr {

// What in a readable file that the engine refused keeps it from being an image of `type` that the engine reads, as
// a clause for "PATH cannot be read: ...". The file's headers are looked at, not decoded.
std::string DescribeContent(const std::string& path, ImageType type);

// The kind of image that the file's first bytes announce, or 0 for none that the engine reads.
ImageType KindOf(const std::string& path);

// What the file's first bytes announce, as a clause for "PATH cannot be read: ...", for a file of no kind that the
// engine reads.
std::string DescribeUnknownKind(const std::string& path);

// The pages of an image as its headers count them, or 0 where they cannot tell (a PDF file's pages are in its objects).
int CountPages(const std::string& path, ImageType type);

// Whether the file lacks the marker that closes its format. The engine reads a JPEG image as far as its data goes.
bool IsCutShort(const std::string& path, ImageType type);

}  // namespace qavlexo::ocr
