/*
 * Puts the found lines through a chain of passes that stops at the first failure. Blocks point at
 * the lines in the finder's state instead of copying them, so that state must outlive the blocks.
 */
#include "recognition/lines/hierarchy.h"

#include "recognition/lines/blocks.h"
#include "recognition/lines/line_merging.h"

namespace qavlexo {
namespace {

constexpr int kMaxBlockGap = 20;

// One block of the lines that lie like the first, and one of the others.
bool SortByOrientation(std::span<TextLine> lines, TextBlockList& blocks) {
  const auto liesFlat = [](const TextLine& line) { return Width(line) >= Height(line); };
  for (TextLine& line : lines) {
    // The first line matches itself and opens block 0; block 1 appears only once a line lies the
    // other way.
    const int index = liesFlat(line) == liesFlat(lines[0]) ? 0 : 1;
    if (!(index < blocks.count ? AppendLine(blocks[index], line) : Append(blocks, BlockOfLine(line)))) return false;
  }
  return true;
}

bool AreAdjoining(const TextBlock& earlier, const TextBlock& later) {
  if (HoldsRows(earlier) != HoldsRows(later)) return false;
  return HoldsRows(earlier) ? MiddlesOverlap(earlier, later) && earlier.top <= later.bottom + kMaxBlockGap
                            : ShareRows(earlier, later) && earlier.left <= later.right + kMaxBlockGap;
}

}  // namespace

bool BuildZoneHierarchy(ZoneState& zone, LineFinderState& found) {
  BoundedList<TextLine> lines{found.lines, found.lineCount};
  // The unused slots behind the found lines, so split-off parts never overwrite one.
  BoundedList<TextLine> spareLines{std::span(found.lines).subspan(found.lineCount)};
  CleanLines(lines);

  TextBlockList blocks{zone.blockList};
  // Splitting runs again at the end because merging can bring side-by-side columns into one block.
  const bool built = lines.count > 0 && SortByOrientation(Items(lines), blocks) &&
                     SplitWideBlocks(blocks, spareLines) && GroupLinesIntoBlocks(blocks, zone.verticalZone) &&
                     MergeNeighbourBlocks(blocks, 0, AreAdjoining) && SplitWideBlocks(blocks, spareLines);
  // A failed pass may leave blocks half arranged, so none are counted.
  zone.blockCount = built ? blocks.count : 0;
  return built;
}

}  // namespace qavlexo
