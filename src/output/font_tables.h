// The TrueType fonts of the data folder, which the PDF and XPS writers embed. A font that readers or the PDF library
// would stumble over is refused before any of it is used, as the recognition data is refused when a size is wrong.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "output/output.h"

namespace qavlexo {

// Whether all the tables of the font lie within it, none over another, those that every TrueType font needs are
// there and long enough, and the glyph count agrees with the metrics and with the index of outlines.
[[nodiscard]] bool IsSoundTrueTypeFont(std::span<const std::byte> font);

// Reads the font whole into `bytes`: failed when it cannot be read, damaged when it is not sound.
WriterStatus ReadFontFile(const std::string& path, std::string& bytes);

}  // namespace qavlexo
