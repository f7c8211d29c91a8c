// What layout analysis reports, in the pixels of the page as it leaves it (deskewed and turned).
#pragma once

#include <cstdint>

#include "base/box.h"

namespace qavlexo {

constexpr int kMaxLayoutRegions = 1000;
constexpr int kMaxLayoutRules = 1024;
constexpr int kMaxLayoutCells = 1024;

enum class ZonePolarity : int16_t { kUnset = 0, kDarkOnLight = 1, kLightOnDark = 2, kUndecided = 4 };

enum class LayoutRegionKind : int16_t {
  kNonText = 0,
  kHorizontalText = 1,
  kVerticalText = 2,
  kCellText = 7,
  kEmptyCell = 8,
};

// A piece of a text line, an empty table cell or a picture.
struct LayoutRegion : InclusiveBox {
  int16_t textHeight;  // of the tallest component inside
  ZonePolarity polarity;
  LayoutRegionKind kind;
  int16_t blockIndex;  // neighbours that share it form a zone; inside caller zones, the index of that zone
  int16_t lineGroup;   // neighbours that share it form a line
  int16_t pieceIndex;  // 0 to 7, distinct within a line
  int16_t tableIndex;  // cells only
  int16_t cellIndex;   // cells only: the LayoutCell that holds the region
};

struct LayoutCell : InclusiveBox {
  int16_t row;
  bool rowEnd;
};

// A ruling segment of a table.
struct LayoutRule {
  int16_t x0, y0, x1, y1;
  bool drawn;
  int16_t table;
};

constexpr PageRect Bounds(const LayoutRule& rule) {
  return {std::min(rule.x0, rule.x1), std::min(rule.y0, rule.y1), std::max(rule.x0, rule.x1),
          std::max(rule.y0, rule.y1)};
}

constexpr bool IsSinglePoint(const LayoutRule& rule) { return rule.x0 == rule.x1 && rule.y0 == rule.y1; }

}  // namespace qavlexo
