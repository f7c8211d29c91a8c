/*
 * Edits one dense array of cells that lines and groups refer to by index. A group holds its first
 * cell and its count; the zone holds the total and the first cell of each line, counted over all
 * blocks, with one more entry as the end. An insertion or deletion finds the cell's place first,
 * then shifts the array and corrects these numbers together. Splits go through the insertion, so a
 * full group, line or zone refuses them too.
 */
#include "recognition/cells/cell_editing.h"

#include <algorithm>
#include <optional>

#include "recognition/cells/box_trimming.h"
#include "recognition/cells/readings.h"

namespace qavlexo {
namespace {

struct CellPlace {
  TextLine* line;
  int lineNumber;
  int groupNumber;
};

std::optional<CellPlace> FindGroupInLine(TextLine& line, int lineNumber, int index) {
  for (int number = 0; number < line.groupCount; ++number) {
    const CharGroup& group = *line.groups[number];
    if (index >= group.firstCell && index < group.firstCell + group.count) return CellPlace{&line, lineNumber, number};
  }
  return std::nullopt;
}

std::optional<CellPlace> FindCellPlace(const ZoneState& zone, int index) {
  if (index < 0 || index >= zone.cellCount) return std::nullopt;
  int number = 0;
  for (const TextBlock& block : Blocks(zone)) {
    for (TextLine* line : Lines(block)) {
      if (index >= zone.lineFirstCell[number] && index < zone.lineFirstCell[number + 1]) {
        return FindGroupInLine(*line, number, index);
      }
      ++number;
    }
  }
  return std::nullopt;
}

// Changes the size of a group, and moves the starts of all groups and lines behind it to match.
void ResizeGroup(ZoneState& zone, const CellPlace& place, int change) {
  place.line->groups[place.groupNumber]->count += change;
  for (CharGroup* group : Groups(*place.line).subspan(place.groupNumber + 1)) group->firstCell += change;
  int number = 0;
  for (const TextBlock& block : Blocks(zone)) {
    for (const TextLine* line : Lines(block)) {
      if (number > place.lineNumber) {
        for (CharGroup* group : Groups(*line)) group->firstCell += change;
      }
      // Entry number + 1 is the end of line `number`, so the changed line moves its end but not
      // its start: starts 0, 5, 9 become 0, 6, 10 after an insertion into the first line.
      if (number >= place.lineNumber) zone.lineFirstCell[number + 1] += change;
      ++number;
    }
  }
  zone.cellCount += change;
}

bool HasRoomForCell(const ZoneState& zone, const CellPlace& place) {
  const int cellsInLine = zone.lineFirstCell[place.lineNumber + 1] - zone.lineFirstCell[place.lineNumber];
  return zone.cellCount < std::ssize(zone.cells) && cellsInLine < kMaxCellsPerLine &&
         place.line->groups[place.groupNumber]->count < kMaxCellsPerGroup;
}

void RemoveGroup(TextLine& line, int number) {
  std::shift_left(line.groups.begin() + number, line.groups.begin() + line.groupCount, 1);
  --line.groupCount;
}

}  // namespace

bool InsertCharCell(ZoneState& zone, CharCell cell, int index) {
  const std::optional<CellPlace> place = FindCellPlace(zone, index);
  if (!place || !HasRoomForCell(zone, *place)) return false;
  ResizeGroup(zone, *place, +1);
  const auto cells = zone.cells.begin();
  // The count has already grown, so the old end is cellCount - 1. With 5 cells and index 1, cells
  // 2 to 4 move to 3 to 5, from the back so that none is overwritten before it is copied.
  std::copy_backward(cells + index + 1, cells + zone.cellCount - 1, cells + zone.cellCount);
  cells[index + 1] = cell;
  return true;
}

bool DeleteCharCell(ZoneState& zone, CharCell cell, int index) {
  const std::optional<CellPlace> place = FindCellPlace(zone, index);
  if (!place || BoxOf(zone.cells[index]) != BoxOf(cell)) return false;
  const auto cells = zone.cells.begin();
  // This must run before the count shrinks, because it needs the old end.
  std::copy(cells + index + 1, cells + zone.cellCount, cells + index);
  ResizeGroup(zone, *place, -1);
  if (place->line->groups[place->groupNumber]->count == 0) RemoveGroup(*place->line, place->groupNumber);
  // The count is now the index of the slot just freed behind the last cell, which still holds an
  // old cell.
  cells[zone.cellCount].codes[0] = 0;
  return true;
}

// `first` must be the left one, since its left edge is kept without a comparison.
CharCell MergeCells(const CharCell& first, const CharCell& second) {
  CharCell merged = first;
  merged.right = second.right;
  merged.top = std::min(first.top, second.top);
  merged.bottom = std::max(first.bottom, second.bottom);
  return merged;
}

CharCell LeftPieceAt(const ZoneState& zone, const CharCell& cell, int column) {
  CharCell piece = cell;
  piece.right = column;
  ShrinkCellToInk(piece, zone);
  return piece;
}

CharCell RightPieceAt(const ZoneState& zone, const CharCell& cell, int column) {
  CharCell piece = cell;
  piece.left = column + 1;
  ShrinkCellToInk(piece, zone);
  return piece;
}

CellSplit SplitCellAtColumn(const ZoneState& zone, const CharCell& cell, int column) {
  return {LeftPieceAt(zone, cell, column), RightPieceAt(zone, cell, column)};
}

bool ReplaceCellBySplit(ZoneState& zone, CellSplit split, int index) {
  // Only an accepted insertion lets the left piece overwrite the cell, so a refusal loses nothing.
  if (!InsertCharCell(zone, split.right, index)) return false;
  zone.cells[index] = split.left;
  return true;
}

bool InsertSplitCell(ZoneState& zone, CellSplit split, int& index, int& end) {
  RaiseConfidence(split.left, kFairConfidence);
  RaiseConfidence(split.right, kFairConfidence);
  if (!ReplaceCellBySplit(zone, split, index)) return false;
  ++index;
  ++end;
  return true;
}

}  // namespace qavlexo
