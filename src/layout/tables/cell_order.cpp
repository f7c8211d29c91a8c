/*
 * Cleans a table's cell list in place, then sorts it and derives row ends and row numbers by
 * comparing each cell with its neighbour in the list. Both of these rely on the sorted order.
 */
#include "layout/box_relations.h"
#include "layout/sorting.h"
#include "layout/tables/cells.h"

namespace qavlexo::table_search {
namespace {

// Tops that differ by less lie in one row.
constexpr int kRowTolerance = 5;
constexpr int kWidestGapInRow = 9;

// Between cells that span several rows, the next row may start straight below.
bool StartsNewRow(const TableCell& next, const TableCell& cell) {
  return next.right < cell.right || next.left < cell.left || next.top >= cell.top + kRowTolerance;
}

// Stricter than the negation of StartsNewRow: a gap of 10 columns, or bottoms 5 apart, also breaks
// the row, so a row number can change where no row end is marked.
bool ContinuesRow(const TableCell& next, const TableCell& cell) {
  return next.left > cell.left && next.right > cell.right && DifferByAtMost(next.left, cell.right, kWidestGapInRow) &&
         DifferByAtMost(next.top, cell.top, kRowTolerance - 1) &&
         DifferByAtMost(next.bottom, cell.bottom, kRowTolerance - 1);
}

}  // namespace

void DropEmptyCells(CellList& cells) {
  RemoveIf(cells, [](const TableCell& cell) { return SpanX(cell) <= 0 || SpanY(cell) <= 0; });
}

void DropDuplicateCells(CellList& cells) {
  // The kept list writes into the slots being read. It never gets ahead of the loop, since at most
  // one cell is kept for each one read.
  CellList kept{cells.slots};
  for (const TableCell& cell : cells) {
    const auto isTwin = [&](const TableCell& other) { return BoxOf(other) == BoxOf(cell); };
    // Unmarked cells stay even when their boxes are equal.
    if (cell.level != CellLevel::kDuplicate || std::ranges::none_of(kept, isTwin)) Append(kept, cell);
  }
  cells = kept;
}

void SortCellsByPosition(std::span<TableCell> cells) { SortRecordsByTopThenLeft(cells, kRowTolerance); }

void MarkRowEnds(std::span<TableCell> cells) {
  if (cells.empty()) return;
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    cells[i].rowEnd = cells[i].rowEnd || StartsNewRow(cells[i + 1], cells[i]);
  }
  // The last cell has no successor to compare with, but it closes its row all the same.
  cells.back().rowEnd = true;
}

void NumberTableRows(std::span<TableCell> cells) {
  int16_t row = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0 && !ContinuesRow(cells[i], cells[i - 1])) ++row;
    cells[i].row = row;
  }
}

}  // namespace qavlexo::table_search
