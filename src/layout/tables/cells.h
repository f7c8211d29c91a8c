// Ordering, aligning and checking the cells of one table. Neighbours share their common side.
#pragma once

#include <span>

#include "layout/tables/tables.h"

namespace qavlexo::table_search {

using CellList = BoundedList<TableCell>;

// While a table is searched its list also holds the cells that were split.
constexpr int kMaxSearchedCells = 1024;

void DropEmptyCells(CellList& cells);

void SortCellsByPosition(std::span<TableCell> cells);

// The cells are sorted. Marking keeps the row ends that the search found.
void MarkRowEnds(std::span<TableCell> cells);
void NumberTableRows(std::span<TableCell> cells);

// Moves sides of one kind that lie within the line tolerance of each other to one place.
void SnapCellEdges(std::span<TableCell> cells);

// Closes differences of one pixel and cuts back cells that reach into a neighbour. The cells are sorted.
void SnapGridCoordinates(std::span<TableCell> cells);

// Cuts back cells that reach into a neighbour and marks duplicates. False for an overlap that cannot be repaired.
[[nodiscard]] bool CheckTableGrid(std::span<TableCell> cells);

// Of the cells marked as duplicates, the first of each box stays.
void DropDuplicateCells(CellList& cells);

// Joins the sides of the cells into long rules, the horizontal ones first, until the empty list `rules` is full.
LayoutStatus BuildTableRules(std::span<const TableCell> cells, BoundedList<TableRule>& rules);

}  // namespace qavlexo::table_search
