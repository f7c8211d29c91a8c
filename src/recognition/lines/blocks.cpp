/*
 * Keeps the lines of a block in reading order and merges neighbouring blocks. Insertion walks back
 * from the end to the last line that comes before the new one, so it relies on the block being
 * ordered already. Blocks store pointers, so the lines must outlive them.
 */
#include "recognition/lines/blocks.h"

namespace qavlexo {
namespace {

// Above the other row, or level with it and not right of it.
bool RowComesBefore(const TextLine& row, const TextLine& other) {
  const int half = Height(other) / 2;
  // Against a row from 0 to 20, another from 12 to 32 is below whatever its left edge; one from 5
  // to 25 is level, and the left edges decide.
  const bool above = other.top >= CentreY(row) && other.top >= row.bottom - half && other.bottom > row.bottom;
  return row.top <= other.bottom - half && (other.left >= row.left || above);
}

// Right of the other column, or in line with it and not below it.
bool ColumnComesBefore(const TextLine& column, const TextLine& other) {
  const int half = Width(other) / 2;
  const bool toTheRight =
      other.right <= CentreX(column) && other.right <= column.left + half && other.left < column.left;
  return column.right >= other.left + half && (other.top >= column.top || toTheRight);
}

bool MergeBlockLines(const TextBlock& source, TextBlock& target) {
  const bool vertical = !HoldsRows(target);
  return std::ranges::all_of(Lines(source),
                             [&](TextLine* line) { return InsertLineInReadingOrder(target, *line, vertical); });
}

}  // namespace

bool InsertLine(TextBlock& block, int index, TextLine& line) {
  // A block holds at most kMaxLinesPerZone - 1 lines.
  if (block.lineCount + 1 >= kMaxLinesPerZone) return false;
  // The count grows first so that the shifted range includes the free slot; otherwise the last
  // line would be lost.
  std::shift_right(block.lines.begin() + index, block.lines.begin() + ++block.lineCount, 1);
  block.lines[index] = &line;
  GrowToCover(block, line);
  return true;
}

bool InsertLineInReadingOrder(TextBlock& block, TextLine& line, bool vertical) {
  const auto comesBefore = vertical ? ColumnComesBefore : RowComesBefore;
  int index = block.lineCount;
  while (index > 0 && !comesBefore(*block.lines[index - 1], line)) --index;
  return InsertLine(block, index, line);
}

bool MergeNeighbourBlocks(TextBlockList& blocks, int first,
                          bool (*belongTogether)(const TextBlock& earlier, const TextBlock& later)) {
  for (int i = first; i + 1 < blocks.count;) {
    if (!belongTogether(blocks[i], blocks[i + 1])) {
      ++i;
      continue;
    }
    if (!MergeBlockLines(blocks[i + 1], blocks[i])) return false;
    // The index stays put, so the grown block is tested against its next neighbour too.
    RemoveAt(blocks, i + 1);
  }
  return true;
}

}  // namespace qavlexo
