// Unpacks text, byte and numeric compaction.
#pragma once

#include <optional>
#include <span>

namespace qavlexo::pdf417 {

// `data` are the codewords after the length descriptor. Gives the number of bytes written, or nothing when they don't
// fit. The bytes are not converted: character set designators are skipped, as is a closing control block.
std::optional<int> DecodePdf417Data(std::span<const int> data, std::span<char> text);

}  // namespace qavlexo::pdf417
