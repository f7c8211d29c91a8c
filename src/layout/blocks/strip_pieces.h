// Describes the non-zero parts of a map by rectangles: cuts it into strips, takes from each strip the pieces that are
// non-zero across its whole thickness, and joins the pieces of neighbouring strips. H routines serve horizontal strips,
// whose pieces are stacked; V routines serve vertical strips, whose pieces lie side by side.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "layout/layout_status.h"

namespace qavlexo {

constexpr int kMaxStripPieces = 10'000;

using StripPieces = BoundedList<BoxRect>;

// Which strips are searched: those of the full thickness, or also the thinner one that may be left at the end.
enum class StripEnds { kWholeOnly, kWholeAndLast };

// Append the pieces, at least as long as `thickness`, that are non-zero across the whole strip.
void FindStripPiecesH(ConstImageView map, int thickness, StripEnds ends, StripPieces& pieces);
void FindStripPiecesV(ConstImageView map, int thickness, StripEnds ends, StripPieces& pieces);
// As FindStripPiecesH over the whole strips, except that a strip whose pieces do not fit has the list merged as
// MergeStripPiecesH merges it, and the search goes on in the room that the merge frees, a few times at most. Close
// lines of ragged heavy type, whose words are parted by the blank space cleared between them, leave many pieces in
// every thin strip, and fill the list long before the foot of the page: the strips below would be lost, and their text
// with them.
void FindStripPiecesMergingH(ConstImageView map, int thickness, int unit, StripPieces& pieces);
// The strips that the top and the foot of the text in `box` cut through are non-zero at most over its rows, so those
// rows are searched as thinner strips of their own, within the box's columns.
void FindStripPiecesAtEnds(ConstImageView map, int thickness, const InclusiveBox& box, StripPieces& pieces);

// Join pieces whose ends line up. H keeps the columns that they share, V their union.
void MergeStripPiecesH(StripPieces& pieces, int unit);
void MergeStripPiecesV(StripPieces& pieces, int unit);

// Fuse neighbours where they overlap along the strips; what sticks out becomes a group of its own. The groups replace
// the pieces, and the work stops when it has used as many records as the list has slots.
LayoutStatus GroupStripPiecesH(StripPieces& pieces, int unit);
LayoutStatus GroupStripPiecesV(StripPieces& pieces, int unit);

// Joins groups at the same height that are at most `distance` apart, as long as what their union takes in besides the
// two holds no more than `mostZeroTakenIn` zero pixels of `map`, and zero over no more than half of it.
void MergeRowAlignedBlocks(StripPieces& groups, int distance, ConstImageView map, int mostZeroTakenIn);

}  // namespace qavlexo
