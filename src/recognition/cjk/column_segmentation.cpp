// The passes over a column of Japanese text, in their order.
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/line_heights.h"
#include "recognition/cjk/cjk.h"
#include "recognition/cjk/columns/decision.h"
#include "recognition/cjk/columns/refinement.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {
namespace {

int MeanGroupWidth(const TextLine& line) {
  RunningMean width;
  for (const CharGroup* group : Groups(line)) AddSample(width, Width(*group));
  return TruncatedMean(width);
}

// Returns the least side of a regular cell, which grows when characters turn out taller than the column is wide.
int ReadRegularCells(const CjkLine& column, int size) {
  for (CharCell& cell : Cells(column)) {
    // With a size of 30, cells of 20 to 39 on both sides are read. A fair one 36 high raises the
    // size to 36, and the cells after it are tried against 24 to 47.
    const int least = 2 * size / 3;
    if (!InRange(Width(cell), least, 2 * least - 1) || !InRange(Height(cell), least, 2 * least - 1)) continue;
    RecognizeCellCjk(cell, column.context);
    if (IsFair(cell) && Height(cell) > size + 4) size = Height(cell);
  }
  return 2 * size / 3;
}

void DecideCells(CjkLine& column) {
  for (int index = column.start; index < column.end;) {
    const CellStatus status = columns::DecideColumnCell(column, index);
    const bool split = status == CellStatus::kSplit;
    // A split has stored two cells here and both count as settled, so the index moves past the two
    // of them.
    if (split) CellAt(column, index++)->status = CellStatus::kCjk;
    CellAt(column, index++)->status = split ? CellStatus::kCjk : status;
  }
}

void ReadLeftoverCell(const CjkLine& column, CharCell& cell) {
  if (std::max(Width(cell), Height(cell)) < 2 * column.fifth) RecognizeCellSymbol(cell, column.context);
  // Earlier readings count here as well: a cell that already has candidates keeps them.
  if (cell.candidateCount > 0) return;
  CharCell guess = cell;
  const bool isThin = Width(cell) < column.fifth + column.gapFloor;
  isThin ? RecognizeCellSymbol(guess, column.context) : RecognizeCellCjk(guess, column.context);
  ReadAsLetterOrTake(column, cell, guess);
}

void SegmentColumn(EngineContext& context, const TextLine& line) {
  CjkLine column = MakeCjkLine(context, line);
  // The regular cells are read before the column has its metrics, because they give the expected
  // size it is measured with. DecideCells and the steps after it need those metrics.
  MeasureCjkLine(column, ReadRegularCells(column, MeanGroupWidth(line)));
  DecideCells(column);
  for (CharCell& cell : Cells(column)) {
    if (IsUndecided(cell)) ReadLeftoverCell(column, cell);
  }
  columns::RefineCjkColumn(column);
  FixLatinLookalikes(column);
}

}  // namespace

void SegmentCjkColumn(EngineContext& context) {
  // MakeCjkLine finds the line's cells through the cursor that ForEachLine advances.
  ForEachLine(context.zone, [&](const TextLine& line) { SegmentColumn(context, line); });
}

}  // namespace qavlexo
