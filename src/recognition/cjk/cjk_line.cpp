/*
 * Opens one line of the zone for editing and keeps its `end` in step: each deletion takes one off,
 * each split adds one. ReadAsAlnum and ReadAsCjk work on copies, so a trial reading leaves the
 * line alone until it is stored.
 */
#include "recognition/cjk/cjk_line.h"

#include "recognition/cells/cell_recognition.h"

namespace qavlexo {

CjkLine MakeCjkLine(EngineContext& context, const TextLine& line) {
  const ZoneState& zone = context.zone;
  return {{}, context, BoxOf(line), zone.lineFirstCell[zone.lineCursor], zone.lineFirstCell[zone.lineCursor + 1]};
}

// Assigns only the LineMetrics part; the context, the box and the cell range stay as they are.
void MeasureCjkLine(CjkLine& line, int expectedSize) {
  static_cast<LineMetrics&>(line) = ComputeLineMetrics(line.context.zone, line.start, line.end, expectedSize);
}

CharCell ReadAsAlnum(const CjkLine& line, CharCell cell) {
  RecognizeCellAlnum(cell, line.context);
  return cell;
}

CharCell ReadAsCjk(const CjkLine& line, CharCell cell) {
  RecognizeCellCjk(cell, line.context);
  return cell;
}

void EnsureCjkReading(const CjkLine& line, CharCell& cell) {
  if (!HasCode(cell)) RecognizeCellCjk(cell, line.context);
}

void ReadAsLetterOrTake(const CjkLine& line, CharCell& cell, const CharCell& guess) {
  cell = ReadAsAlnum(line, cell);
  // Between two weak readings of equal confidence the letter stays.
  if (IsFair(guess) || (!IsFair(cell) && guess.confidence > cell.confidence)) cell = guess;
}

bool DeleteCellAt(CjkLine& line, int index) {
  const CharCell* cell = CellAt(line, index);
  if (!cell || !DeleteCharCell(line.context.zone, *cell, index)) return false;
  --line.end;
  return true;
}

bool ReplaceCells(CjkLine& line, int first, int last, CharCell joined, CellStatus status) {
  if (!CellAt(line, first) || !CellAt(line, last)) return false;
  // Works from the back, so that the indexes still to be deleted stay valid.
  for (int index = last; index > first; --index) {
    if (!DeleteCellAt(line, index)) return false;
  }
  *CellAt(line, first) = WithStatus(joined, status);
  return true;
}

bool StoreSplit(CjkLine& line, int index, const CellSplit& split) {
  if (!CellAt(line, index) || !ReplaceCellBySplit(line.context.zone, split, index)) return false;
  ++line.end;
  return true;
}

}  // namespace qavlexo
