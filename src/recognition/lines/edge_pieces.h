// Pieces of the neighbouring lines at the edges of a line's image.
#pragma once

#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo {

// Heavy type set close bleeds across the rows between its lines, so the image of a line, cut from the page at those
// rows, takes in the feet of the line above and the heads of the line below, while the line's own accents reach as
// high: no row of the margin is blank across the line, and the line finder's margin rule keeps them all. Each of them
// then joins the letter below or above it, or is read as an apostrophe, an accent or a full stop.
//
// Paints paper over the pieces of ink that an edge (the top or the bottom row of `bitmap`) cuts through and that end
// within `marginRows` of it, when there are enough of them along the edge to be a line's letters rather than the few
// dots and accents of the line's own that stand highest, and when the other edge cuts through pieces as well (an image
// cut tight around its own line has a whole row of its accents or commas at one edge, but not at both) or the box of
// the line beyond the edge reaches into the image. A piece that goes on past the margin may be a letter of the line's
// own, and stays. `scratch` is only lent.
struct NeighbourReach {
  bool fromAbove;  // the box of the line above reaches into the image's top rows
  bool fromBelow;  // that of the line below into its bottom rows
};

void ClearNeighbourPiecesAtEdges(ImageView bitmap, int marginRows, NeighbourReach reach, WorkMemory scratch);

}  // namespace qavlexo
