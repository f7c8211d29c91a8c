/*
 * Reads the cells of a text line and edits the zone's cell list around a cursor. Offsets count
 * from line.index, and each insertion or deletion that succeeds adjusts line.end, and line.index
 * where needed, so both still fit the list.
 */
#include "recognition/alphabetic/alpha_line.h"

#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/letter_fixes.h"
#include "recognition/cells/punctuation_fixes.h"

namespace qavlexo {

AlphaLine MakeAlphaLine(EngineContext& context, BoxRect& box, const LineMetrics& metrics, int start, int end) {
  return {metrics, context, box, (metrics.xHeight + metrics.capHeight) / 2, start, end, start};
}

void ReadLetter(const AlphaLine& line, CharCell& cell) { RecognizeAndFixCell(cell, line.context, line.midHeight); }

// Position decides only when there is no neighbour or its rule does not apply; the comma check
// comes last, on the sign already fixed.
void ReadSign(const AlphaLine& line, CharCell& cell, const CharCell* neighbour) {
  RecognizeCellSymbol(cell, line.context);
  if (!neighbour || !FixPunctByNeighbour(*neighbour, cell, line.midHeight)) FixPunctByPosition(cell, line.band);
  if (neighbour) FixCommaByFoot(*neighbour, cell);
}

void ReadPiece(const AlphaLine& line, CharCell& cell) {
  if (Height(cell) > line.half) {
    ReadLetter(line, cell);
  } else {
    ReadSign(line, cell);
  }
}

// Leaves the zone alone, so the result can be judged before ReplaceCells stores it.
CharCell ReadJoined(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  CharCell joined = MergeCells(first, second);
  ReadLetter(line, joined);
  return joined;
}

bool DeleteCellAt(AlphaLine& line, int offset) {
  const CharCell* cell = CellAt(line, offset);
  if (!cell || !DeleteCharCell(line.context.zone, *cell, line.index + offset)) return false;
  --line.end;
  // Deleting at the cursor leaves it on the cell before.
  if (offset <= 0) --line.index;
  return true;
}

bool ReplaceCells(AlphaLine& line, int firstOffset, int lastOffset, CharCell joined) {
  if (!CellAt(line, firstOffset) || !CellAt(line, lastOffset)) return false;
  // The range must include the cursor. From index 5, offsets -2 to 0 delete cell 5, then cell 4,
  // now at offset 0, and end on cell 3, which takes the joined cell.
  for (int offset = lastOffset; offset > firstOffset; --offset) {
    if (!DeleteCellAt(line, std::max(offset, 0))) return false;
  }
  Current(line) = joined;
  return true;
}

bool StoreSplit(AlphaLine& line, const CellSplit& split) {
  if (!ReplaceCellBySplit(line.context.zone, split, line.index)) return false;
  ++line.end;
  return true;
}

bool StoreSplitAndAdvance(AlphaLine& line, const CellSplit& split) {
  if (!StoreSplit(line, split)) return false;
  ++line.index;
  return true;
}

}  // namespace qavlexo
