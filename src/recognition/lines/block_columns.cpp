/*
 * Takes apart blocks of rows that hold several columns side by side, and rebuilds the block list
 * in reading order. Where exactly one line runs across the space between two columns, it is first
 * cut in two at a gap between its groups. The lines are then dealt out to columns one by one,
 * columns that overlap are merged, and neighbours out of order are swapped. Blocks hold pointers
 * to their lines, so the cut-off part lives in the caller's spare lines, which must outlast the
 * blocks.
 */
#include <cstdlib>
#include <optional>

#include "recognition/lines/blocks.h"
#include "recognition/lines/row_lines.h"

namespace qavlexo {
namespace {

// The space between two columns, and the lines that run across it.
struct Gutter {
  int left;
  int right;
  int crossingCount = 0;
  int crossingLine = 0;
};

// The first two successive lines that lie side by side give the initial gutter, and the other
// lines then narrow it. With a gutter from 100 to 140 and a margin of 40, a line from 10 to 110
// moves the left edge to 110, while one from 10 to 300 counts as crossing. The edges may pass each
// other, which the caller treats as no gutter.
std::optional<Gutter> FindGutter(const TextBlock& block) {
  const auto lines = Lines(block);
  const auto pair = std::ranges::adjacent_find(lines, [](TextLine* a, TextLine* b) { return b->left > a->right; });
  if (pair == lines.end()) return std::nullopt;
  Gutter gutter{pair[0]->right, pair[1]->left};
  const int margin = 2 * Height(*lines[0]);
  for (int i = 0; i < block.lineCount; ++i) {
    const TextLine& line = *lines[i];
    const bool startsLeft = line.left < gutter.left - margin;
    const bool endsRight = line.right > gutter.right + margin;
    if (startsLeft && endsRight) {
      ++gutter.crossingCount;
      gutter.crossingLine = i;
    } else if (startsLeft) {
      gutter.left = std::max<int>(gutter.left, line.right);
    } else if (endsRight) {
      gutter.right = std::min<int>(gutter.right, line.left);
    }
  }
  return gutter;
}

// The first group of the line's right part.
std::optional<int> FindBreakInGutter(const TextLine& line, const Gutter& gutter) {
  // Index 0 means no gap was found, since a break needs a group before it.
  int best = 0;
  int widest = 0;
  for (int i = 1; i < line.groupCount; ++i) {
    const int gapLeft = line.groups[i - 1]->right;
    const int gapRight = line.groups[i]->left;
    if (gapRight > gutter.left && gapLeft < gutter.right && gapRight - gapLeft > widest) {
      widest = gapRight - gapLeft;
      best = i;
    }
  }
  const bool startsColumn = std::abs(line.groups[best]->left - gutter.right) <= Height(line) / 4;
  return best > 0 && widest >= 3 * Height(line) / 8 && startsColumn ? std::optional(best) : std::nullopt;
}

// True also when nothing was cut, even for lack of a spare line; false only when the block has no
// room for the right part.
bool SplitBlockIntoColumns(TextBlock& block, BoundedList<TextLine>& spareLines) {
  const std::optional<Gutter> gutter = FindGutter(block);
  if (!gutter || gutter->crossingCount != 1 || gutter->left >= gutter->right) return true;
  TextLine& line = *block.lines[gutter->crossingLine];
  const std::optional<int> firstRight = FindBreakInGutter(line, *gutter);
  if (!firstRight || !Append(spareLines, {})) return true;

  TextLine& rightPart = Items(spareLines).back();
  // The right groups must be copied before groupCount shrinks, because Groups then no longer
  // reaches them.
  AppendGroups(rightPart, Groups(line).subspan(*firstRight));
  line.groupCount = *firstRight;
  FitLineToGroups(line);
  FitLineToGroups(rightPart);
  return InsertLine(block, gutter->crossingLine + 1, rightPart);
}

TextBlock* FindBlockOver(std::span<TextBlock> blocks, const TextLine& line) {
  for (TextBlock& block : blocks) {
    // A column above the line qualifies at any distance; one below it must start less than 40
    // under the line's bottom.
    if (ShareColumns(block, line) && block.top - line.bottom < 40) return &block;
  }
  return nullptr;
}

bool IsScrapBesideBlock(std::span<const TextBlock> blocks, const TextLine& line, const TextBlock& source) {
  return Height(line) <= 40 && Width(line) <= Width(source) / 4 &&
         std::ranges::any_of(blocks, [&](const TextBlock& block) {
           return block.right < line.left && line.left - block.right <= 60 && ShareRows(block, line);
         });
}

// The column that takes line `index` of `source`, or null when the line starts one.
TextBlock* FindColumnFor(std::span<TextBlock> columns, const TextBlock& source, int index) {
  const TextLine& line = *source.lines[index];
  if (TextBlock* column = FindBlockOver(columns, line)) return column;
  if (IsScrapBesideBlock(columns, line, source)) return &columns.back();
  // A line over no column yet may still belong to one: if a later line lies under it, give or take
  // half its height, and already fits a column, both go there.
  const BoxRect reach = MakeBoxRect(line.left - Height(line) / 2, line.right + Height(line) / 2, line.top, line.bottom);
  for (const TextLine* later : Lines(source).subspan(index + 1)) {
    if (!ShareColumns(*later, reach)) continue;
    if (TextBlock* column = FindBlockOver(columns, *later)) return column;
  }
  return nullptr;
}

// Appends the columns that the lines of `source` make.
bool RegroupBlockLines(const TextBlock& source, TextBlockList& blocks) {
  const int first = blocks.count;
  if (!Append(blocks, BlockOfLine(*source.lines[0]))) return false;
  for (int i = 1; i < source.lineCount; ++i) {
    TextLine& line = *source.lines[i];
    if (TextBlock* column = FindColumnFor(Items(blocks).subspan(first), source, i)) {
      if (!AppendLine(*column, line)) return false;
      continue;
    }
    // A new column goes before the first one that lies wholly to its right and has its middle
    // above the line's bottom, otherwise at the end.
    int place = first;
    while (place < blocks.count && !(blocks[place].left > line.right && CentreY(blocks[place]) < line.bottom)) ++place;
    if (!InsertAt(blocks, place, BlockOfLine(line))) return false;
  }
  return true;
}

bool IsReadEarlier(const TextBlock& block, const TextBlock& other) {
  const bool columnToTheLeft = block.right < other.left && other.top < block.bottom + Height(*block.lines[0]);
  return columnToTheLeft || (ShareColumns(block, other) && block.bottom < other.top);
}

bool AppendColumns(TextBlock& block, BoundedList<TextLine>& spareLines, TextBlockList& blocks) {
  const int first = blocks.count;
  // A gutter needs two lines side by side and a third to cross it.
  if (block.lineCount > 2 && !SplitBlockIntoColumns(block, spareLines)) return false;
  if (!RegroupBlockLines(block, blocks)) return false;
  if (!MergeNeighbourBlocks(blocks, first, [](const TextBlock& a, const TextBlock& b) { return Overlap(a, b); })) {
    return false;
  }
  // In this single pass a block can move back several places but forward by only one.
  for (int i = first; i + 1 < blocks.count; ++i) {
    if (IsReadEarlier(blocks[i + 1], blocks[i])) std::swap(blocks[i], blocks[i + 1]);
  }
  return true;
}

}  // namespace

// On false the list itself is unchanged, though a line may already have been cut.
bool SplitWideBlocks(TextBlockList& blocks, BoundedList<TextLine>& spareLines) {
  TextBlockSlots slots;
  TextBlockList result{slots};
  for (TextBlock& block : blocks) {
    const bool mayHoldColumns = block.lineCount >= 2 && HoldsRows(block);
    if (!(mayHoldColumns ? AppendColumns(block, spareLines, result) : Append(result, block))) return false;
  }
  blocks.count = std::ranges::copy(result, blocks.begin()).out - blocks.begin();
  return true;
}

}  // namespace qavlexo
