/*
 * Merges neighbouring cells into one box and judges by size, gap and confidence whether cells
 * belong together. Everything along the text goes through the edge helpers, so the same code
 * serves lines and columns. The callers pass indices of cells that exist.
 */
#include "recognition/cjk/second_look/ideograph_line.h"

namespace qavlexo::second_look {

CharCell UnionOf(const IdeographLine& line, int first, int last) {
  CharCell joined = *CellAt(line, first);
  for (int index = first + 1; index <= last; ++index) GrowToCover(joined, *CellAt(line, index));
  // Along the text the box ends where the first and last cells end, even if a cell between them
  // reaches further.
  LeadingEdge(line, joined) = LeadingEdge(line, *CellAt(line, first));
  TrailingEdge(line, joined) = TrailingEdge(line, *CellAt(line, last));
  return joined;
}

std::optional<CharCell> ReadAlignedUnion(const IdeographLine& line, int first, int last) {
  const CharCell joined = UnionOf(line, first, last);
  // An empty result means a wrong shape; a poor reading is still returned for the caller to judge.
  if (!IsAligned(line, joined)) return std::nullopt;
  return ReadAsCjk(line, joined);
}

bool IsOffLinePair(const IdeographLine& line, int index, int weakBelow, int unknownHalfGap) {
  const CharCell& cell = *CellAt(line, index);
  const CharCell& next = *CellAt(line, index + 1);
  const int offLine =
      IsCellOffLine(cell, line.typical, line.vertical) + IsCellOffLine(next, line.typical, line.vertical);
  const int gap = GapAfter(line, index);
  // A quarter of the typical extent stands in for an unknown gap, 10 for an extent of 40.
  const int usualGap = line.ideographGap > 0 ? line.ideographGap : TypicalExtent(line) / 4;
  const int halfGap = line.ideographGap > 0 ? (line.ideographGap + 1) / 2 : unknownHalfGap;
  return (offLine > 0 && std::min(cell.confidence, next.confidence) < weakBelow && gap < usualGap) ||
         (offLine == 2 && gap <= halfGap);
}

bool IsClosedOff(const IdeographLine& line, int index, int side, int leastGap) {
  const CharCell& neighbour = *CellAt(line, index + side);
  return (ReadsSquareCharacter(neighbour) && IsFair(neighbour)) ||
         GapAfter(line, std::min(index, index + side)) >= leastGap;
}

}  // namespace qavlexo::second_look
