// Sets a table with Pango and draws its rules.
#pragma once

#include <string>
#include <vector>

#include "support/typeset.h"

namespace qavlexo::test {

// In place of a cell's text: the place belongs to the cell on its left, or to the one above.
inline const std::string kSpannedFromLeft = "<<";
inline const std::string kSpannedFromAbove = "^^";

using TableTexts = std::vector<std::vector<std::string>>;

enum class TableRules { kGrid, kUnderEveryRow, kAroundHeadAndAtFoot, kNone };

// Lengths are in pixels at 300 dpi, whatever the resolution of `text`.
struct TableStyle {
  std::vector<int> columnWidths;  // the last one serves all further columns
  int rowHeight = 90;
  TableRules rules = TableRules::kGrid;
  int ruleThickness = 3;
  uint8_t headShade = kPaper;  // the text on a dark head is white
  TextStyle text{.font = "Liberation Sans 10"};
  int dash = 0;  // the length of the dashes of the rules and of the gaps between them; 0 for solid rules
};

// All columns but the first are set flush right. Returns the box of the table in the picture's pixels.
BoxRect DrawTable(Picture& picture, int x, int y, const TableTexts& texts, const TableStyle& style);

}  // namespace qavlexo::test
