/*
 * Cuts a cell that is too long for one ideograph where a character of typical extent would end.
 * Both ends are tried: a head and a tail are cut off and read, the better one is kept if it
 * convinces, and the rest becomes a cell of its own. The walk then comes to that rest, so a cell
 * of three or more characters is taken apart step by step. All lengths are relative to the line's
 * typical extent, which must be set before.
 */
#include "recognition/cells/cell_cuts.h"
#include "recognition/cjk/second_look/passes.h"

namespace qavlexo::second_look {
namespace {

// The better a cell reads, the longer it must be.
bool IsTooLongForItsReading(const IdeographLine& line, const CharCell& cell) {
  const int typical = TypicalExtent(line);
  const int extent = Extent(line, cell);
  // For a typical extent of 30, a cell that reads as no square character must be 40 long, a square
  // one of confidence 12 or less 37, and a better one that is still not sure 50.
  if (!ReadsSquareCharacter(cell)) return cell.confidence <= kFairConfidence && extent >= typical + typical / 3;
  if (cell.confidence <= 12) return extent >= typical + typical / 4;
  return !IsSure(cell) && extent >= 2 * typical - typical / 3;
}

// Whether the cell can be trusted to start or to end with a whole character.
bool HasFirmEdge(const IdeographLine& line, int index) {
  const int typical = TypicalExtent(line);
  // At a typical extent of 30 this means longer than 54: nearly two whole characters, so the gaps
  // around need not be asked.
  if (Extent(line, *CellAt(line, index)) > 2 * typical - (typical + 2) / 5) return true;
  if (index == line.start) return GapAfter(line, index) > typical / 2;
  if (index == line.end - 1) return GapAfter(line, index - 1) > typical / 2;
  return IsClosedOff(line, index, +1, typical / 2 + 1) || IsClosedOff(line, index, -1, typical / 2 + 1);
}

int CutNear(const IdeographLine& line, const CharCell& cell, int position) {
  // For an extent of 40 the window runs from position - 9 to position + 10. A cut of 0 stands for
  // none found, and the middle of the window is used.
  const int from = position - TypicalExtent(line) / 4 + 1;
  const int to = position + TypicalExtent(line) / 4;
  const int cut =
      FindCellCutByProfile(line.context.zone, cell, from, to, line.vertical ? CutAxis::kRow : CutAxis::kColumn);
  return cut != 0 ? cut : (from + to) / 2;
}

CharCell PartBefore(const IdeographLine& line, CharCell cell, int cut) {
  TrailingEdge(line, cell) = cut;
  return cell;
}

CharCell PartFrom(const IdeographLine& line, CharCell cell, int cut) {
  LeadingEdge(line, cell) = cut;
  return cell;
}

bool IsConvincing(const IdeographLine& line, const CharCell& part) {
  return IsFair(part) && (part.confidence > 37 || IsAligned(line, part));
}

CharCell ReadRest(const IdeographLine& line, const CharCell& rest) {
  // A rest below half the typical extent is not read again and keeps the reading of the whole
  // cell.
  return Extent(line, rest) >= TypicalExtent(line) / 2 ? ReadAsCjk(line, rest) : rest;
}

// Takes one character off the end that reads better, and goes on with the rest.
int SplitOffCharacter(IdeographLine& line, int index) {
  const CharCell cell = *CellAt(line, index);
  const int typical = TypicalExtent(line);
  const CharCell head = ReadAsCjk(line, PartBefore(line, cell, CutNear(line, cell, LeadingEdge(line, cell) + typical)));
  const CharCell tail = ReadAsCjk(line, PartFrom(line, cell, CutNear(line, cell, TrailingEdge(line, cell) - typical)));
  // On equal confidence the tail is taken.
  if (head.confidence > tail.confidence) {
    if (!IsConvincing(line, head)) return index + 1;
    const CharCell rest = ReadRest(line, PartFrom(line, cell, TrailingEdge(line, head)));
    // The rest now stands at index + 1 and is tested next. If the split cannot be stored, line.end
    // stops the pass for this line.
    return StoreSplit(line, index, {head, rest}) ? index + 1 : line.end;
  }
  if (!IsConvincing(line, tail)) return index + 1;
  const CharCell rest = ReadRest(line, PartBefore(line, cell, LeadingEdge(line, tail)));
  // Here the rest comes first, so the same index is tested again.
  return StoreSplit(line, index, {rest, tail}) ? index : line.end;
}

}  // namespace

void SplitWideIdeographCells(IdeographLine& line) {
  for (int index = line.start; index < line.end;) {
    const bool holdsTwo = IsTooLongForItsReading(line, *CellAt(line, index)) && HasFirmEdge(line, index);
    index = holdsTwo ? SplitOffCharacter(line, index) : index + 1;
  }
}

}  // namespace qavlexo::second_look
