// The order in which the writers of running text set down the blocks and tables of a page.
#pragma once

#include <span>

#include "page/page_document.h"

namespace qavlexo {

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
