/*
 * Measures the rows filled by the neighbours of the current cell, starting from an inside-out box
 * that each counted cell widens. Fairly read letters behind come first; if none of them shows its
 * height class, the boxes on both sides are added to the same rows. The result stays usable when
 * nothing counts, as the line's own box then takes over.
 */
#include "recognition/alphabetic/line_band.h"

#include <algorithm>

#include "base/arithmetic.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

constexpr int kCellsBehind = 6;
constexpr int kCellsAhead = 5;

// The rows of the cells counted so far. It starts as the line's box turned inside out.
struct RowExtent {
  int top;
  int bottom;
};

struct LettersSeen {
  bool any = false;
  bool ascender = false;
  bool descender = false;
};

void Widen(RowExtent& rows, const CharCell& cell) {
  rows.top = std::min<int>(rows.top, cell.top);
  rows.bottom = std::max<int>(rows.bottom, cell.bottom);
}

LettersSeen MeasureLettersBehind(const AlphaLine& line, RowExtent& rows) {
  LettersSeen seen;
  for (int offset = -kCellsBehind; offset < 0; ++offset) {
    const CharCell* cell = CellAt(line, offset);
    if (!cell || !IsFair(*cell) || IsSmallPunct(cell->codes[0])) continue;
    Widen(rows, *cell);
    seen.ascender |= SpansWholeBand(*cell) || IsCapHeightGlyph(cell->codes[0]);
    seen.descender |= SpansWholeBand(*cell) || IsDescenderGlyph(cell->codes[0]);
    seen.any |= seen.ascender || seen.descender || IsXHeightGlyph(cell->codes[0]);
  }
  return seen;
}

// Rows still at their starting value must refuse nothing: in a box from 10 to 50 they start as top
// 50 and bottom 10, and a cell at 20 to 40 would seem to lie below them.
bool LiesOffRows(const AlphaLine& line, const RowExtent& rows, const CharCell& cell) {
  return (cell.top > rows.bottom && rows.bottom != line.box.top) ||
         (cell.bottom < rows.top && rows.top != line.box.bottom);
}

bool MayBeLetter(const AlphaLine& line, const CharCell& cell, bool wasExamined) {
  // Low confidence rules out only cells behind, which have been examined.
  return InRange(Height(cell), line.quarter, line.wideSize) &&
         !(cell.candidateCount > 0 && IsSmallPunct(cell.codes[0])) && !(wasExamined && cell.confidence < 10);
}

void MeasureBoxesAround(const AlphaLine& line, RowExtent& rows) {
  for (int offset = -kCellsBehind; offset <= kCellsAhead; ++offset) {
    const CharCell* cell = offset != 0 ? CellAt(line, offset) : nullptr;
    if (cell && MayBeLetter(line, *cell, offset < 0) && !LiesOffRows(line, rows, *cell)) Widen(rows, *cell);
  }
  if (rows.top == line.box.bottom && rows.bottom == line.box.top) rows = {line.box.top, line.box.bottom};
}

}  // namespace

LineBand GetAlphaLineBand(const AlphaLine& line) {
  RowExtent rows = {line.box.bottom, line.box.top};
  const LettersSeen seen = MeasureLettersBehind(line, rows);
  if (seen.any) {
    // Adds the missing part by estimate, within the line's box: with capHeight 30 and xHeight 20,
    // rows 40 to 60 become 30 to 70.
    const int extender = line.capHeight - line.xHeight;
    if (!seen.ascender) rows.top = std::max<int>(rows.top - extender, line.box.top);
    if (!seen.descender) rows.bottom = std::min<int>(rows.bottom + extender, line.box.bottom);
  } else {
    MeasureBoxesAround(line, rows);
  }
  return {rows.top, rows.bottom, (rows.top + rows.bottom) / 2};
}

}  // namespace qavlexo
