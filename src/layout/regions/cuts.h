// The steps that cut up an area holding more than one block. Each paints a gap into the map as separator and frees
// what should become other blocks, so that the grouping floods it again. All answer whether they cut.
#pragma once

#include "layout/regions/block_stats.h"

namespace qavlexo::segmentation {

// These two free the whole area when they cut.

// Fills the notches that blank bands left in the sides of a ragged area, then cuts where its outline steps. Leaves the
// area's outlines in `outlines`.
bool CutRegionAtOutlineNotches(const SegmentedPage& page, const InclusiveBox& box, const Outlines& outlines);

// Cuts a ragged area at the first gap on each side of its largest member.
bool CutRegionAtEdgeGaps(const SegmentedPage& page, const BlockStats& block);

// The others keep a part of the area and shrink the box to it, which may leave it empty.

// Keeps a tall non-text band and frees the lines above or below it.
bool SplitTallBandFromRegion(const SegmentedPage& page, BlockStats& block);

// Frees the text lines of a clean area and keeps the first stretch between them that may hold its largest member. The
// scratch array has an entry for each row of the page.
enum class RowRole : uint8_t { kOther, kSparse, kLine, kCut };
bool SeparateRegionLineBands(const SegmentedPage& page, BlockStats& block, std::span<RowRole> rowScratch);

// Frees the strips of text on the four sides of the largest member of a clean area.
bool CutStripsAroundLargestRegion(const SegmentedPage& page, BlockStats& block);

// Frees the text that flows along the left or right of the largest member, following its steps. The area is ragged
// afterwards.
bool CutRegionAtIndentSteps(const SegmentedPage& page, BlockStats& block);

// The same for a ragged area, over the rows that reach the side of its box.
bool CutRegionAtIndentStepsByProfile(const SegmentedPage& page, BlockStats& block,
                                     std::span<const Interval> rowOutline);

// What no cut may go through.
constexpr bool StopsCut(uint8_t label) { return label == InkLabel::kText || label == InkLabel::kHorizontalRule; }

inline auto IsClearColumn(ConstImageView labels, Interval rows) {
  return [=](int x) {
    return SkipWhile(rows.first, rows.last, 1, [&](int y) { return !StopsCut(At(labels, x, y)); }) > rows.last;
  };
}

inline auto IsUncoveredRow(const BlockStats& block) {
  return [coverage = block.coverage](int y) { return coverage[y] == 0; };
}

// The columns between the largest member and the left (step -1) or right side of the box.
constexpr int RoomBeside(const BlockStats& block, int step) {
  return Ahead(FarEnd(ColumnsOf(block.members.largest), step), FarEnd(ColumnsOf(block.box), step), step);
}

}  // namespace qavlexo::segmentation
