/*
 * Decides what one cell of a column holds, in an order that matters: a cell too tall is cut first,
 * one too wide is trimmed to its ink, and only then does its size send it to the small, the
 * irregular or the regular case. A cut stores its pieces in the column at once, and the status
 * tells the caller whether one or two cells are settled.
 */
#include "recognition/cjk/columns/decision.h"

#include "recognition/cells/box_trimming.h"
#include "recognition/cells/cell_cuts.h"
#include "recognition/cells/confusion_pairs.h"

namespace qavlexo::columns {
namespace {

CharCell UnreadPiece(ZoneState& zone, CharCell cell, int top, int bottom) {
  // The region is chosen while the cell still has its full height, so both pieces of a cut use the
  // same one.
  SelectRegionForCell(zone, cell);
  cell.top = top;
  cell.bottom = bottom;
  ShrinkCellToInk(cell, zone);
  ClearReading(cell);
  return cell;
}

// The row itself belongs to neither piece.
CellSplit SplitAtRow(const ColumnPlace& at, int row) {
  ZoneState& zone = at.column.context.zone;
  return {UnreadPiece(zone, at.cell, at.cell.top, row), UnreadPiece(zone, at.cell, row + 1, at.cell.bottom)};
}

// About one character below the top; 0 when there is no cut.
int FindRowCut(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  const int expected = at.cell.top + column.size;
  // For a cell from row 100 with a size of 40 and a quarter of 10, the cut is sought from 130 to
  // 150, or to two rows above the bottom when the cell ends at 150 or before.
  const int from = expected - column.quarter;
  const int to = expected + column.quarter < at.cell.bottom ? expected + column.quarter : at.cell.bottom - 2;
  const int cut = FindCellCutByProfile(column.context.zone, at.cell, from, to, CutAxis::kRow);
  return cut != 0 ? cut : FindRowCutByProjection(column.context.zone, at.cell, from, to);
}

bool IsWholeCharacter(const CharCell& cell) {
  return cell.confidence > kFairConfidence || IsConfusionPair(ConfusionSet::kCjk, cell);
}

// Empty when the cell, or what is left of it, is still to be decided.
std::optional<CellStatus> CutTallCell(const ColumnPlace& at) {
  CjkLine& column = at.column;
  ClearReading(at.cell);
  if (std::abs(Height(at.cell) - 2 * column.size) < column.fifth) {
    const auto [upper, lower] = SplitAtRow(at, CentreY(at.cell));
    const CellSplit halves{ReadAsCjk(column, upper), ReadAsCjk(column, lower)};
    if (IsWholeCharacter(halves.left) && IsWholeCharacter(halves.right)) {
      return StoreSplit(column, at.index, halves) ? CellStatus::kSplit : CellStatus::kUndecided;
    }
  }
  const int cut = FindRowCut(at);
  if (cut != 0 && !StoreSplit(column, at.index, SplitAtRow(at, cut))) return CellStatus::kUndecided;
  // The slot now holds the upper piece, or the whole cell when no cut was found. The lower piece
  // gets its own turn in DecideCells.
  return std::nullopt;
}

bool IsRegular(const CjkLine& column, const BoxRect& box) {
  if (Height(box) < 2 * column.third) return false;
  return Width(box) >= column.size - column.fifth ||
         (Width(box) >= 2 * column.third && IsSquareWithin(box, column.fifth));
}

}  // namespace

CellStatus DecideColumnCell(CjkLine& column, int index) {
  CharCell& cell = *CellAt(column, index);
  const ColumnPlace at{column, index, cell, GetColumnBand(column, index)};
  if (Height(cell) > column.wideSize + column.fifth) {
    if (const std::optional<CellStatus> status = CutTallCell(at)) return *status;
  }
  if (Width(cell) > column.size + column.quarter) cell = UnreadPiece(column.context.zone, cell, cell.top, cell.bottom);
  if (Width(cell) <= column.half && Height(cell) <= column.half) return DecideSmallCell(at);
  if (!IsRegular(column, cell)) return DecideIrregularCell(at);
  // The cell may have been read while the column was being measured; that reading is kept.
  EnsureCjkReading(column, cell);
  return CellStatus::kCjk;
}

}  // namespace qavlexo::columns
