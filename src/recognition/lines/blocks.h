// What the passes that arrange lines in blocks share. Each fails when a block or the list of blocks has no room left.
#pragma once

#include "base/bounded_list.h"
#include "recognition/cells/text_block.h"

namespace qavlexo {

using TextBlockList = BoundedList<TextBlock>;
using TextBlockSlots = std::array<TextBlock, kMaxBlocksPerZone>;

constexpr bool IsWiderThanTall(const BoxRect& box) { return Width(box) > Height(box); }
constexpr bool ShareColumns(const BoxRect& a, const BoxRect& b) { return a.left < b.right && b.left < a.right; }
constexpr bool ShareRows(const BoxRect& a, const BoxRect& b) { return a.top < b.bottom && b.top < a.bottom; }

// Each starts left of the other's middle, or each ends right of it.
constexpr bool MiddlesOverlap(const BoxRect& a, const BoxRect& b) {
  return (a.left < CentreX(b) && b.left < CentreX(a)) || (a.right > CentreX(b) && b.right > CentreX(a));
}

inline bool HoldsRows(const TextBlock& block) { return IsWiderThanTall(*block.lines[0]); }
inline TextBlock BlockOfLine(TextLine& line) { return {BoxOf(line), {&line}, 1}; }

// The block's box grows with each.
[[nodiscard]] bool InsertLine(TextBlock& block, int index, TextLine& line);
[[nodiscard]] inline bool AppendLine(TextBlock& block, TextLine& line) {
  return InsertLine(block, block.lineCount, line);
}
[[nodiscard]] bool InsertLineInReadingOrder(TextBlock& block, TextLine& line, bool vertical);

// Merges each block from `first` on with the blocks after it for as long as they belong together.
[[nodiscard]] bool MergeNeighbourBlocks(TextBlockList& blocks, int first,
                                        bool (*belongTogether)(const TextBlock& earlier, const TextBlock& later));

// Takes side-by-side columns of horizontal lines apart. A line that runs across two of them is split, its right part
// going into the next of `spareLines`.
[[nodiscard]] bool SplitWideBlocks(TextBlockList& blocks, BoundedList<TextLine>& spareLines);

// Takes the lines that lie far from one another apart.
[[nodiscard]] bool GroupLinesIntoBlocks(TextBlockList& blocks, bool vertical);

}  // namespace qavlexo
