#pragma once

#include <string>

#include "base/language.h"
#include "page/page_document.h"

namespace qavlexo {

struct XpsTextStyle {
  LanguageId language;
  int resolution;
  std::string_view colour;  // "#aarrggbb", of text and rules
  std::string fontUri;
};

// Both append elements to the markup of a page.
void WriteXpsTextBlocks(std::span<const PageTextBlock> blocks, const XpsTextStyle& style, std::string& markup);
void WriteXpsTables(std::span<const PageTable> tables, const XpsTextStyle& style, std::string& markup);

}  // namespace qavlexo
