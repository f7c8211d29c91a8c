/*
 * Regroups the lines of each block so that those with small gaps between them share a block and
 * the others start new ones. Each old block is handled by itself: its first line opens a block,
 * and every further line either joins one made from the same source or is inserted as a new block
 * in reading order. Rows join only blocks of rows, and columns only blocks of columns. In vertical
 * text a piece that continues a column is merged into that column's line instead of becoming
 * another line. The new list replaces the old one only when all blocks have been regrouped.
 */
#include <cstdlib>

#include "recognition/lines/blocks.h"
#include "recognition/lines/row_lines.h"

namespace qavlexo {
namespace {

// The old blocks and those made from them together. A line's image that falls into more is not text.
constexpr int kMaxBlocksWhileGrouping = 7;

const TextLine& FirstLine(const TextBlock& block) { return *Lines(block).front(); }
const TextLine& LastLine(const TextBlock& block) { return *Lines(block).back(); }

// At thickness 20 the gap must stay below 15, or below 20 when crowded; at 40 the caps apply, 25
// and 30. The thinner of the two lines decides.
bool IsLineGap(int gap, int oneThickness, int otherThickness, bool crowded = false) {
  const int thickness = std::min(oneThickness, otherThickness);
  return gap < (crowded ? std::min(thickness, 30) : std::min(3 * thickness / 4, 25));
}

bool LiesBelow(const BoxRect& box, const BoxRect& other) { return box.top >= other.bottom; }

bool TakesRow(const TextBlock& block, const TextLine& row, bool crowded) {
  if (ShareRows(block, row)) return true;
  if (!LiesBelow(block, row)) return IsLineGap(row.top - block.bottom, Height(FirstLine(block)), Height(row));
  return MiddlesOverlap(block, row) && IsLineGap(block.top - row.bottom, Height(LastLine(block)), Height(row), crowded);
}

// Columns run from right to left, so a column on the left is measured against the block's last
// line and one on the right against its first.
bool TakesColumn(const TextBlock& block, const TextLine& column) {
  if (ShareColumns(block, column)) return true;
  if (block.left >= column.right) return IsLineGap(block.left - column.right, Width(LastLine(block)), Width(column));
  return IsLineGap(column.left - block.right, Width(FirstLine(block)), Width(column));
}

TextBlock* FindBlockFor(std::span<TextBlock> blocks, const TextLine& line, bool crowded) {
  const bool isRow = IsWiderThanTall(line);
  const auto taker = std::ranges::find_if(blocks, [&](const TextBlock& block) {
    return HoldsRows(block) == isRow && (isRow ? TakesRow(block, line, crowded) : TakesColumn(block, line));
  });
  if (taker == blocks.end()) return nullptr;
  if (!isRow || !LiesBelow(*taker, line)) return &*taker;
  // When the row lies above its taker, a later block that starts above the row's bottom is
  // preferred.
  const auto nearer = std::find_if(taker + 1, blocks.end(), [&](const TextBlock& b) { return b.top < line.bottom; });
  return &*(nearer != blocks.end() ? nearer : taker);
}

// For a piece 40 wide, the column may be 31 to 49 wide, and its centre must fall inside the piece.
bool IsSameColumn(const TextLine& column, const TextLine& piece) {
  return piece.left < CentreX(column) && CentreX(column) < piece.right &&
         std::abs(Width(column) - Width(piece)) < Width(piece) / 4;
}

bool MergeLineIntoBlockLine(TextBlock& block, TextLine& line, bool vertical) {
  for (int i = block.lineCount - 1; vertical && i >= 0; --i) {
    TextLine& column = *block.lines[i];
    if (!IsSameColumn(column, line)) continue;
    AppendGroups(column, Groups(line));
    GrowToCover(column, line);
    // No line is inserted on this path, so the block's box has to be grown here; InsertLine does
    // it otherwise.
    GrowToCover(block, line);
    return true;
  }
  return InsertLineInReadingOrder(block, line, vertical);
}

// Rows are read from the top, columns from the right.
bool IsReadAfter(const TextBlock& block, const TextLine& line) {
  const TextLine& first = FirstLine(block);
  return IsWiderThanTall(line) ? first.top > line.bottom : first.right < line.left;
}

bool IsCrowded(const TextBlockList& blocks, int index) {
  const TextLine& line = FirstLine(blocks[index]);
  return (index + 1 < blocks.count && line.top < blocks[index + 1].bottom) ||
         (index > 0 && ShareRows(line, blocks[index - 1]));
}

bool AppendGroupedLines(const TextBlock& source, bool crowded, bool vertical, TextBlockList& blocks) {
  const int first = blocks.count;
  if (!Append(blocks, BlockOfLine(*source.lines[0]))) return false;
  for (TextLine* line : Lines(source).subspan(1)) {
    // The search begins at `first`, so lines of different old blocks are not joined.
    if (TextBlock* block = FindBlockFor(Items(blocks).subspan(first), *line, crowded)) {
      if (!MergeLineIntoBlockLine(*block, *line, vertical)) return false;
      continue;
    }
    int place = blocks.count;
    while (place > first && IsReadAfter(blocks[place - 1], *line)) --place;
    if (!InsertAt(blocks, place, BlockOfLine(*line))) return false;
  }
  return true;
}

}  // namespace

bool GroupLinesIntoBlocks(TextBlockList& blocks, bool vertical) {
  TextBlockSlots slots;
  // Each old block makes at least one new one, so three old blocks leave four slots and can
  // succeed, while four leave three and must fail. The floor of 0 keeps the span's length from
  // going negative.
  TextBlockList result{std::span(slots).first(std::max(0, kMaxBlocksWhileGrouping - blocks.count))};
  for (int i = 0; i < blocks.count; ++i) {
    if (!AppendGroupedLines(blocks[i], IsCrowded(blocks, i), vertical, result)) return false;
  }
  blocks.count = std::ranges::copy(result, blocks.begin()).out - blocks.begin();
  return true;
}

}  // namespace qavlexo
