#pragma once

#include <string>
#include <string_view>

namespace qavlexo {

// Appends one to four bytes. A lone surrogate is encoded like any other code of its size.
void EncodeUtf8Char(std::string& destination, char32_t code);

// Joins surrogate pairs. This is also how a wide path becomes a path of the system.
std::string ToUtf8(std::u16string_view text);

// Bytes that are not UTF-8 become U+FFFD.
std::u16string ToUtf16(std::string_view text);

}  // namespace qavlexo
