// What the projection of a block gets wrong: large initials, lines held together by a tall object, lines found twice or
// in slices, and marks that no line took. After each routine a line's group is its position in the list.
#pragma once

#include "layout/lines/segmentation.h"

namespace qavlexo {

// Erases the large initials at the top left of the blocks from the image and appends them to `drops`, with the index of
// their block as block index.
void SplitOffDropCaps(const InkText& text, std::span<const LayoutBlock> blocks, LineList& drops);

// Once the blocks have their zone numbers: appends the initials of those that have one.
void AppendDropCaps(std::span<const LayoutRegion> drops, std::span<const LayoutBlock> blocks, LineList& lines);

// A line that is far too tall becomes the tall component in it, and what lies to either side is cut into lines anew.
// A wide line without one that runs several typed lines together is cut between them, as is one whose tall component
// is a blot among its words, which is cut across the blot.
void SplitTallLinesAtComponents(const InkText& text, LineList& lines);

// Merges lines of a block of which one lies almost wholly in the other.
void MergeBlockLines(LineList& lines);

// Joins the components that meet no line into rows; a row beside a line lengthens it, and one that lies in a block
// with lines is appended.
LayoutStatus GroupLeftoverComponents(const InkText& text, std::span<const LayoutBlock> blocks, LineList& lines);

// Joins each line from `first` on to the line whose row it continues, once the marks between them are taken in.
void JoinLinesOfOneRow(int first, int textHeight, LineList& lines);

// Joins the thin slices into which a line has fallen. `lineGap` is the usual gap between lines.
LayoutStatus MergeThinLinesInBlocks(int lineGap, LineList& lines);

// The routines above append what they find. This moves every line to its place among those of its block.
void MoveLinesIntoPlace(LineList& lines);

}  // namespace qavlexo
