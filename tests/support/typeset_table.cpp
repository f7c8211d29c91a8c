/*
 * Draws a table of texts with its head shade, merged cells and rules. DrawTable converts the
 * layout from 300 dpi to the resolution of the text, shades the head first so that text and rules
 * stay on top, then handles each cell and finally the rules that run the full width. Cell text is
 * placed by measuring it with DrawText before it is drawn.
 */
#include "support/typeset_table.h"

namespace qavlexo::test {
namespace {

constexpr int kPadding = 22;

// Adding 150 rounds to the nearest pixel: a padding of 22 at 200 dpi is 4550 / 300 = 15.
int AtResolution(int length, const TableStyle& style) { return (length * style.text.dpi + 150) / 300; }

void DrawCellText(Picture& picture, const BoxRect& cell, const std::string& text, bool white, bool flushRight,
                  const TableStyle& style) {
  if (text.empty()) return;
  // Text is measured even where it misses the picture, so one pixel is enough for a trial.
  Picture trial = BlankPicture(1, 1);
  const int lineHeight = DrawText(trial, 0, 0, "H", style.text).front().bottom * 5 / 4;
  const std::vector<TypesetLine> lines = DrawText(trial, 0, 0, text, style.text);
  const int padding = AtResolution(kPadding, style);
  // Flush right goes by the ink of the first line; further lines share its starting point.
  const int x = flushRight ? cell.right - padding - lines.front().right : cell.left + padding;
  DrawText(picture, x, CentreY(cell) - lineHeight * int(lines.size()) / 2,
           white ? "<span foreground='white'>" + text + "</span>" : text, style.text);
}

bool HasRuleAbove(int row, int rowCount, TableRules rules) {
  // Row rowCount is the foot, so a table of 5 rows has rules at 0, 1 and 5 in the second style. A
  // grid gets none here, because its cells draw their own outlines.
  return rules == TableRules::kUnderEveryRow ||
         (rules == TableRules::kAroundHeadAndAtFoot && (row < 2 || row == rowCount));
}

// Along the longer side of the box.
void DrawRule(Picture& picture, const BoxRect& box, const TableStyle& style) {
  const int dash = AtResolution(style.dash, style);
  // A dash that rounds down to 0 also gives a solid rule; the loop below would not advance with
  // it.
  if (dash <= 0) return FillBox(picture, box, kInk);
  const bool across = Width(box) >= Height(box);
  const int start = across ? box.left : box.top;
  const int end = across ? box.right : box.bottom;
  // Dash and gap are equally long, and the last dash is cut at the end: 10 over a length of 45
  // gives 0 to 10, 20 to 30 and 40 to 45.
  for (int at = start; at < end; at += 2 * dash) {
    const int stop = std::min(at + dash, end);
    FillBox(picture, across ? MakeBoxRect(at, stop, box.top, box.bottom) : MakeBoxRect(box.left, box.right, at, stop),
            kInk);
  }
}

void DrawOutline(Picture& picture, const BoxRect& box, int thickness, const TableStyle& style) {
  DrawRule(picture, MakeBoxRect(box.left, box.right, box.top, box.top + thickness), style);
  DrawRule(picture, MakeBoxRect(box.left, box.right, box.bottom - thickness, box.bottom), style);
  DrawRule(picture, MakeBoxRect(box.left, box.left + thickness, box.top, box.bottom), style);
  DrawRule(picture, MakeBoxRect(box.right - thickness, box.right, box.top, box.bottom), style);
}

}  // namespace

BoxRect DrawTable(Picture& picture, int x, int y, const TableTexts& texts, const TableStyle& style) {
  const int rowCount = int(texts.size());
  const int columnCount = int(texts[0].size());
  const int thickness = AtResolution(style.ruleThickness, style);
  // The sum is converted, not each height, so rounding does not build up: at 100 dpi, three rows
  // of 91 end at 91, not at 3 * 30 = 90.
  const auto top = [&](int row) { return AtResolution(y + row * style.rowHeight, style); };
  const auto left = [&](int column) {
    int position = x;
    // With widths 200 and 100, column 4 starts 200 + 3 * 100 = 500 after x. At least one width is
    // needed.
    for (int i = 0; i < column; ++i) position += style.columnWidths[std::min<size_t>(i, style.columnWidths.size() - 1)];
    return AtResolution(position, style);
  };
  const BoxRect table = MakeBoxRect(left(0), left(columnCount) + thickness, top(0), top(rowCount) + thickness);
  FillBox(picture, MakeBoxRect(table.left, table.right, top(0), top(1)), style.headShade);

  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      const std::string& text = texts[row][column];
      if (text == kSpannedFromLeft || text == kSpannedFromAbove) continue;
      // Only the first cell of a merged area is drawn; it grows down its own column and along its
      // own row while the markers continue.
      int rowEnd = row + 1;
      int columnEnd = column + 1;
      while (rowEnd < rowCount && texts[rowEnd][column] == kSpannedFromAbove) ++rowEnd;
      while (columnEnd < columnCount && texts[row][columnEnd] == kSpannedFromLeft) ++columnEnd;
      // Adding the thickness makes neighbours overlap by one rule, so a shared border is not drawn
      // at double width.
      const BoxRect cell = MakeBoxRect(left(column), left(columnEnd) + thickness, top(row), top(rowEnd) + thickness);
      if (style.rules == TableRules::kGrid) DrawOutline(picture, cell, thickness, style);
      // The last two conditions are separate arguments: white text for a head darker than 128, and
      // flush right beyond the first column.
      DrawCellText(picture, cell, text, row == 0 && style.headShade<128, column> 0, style);
    }
  }
  for (int row = 0; row <= rowCount; ++row) {
    if (!HasRuleAbove(row, rowCount, style.rules)) continue;
    DrawRule(picture, MakeBoxRect(table.left, table.right, top(row), top(row) + thickness), style);
  }
  return table;
}

}  // namespace qavlexo::test
