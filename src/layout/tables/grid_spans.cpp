// Every distinct side of a cell is a boundary of its table's grid.
#include "layout/layout.h"

namespace qavlexo {
namespace {

using Side = int16_t PageRect::*;

// In ascending order; missing when `scratch` is too small.
std::span<int16_t> CollectGridBoundaries(std::span<const PageTableCell> cells, Side first, Side last,
                                         WorkMemory& scratch) {
  // Each cell adds two sides, so twice the number of cells is enough before equal sides are
  // removed.
  BoundedList<int16_t> sides{CarveArray<int16_t>(scratch, 2 * cells.size())};
  for (const PageTableCell& cell : cells) {
    for (const Side side : {first, last}) Append(sides, cell.*side);
  }
  std::ranges::sort(sides);
  // Only neighbours are compared here, which is why the sides are sorted first.
  return {sides.begin(), std::unique(sides.begin(), sides.end())};
}

int16_t CountCellSpan(std::span<const int16_t> boundaries, int first, int last) {
  // With boundaries 0, 50, 100 and 150, a cell from 50 to 150 touches three of them and spans two.
  const auto covered = std::ranges::upper_bound(boundaries, last) - std::ranges::lower_bound(boundaries, first);
  return int16_t(std::max<ptrdiff_t>(covered - 1, 1));
}

}  // namespace

bool ComputeTableGridSpans(std::span<PageTableCell> cells, WorkMemory scratch, TableGrid& grid) {
  const auto rows = CollectGridBoundaries(cells, &PageRect::top, &PageRect::bottom, scratch);
  const auto columns = CollectGridBoundaries(cells, &PageRect::left, &PageRect::right, scratch);
  // One interval needs two boundaries. Leaving here, as for an empty table, changes neither the
  // cells nor the grid.
  if (rows.size() < 2 || columns.size() < 2) return false;
  for (PageTableCell& cell : cells) {
    cell.rowSpan = CountCellSpan(rows, cell.top, cell.bottom);
    cell.columnSpan = CountCellSpan(columns, cell.left, cell.right);
  }
  // There is one row or column fewer than there are boundaries.
  grid = {int(rows.size()) - 1, int(columns.size()) - 1, columns};
  return true;
}

}  // namespace qavlexo
