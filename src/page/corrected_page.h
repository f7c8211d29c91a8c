// The final text of a page, one code for each character.
#pragma once

#include <array>
#include <span>

#include "page/page_result.h"

namespace qavlexo {

// Dictionary correction writes the code and the box, in the line image's coordinates (of a space only the code). The
// engine then adds the attributes, maps the box to the page and gives the spaces theirs.
struct CorrectedChar : BoxRect {
  char16_t code;
  CharAttributes attributes;
};

struct CorrectedLine {
  CorrectedChar* chars;  // `capacity` slots of the page's pool
  int16_t charCount;
  int16_t capacity;
  int16_t zoneIndex;
  bool vertical;
};

// Line for line the same as the PageResult it comes from.
struct CorrectedPage {
  std::array<CorrectedLine, kMaxLinesPerPage> lines;
  std::array<CorrectedChar, kMaxCharsPerPage> pool;
  int lineCount;
};

inline std::span<CorrectedChar> Chars(const CorrectedLine& line) { return {line.chars, size_t(line.charCount)}; }
inline std::span<CorrectedLine> Lines(CorrectedPage& page) { return std::span(page.lines).first(page.lineCount); }
inline std::span<const CorrectedLine> Lines(const CorrectedPage& page) {
  return std::span(page.lines).first(page.lineCount);
}

}  // namespace qavlexo
