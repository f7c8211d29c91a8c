// The blank space of a page, as rectangles.
#pragma once

#include "layout/blocks/scales.h"
#include "layout/blocks/strip_pieces.h"

namespace qavlexo {

struct BlankSpace {
  StripPieces gutters;  // found in horizontal strips, so they run down the page
  StripPieces bands;    // found in vertical strips
};

// Overwrites `workMap`. The lists are taken from the arena and stay there.
LayoutStatus FindBlankSpace(ConstImageView image, const BlockScales& scales, ImageView workMap, BlankSpace& blank);

// 255 on the blank space and 0 elsewhere.
void PaintPiecesIntoMap(ImageView map, const BlankSpace& blank);

// 255 on what the blank space leaves of the candidates and 0 elsewhere.
void PaintBlocksMinusPieces(ImageView map, std::span<const InclusiveBox> candidates, const BlankSpace& blank,
                            int charHeight);

}  // namespace qavlexo
