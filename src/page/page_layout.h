// The zoned page: what recognition is to read, in reading order.
#pragma once

#include <array>
#include <span>

#include "page/layout_regions.h"
#include "qavlexo/engine.h"

namespace qavlexo {

constexpr int kMaxZonesPerPage = 1024;
constexpr int kMaxLinesPerPage = 1024;
constexpr int kMaxPiecesPerPage = 2048;
constexpr int kMaxPiecesPerLine = 8;
constexpr int kMaxTablesPerPage = 64;
constexpr int kMaxPicturesPerPage = 16;
constexpr int kMaxBarcodeZones = 128;

// The table, row and cell number of a zone outside tables.
constexpr int16_t kNoTable = -1;

// A piece of a text line. Line extraction reads it as ending one past its last column and row.
struct LayoutBox : PageRect {
  int16_t pieceIndex;
  int16_t lineIndex;
  int16_t textHeight;     // 0 when unknown
  ZonePolarity polarity;  // never kUnset, and the same for all pieces of a line
};

struct LayoutLine : PageRect {
  int16_t lineIndex;
  int16_t zoneIndex;
  int16_t pieceCount;
  int16_t firstPiece;
};

// A block of text, or a table cell (whose box is then the cell's).
struct LayoutZone : PageRect {
  std::span<LayoutLine> lines;
  std::span<LayoutBox> pieces;  // each line takes the next `pieceCount` of them
  int16_t textHeight;           // typical line height (width, when vertical); 0 when undetermined
  int16_t table;
  int16_t tableRow;
  int16_t cellNumber;  // among all cells of the page
  int16_t blockIndex;  // as layout analysis numbered it: inside caller zones, the index of the zone it lies in
  bool rowEnd;
  bool recognise;  // false only for an empty cell
  bool vertical;
};

struct LayoutTable : PageRect {
  int16_t firstZone;
  int16_t zoneCount;
  int16_t firstRule;
  int16_t ruleCount;
};

using PictureBox = PageRect;

constexpr bool IsBarcodeType(BarcodeType type) { return type >= QAVLEXO_BARCODE_ANY && type <= QAVLEXO_BARCODE_PDF417; }

struct BarcodeZone : PageRect {
  BarcodeType requestedType;
};

struct PageLayout {
  std::array<LayoutZone, kMaxZonesPerPage> zones;
  std::array<PictureBox, kMaxPicturesPerPage> pictures;
  std::array<BarcodeZone, kMaxBarcodeZones> barcodes;
  std::array<LayoutTable, kMaxTablesPerPage> tables;
  std::array<LayoutLine, kMaxLinesPerPage> lines;
  std::array<LayoutBox, kMaxPiecesPerPage> pieces;
  std::array<LayoutRule, kMaxLayoutRules> rules;
  int pictureCount;
  int barcodeCount;
  int tableCount;
  int zoneCount;
  int lineCount;
  int pieceCount;
  int ruleCount;
};

inline std::span<LayoutZone> Zones(PageLayout& layout) { return std::span(layout.zones).first(layout.zoneCount); }
inline std::span<const LayoutZone> Zones(const PageLayout& layout) {
  return std::span(layout.zones).first(layout.zoneCount);
}
inline std::span<const LayoutTable> Tables(const PageLayout& layout) {
  return std::span(layout.tables).first(layout.tableCount);
}
inline std::span<const PictureBox> Pictures(const PageLayout& layout) {
  return std::span(layout.pictures).first(layout.pictureCount);
}
inline std::span<const BarcodeZone> Barcodes(const PageLayout& layout) {
  return std::span(layout.barcodes).first(layout.barcodeCount);
}
inline std::span<const LayoutZone> Zones(const PageLayout& layout, const LayoutTable& table) {
  return std::span(layout.zones).subspan(table.firstZone, table.zoneCount);
}
inline std::span<const LayoutRule> Rules(const PageLayout& layout, const LayoutTable& table) {
  return std::span(layout.rules).subspan(table.firstRule, table.ruleCount);
}

}  // namespace qavlexo
