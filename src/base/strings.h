#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qavlexo {

// Of every string that a host hands in, narrow or wide.
constexpr size_t kMaxStringLength = 255;

// Changes A to Z only, whatever the host's locale.
std::string LowerString(std::string_view text);

// What follows the last '.', in lower case; the whole path when there is none.
std::string LowerExtension(std::string_view path);

// Whether `code` is one of `set`: the way to write a set of characters as a table.
constexpr bool IsOneOf(char16_t code, std::u16string_view set) { return set.find(code) != set.npos; }

constexpr bool IsAsciiDigit(char16_t code) { return code >= u'0' && code <= u'9'; }
constexpr bool IsAsciiUpper(char16_t code) { return code >= u'A' && code <= u'Z'; }
constexpr bool IsAsciiLower(char16_t code) { return code >= u'a' && code <= u'z'; }
constexpr bool IsAsciiLetter(char16_t code) { return IsAsciiUpper(code) || IsAsciiLower(code); }
constexpr bool IsAsciiAlnum(char16_t code) { return IsAsciiLetter(code) || IsAsciiDigit(code); }

}  // namespace qavlexo
