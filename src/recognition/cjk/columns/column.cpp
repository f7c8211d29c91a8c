/*
 * Answers questions about the cells around a place in a column: whether a run of them could be one
 * character, how it reads as one, and where the surrounding text stands from left to right.
 * Nothing here changes the column, since ReadStack grows and reads a copy.
 */
#include "recognition/cjk/columns/column.h"

#include <algorithm>

#include "recognition/cells/glyph_classes.h"

namespace qavlexo::columns {
namespace {

constexpr int kBandReach = 6;

// `band` starts with its sides swapped, as an empty range.
void WidenBand(const CjkLine& column, int index, int side, BoxRect& band) {
  for (int distance = 1; distance <= kBandReach; ++distance) {
    const CharCell* cell = CellAt(column, index + side * distance);
    if (!cell) return;
    const bool isBesideBand = band.left < band.right && (band.right < cell->left || cell->right < band.left);
    // Skipped cells still use up the reach of six.
    if (Width(*cell) > column.wideSize || Height(*cell) < column.third || isBesideBand) continue;
    if (side < 0 && IsPunctOrSymbol(cell->codes[0])) continue;
    band.left = std::min(band.left, cell->left);
    band.right = std::max(band.right, cell->right);
    // A cell nearly as wide as the column's size settles this side, so the search ends.
    if (Width(*cell) > column.size - column.fifth) return;
  }
}

}  // namespace

bool FitOneCharacter(const CjkLine& column, int first, int last, int slack) {
  const CharCell* top = CellAt(column, first);
  const CharCell* bottom = CellAt(column, last);
  // The height includes the gaps between the cells.
  return top && bottom && bottom->bottom - top->top <= column.wideSize + slack;
}

std::optional<CharCell> ReadStack(const CjkLine& column, int first, int last, int slack) {
  if (!FitOneCharacter(column, first, last, slack)) return std::nullopt;
  CharCell stack = *CellAt(column, first);
  for (int index = first + 1; index <= last; ++index) GrowToCover(stack, *CellAt(column, index));
  return ReadAsCjk(column, stack);
}

ColumnBand GetColumnBand(const CjkLine& column, int index) {
  BoxRect band = column.box;
  std::swap(band.left, band.right);
  WidenBand(column, index, -1, band);
  WidenBand(column, index, +1, band);
  return {band.left, CentreX(band)};
}

}  // namespace qavlexo::columns
