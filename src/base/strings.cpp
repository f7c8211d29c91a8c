/*
 * Lowers a copy of the text, leaving the caller's alone; LowerExtension cuts behind the last dot
 * first, so "A.TXT" gives "txt".
 */
#include "base/strings.h"

namespace qavlexo {

std::string LowerString(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) {
    if (IsAsciiUpper(character)) character += 'a' - 'A';
  }
  return lower;
}

std::string LowerExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  return LowerString(dot == path.npos ? path : path.substr(dot + 1));
}

}  // namespace qavlexo
