#pragma once

#include <span>
#include <string>

#include "output/reading_order.h"
#include "page/page_document.h"

namespace qavlexo {

constexpr std::u16string_view kLineEnd = u"\r\n";

// With a line end between the lines, and none after the last.
inline std::u16string JoinLines(std::span<const PageTextLine> lines) {
  std::u16string text;
  for (const PageTextLine& line : lines) {
    if (&line != lines.data()) text += kLineEnd;
    for (const PageTextChar& character : line.chars) text += character.code;
  }
  return text;
}

}  // namespace qavlexo
