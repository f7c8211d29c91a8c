/*
 * Aligns the edges of table cells so that neighbours meet on equal coordinates. SnapCellEdges
 * takes the four sides one after another and pulls nearly equal positions to a common one.
 * SnapGridCoordinates joins row boundaries a pixel apart, cuts back overlapping cells and closes
 * small gaps within a row. Many of its tests ask for exact equality, so the order of these steps
 * matters, as does the order of the cells.
 */
#include <array>

#include "layout/box_relations.h"
#include "layout/tables/cells.h"
#include "layout/tables/projection.h"

namespace qavlexo::table_search {
namespace {

using Side = int16_t InclusiveBox::*;
using Positions = BoundedList<int16_t>;

// Leaves the middle one of each cluster of the sorted positions.
void MendCellLocation(Positions& positions) {
  Positions middles{positions.slots};
  // Only the gaps between neighbouring positions count, so a cluster can be wider than the
  // tolerance.
  for (int first = 0, end = 1; first < positions.count; first = end++) {
    while (end < positions.count && positions[end] - positions[end - 1] <= kLineTolerance) ++end;
    // With end one past the cluster, an even count gives the upper middle: indices 0 to 3 give 2.
    // The write lands at or before first, so no unread position is lost.
    Append(middles, positions[(first + end) / 2]);
  }
  positions = middles;
}

void SnapSide(std::span<TableCell> cells, Side side) {
  std::array<int16_t, kMaxSearchedCells> slots;
  Positions positions{slots};
  for (const TableCell& cell : cells) Append(positions, cell.*side);
  std::ranges::sort(positions);
  MendCellLocation(positions);
  for (TableCell& cell : cells) {
    cell.*side =
        *std::ranges::min_element(positions, {}, [&](int position) { return std::abs(position - cell.*side); });
  }
}

// A top or bottom moves up by a pixel when another one lies there.
void JoinAdjacentRowBoundaries(std::span<TableCell> cells) {
  std::array<int16_t, 2 * kMaxSearchedCells> slots;
  Positions boundaries{slots};
  for (const TableCell& cell : cells) {
    for (const int16_t boundary : {cell.top, cell.bottom}) Append(boundaries, boundary);
  }
  std::ranges::sort(boundaries);
  for (TableCell& cell : cells) {
    // The lookup uses the coordinates as they were, so 40, 41 and 42 become 40, 40 and 41.
    for (int16_t* boundary : {&cell.top, &cell.bottom})
      *boundary -= std::ranges::binary_search(boundaries, *boundary - 1);
  }
}

bool HaveSameRows(const TableCell& a, const TableCell& b) { return a.top == b.top && a.bottom == b.bottom; }
bool HaveSameColumns(const TableCell& a, const TableCell& b) { return a.left == b.left && a.right == b.right; }

bool ReachesInFromLeft(const TableCell& a, const TableCell& b) {
  return a.left < b.left && b.left < a.right && a.right < b.right;
}

// Makes at most one cut per call. Where one cell covers another and shares three sides with it,
// the larger keeps only the rest: 10 to 90 over 60 to 90 becomes 10 to 60. The last two branches
// move an edge of other to the side of cell that it overlaps.
void SeparateCells(TableCell& cell, TableCell& other) {
  if (HaveSameRows(cell, other) && cell.right == other.right && cell.left < other.left) {
    cell.right = other.left;
  } else if (HaveSameRows(cell, other) && cell.left == other.left && cell.right < other.right) {
    other.left = cell.right;
  } else if (HaveSameColumns(cell, other) && cell.bottom == other.bottom && cell.top < other.top) {
    cell.bottom = other.top;
  } else if (HaveSameColumns(cell, other) && cell.top == other.top && cell.bottom < other.bottom) {
    other.top = cell.bottom;
  } else if (cell.top <= other.top && cell.bottom >= other.bottom && ReachesInFromLeft(other, cell)) {
    other.right = cell.left;
  } else if (cell.top < other.top && cell.bottom == other.bottom && ReachesInFromLeft(cell, other)) {
    other.left = cell.right;
  }
}

// The two have the same top. The taller one gives way to the shorter only when it comes second and starts alike.
void SeparateFromNextInRow(TableCell& cell, TableCell& next) {
  if (cell.bottom == next.bottom && cell.left == next.left && cell.right > next.right && cell.right > next.left) {
    // Cells 10 to 90 and 10 to 40 become 10 to 40 and 40 to 90, so the earlier one keeps the left
    // part.
    next.left = next.right;
    std::swap(cell.right, next.right);
  }
  if (cell.bottom >= next.bottom) {
    if (ReachesInFromLeft(cell, next)) next.left = cell.right;
  } else if (ReachesInFromLeft(cell, next)) {
    cell.right = next.left;
  } else if (cell.left == next.left && SpanX(cell) > 0 && SpanX(next) > 0) {
    next.left = cell.right;
  }
}

}  // namespace

void SnapCellEdges(std::span<TableCell> cells) {
  for (const Side side : {&InclusiveBox::top, &InclusiveBox::bottom, &InclusiveBox::left, &InclusiveBox::right}) {
    SnapSide(cells, side);
  }
}

void SnapGridCoordinates(std::span<TableCell> cells) {
  JoinAdjacentRowBoundaries(cells);
  for (size_t i = 0; i < cells.size(); ++i) {
    for (size_t j = 0; j < cells.size(); ++j) {
      if (j != i) SeparateCells(cells[i], cells[j]);
    }
    if (i + 1 < cells.size() && cells[i].top == cells[i + 1].top) SeparateFromNextInRow(cells[i], cells[i + 1]);
  }
  // Comes last because the cuts above move the edges compared here: 10 to 39 beside 40 to 80
  // becomes 10 to 40.
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    const TableCell& next = cells[i + 1];
    if (HaveSameRows(cells[i], next) && DifferByAtMost(cells[i].right, next.left, 1)) cells[i].right = next.left;
  }
}

}  // namespace qavlexo::table_search
