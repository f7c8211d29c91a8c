// The HTML of one page. Each line and picture has a class of its own, whose rule gives its place.
#pragma once

#include <string>

#include "output/font_size.h"

namespace qavlexo {

// How far the document has got: what the next page numbers and measures from.
struct HtmlCounters {
  int64_t pageTop;  // in pixels: the pages are stacked
  int64_t pictures;
  int64_t runClasses;  // of text lines and pictures
  int64_t tableClasses;
};

struct HtmlPage {
  LanguageId language;
  int resolution;
  bool colour;
  HtmlCounters counters;
  std::string style;  // for the head of the document
  std::string body;
};

constexpr int64_t CssPixels(const HtmlPage& page, int64_t pixels) {
  return int64_t(PixelsToCssPixels(pixels, page.resolution));
}

void WriteHtmlTextBlock(const PageTextBlock& block, HtmlPage& page);
void WriteHtmlTable(const PageTable& table, HtmlPage& page);

// The tags of the pictures come after every line and table of the page, but their rules are numbered from the lines'
// classes. So the rules are written first and leave the counters alone.
void WriteHtmlPictureRules(std::span<const PictureBox> pictures, HtmlPage& page);
void WriteHtmlPictureTags(std::span<const PictureBox> pictures, const std::string& folderName, HtmlPage& page);

std::string HtmlPictureName(int64_t number);

}  // namespace qavlexo
