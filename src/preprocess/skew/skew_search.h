#pragma once

#include <optional>
#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"

namespace qavlexo {

// The skew, in steps, at which the ink of a bilevel block gathers most sharply in rows. Nothing when no skew stands out
// or the arena cannot give two bytes per pixel.
std::optional<int> SearchSkewByRows(ConstImageView block);

// Whether the first run of positive scores has one clear peak.
bool MeasureProfilePeaks(std::span<const uint32_t> scores);

// The skew of one block, in steps, and how much of the page's text stands behind it: the ink of its edges.
struct BlockSkew {
  int skew;
  int ink;
};

// Narrows the skews of a page's blocks to those that agree within a degree. Of just two, a single 0 is left when they
// are more than five degrees apart; when they disagree by less, the block with at least twice the other's ink decides,
// and otherwise both stay. Of more, the one that disagrees
// most with the others goes first, each weighed by its ink where the body of the page clearly outweighs the rest.
void RejectOutlierAngles(BoundedList<BlockSkew>& skews);

}  // namespace qavlexo
