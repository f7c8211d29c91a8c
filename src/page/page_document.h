// What the writers read: a page's text, tables, pictures and barcodes, in page pixels and in reading order.
#pragma once

#include <array>
#include <span>

#include "page/page_layout.h"

namespace qavlexo {

// The single character of an empty cell or caller zone.
constexpr char16_t kPlaceholderCode = 0x00A0;

constexpr int kMaxBarcodeTextBytes = 40'960;

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// The colours that PageTextChar::paletteIndex names. Sampling fills at most 128; the rest stay black.
using ColourPalette = std::array<Rgb, 256>;

// Characters of tables carry their box, code and line only; the rest is 0.
struct PageTextChar : PageRect {
  char16_t code;
  int16_t line;  // its line's number in the text set or the table
  bool italic;
  bool inverse;  // light on a dark ground
  Rgb colour;    // black unless the page's ink was sampled
  uint8_t paletteIndex;
};

struct PageTextLine : PageRect {
  std::span<PageTextChar> chars;  // 1 to 256
  int16_t owner;                  // its block's number in the set, or its cell's in the table
};

struct PageTextBlock : PageRect {
  std::span<PageTextLine> lines;
  int16_t layoutIndex;  // the LayoutZone it comes from; 0 for a caller's zone
  bool vertical;
};

// All text outside tables. The blocks' lines and the lines' characters are consecutive runs of the two lists.
struct PageTextSet {
  std::span<PageTextBlock> blocks;
  std::span<PageTextLine> lines;
  std::span<PageTextChar> chars;
};

struct PageTableCell : PageRect {
  std::span<PageTextLine> lines;
  int16_t row;
  int16_t rowSpan;
  int16_t columnSpan;
  bool rowEnd;
};

struct PageTable : PageRect {
  std::span<PageTableCell> cells;
  std::span<PageTextLine> lines;
  std::span<PageTextChar> chars;
  std::span<LayoutRule> rules;
  std::span<int16_t> columnBoundaries;  // columnCount + 1 increasing x positions
  int16_t rowCount;
  int16_t columnCount;
  int16_t layoutIndex;  // the LayoutZone of its first cell: it is read after the blocks of lower zones
};

struct BarcodeText : PageRect {
  BarcodeType type;  // QAVLEXO_BARCODE_ANY for a region that gave nothing
  std::span<char> text;
};

// The lists lie in the page's work area. A page without text blocks has an empty set.
struct PageDocument {
  PageTextSet text;
  std::span<PageTable> tables;
  std::span<BarcodeText> barcodes;
  std::span<PictureBox> pictures;
  ColourPalette palette;
};

inline bool IsEmpty(const PageDocument& document) {
  return document.text.blocks.empty() && document.tables.empty() && document.barcodes.empty() &&
         document.pictures.empty();
}

}  // namespace qavlexo
