#pragma once

#include <span>
#include <string>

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

// The blocks and tables of a page in reading order: a table comes before the first block of a later zone.
template <class VisitBlock, class VisitTable>
void ForEachInReadingOrder(const PageDocument& document, VisitBlock visitBlock, VisitTable visitTable) {
  const std::span<const PageTable> tables = document.tables;
  size_t next = 0;
  for (const PageTextBlock& block : document.text.blocks) {
    for (; next < tables.size() && tables[next].layoutIndex < block.layoutIndex; ++next) visitTable(tables[next]);
    visitBlock(block);
  }
  for (; next < tables.size(); ++next) visitTable(tables[next]);
}

}  // namespace qavlexo
