// What a probe learns about the pages of an input.
#pragma once

#include <array>
#include <cstdint>

namespace qavlexo {

constexpr int kMaxInputPages = 128;

// All zero for a page that cannot be read.
struct PageInfo {
  int width = 0;  // both sides at most 65,535
  int height = 0;
  int bits = 0;  // 1 (bilevel, which loads as grey), 8 or 24
  int dpi = 0;   // 0 when unknown
};

// The channels that the page loads with; 0 when it cannot be read.
constexpr int Channels(const PageInfo& page) { return page.bits == 24 ? 3 : page.bits == 1 || page.bits == 8 ? 1 : 0; }

// The object of a PDF that holds the image of a page.
struct PdfImageStream {
  int object = 0;
  int generation = 0;
  bool isJpeg = false;
};

struct PageInfoTable {
  std::array<PageInfo, kMaxInputPages> pages;
  std::array<PdfImageStream, kMaxInputPages> pdfStreams;
  int pageCount = 0;
};

}  // namespace qavlexo
