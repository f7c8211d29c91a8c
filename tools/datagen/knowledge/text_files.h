// Reading the word lists of Debian's packages. Failures are thrown as std::runtime_error.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qavlexo::knowledge {

std::string ReadBytes(const std::string& path);

// `encoding` as iconv names it.
std::u16string Decode(std::string_view bytes, const std::string& encoding);

// The pieces of `text` between any of `separators`, without the empty ones.
template <class Char>
std::vector<std::basic_string_view<Char>> Split(std::basic_string_view<Char> text, const Char* separators) {
  std::vector<std::basic_string_view<Char>> pieces;
  for (size_t start = 0; (start = text.find_first_not_of(separators, start)) != text.npos;) {
    start += pieces.emplace_back(text.substr(start, text.find_first_of(separators, start) - start)).size();
  }
  return pieces;
}

inline std::vector<std::u16string_view> Lines(std::u16string_view text) { return Split(text, u"\r\n"); }
inline std::vector<std::u16string_view> Fields(std::u16string_view line) { return Split(line, u" \t"); }

// The number that `text` starts with, or 0.
int ToNumber(std::u16string_view text);

using WordSink = std::function<void(std::u16string_view)>;

}  // namespace qavlexo::knowledge
