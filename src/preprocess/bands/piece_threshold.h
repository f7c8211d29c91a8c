#pragma once

#include "preprocess/bands/band_statistics.h"

namespace qavlexo {

// Otsu's threshold, moved to a valley of the histogram; 0 when no level parts the pixels.
int ComputeBandOtsuThreshold(const GreyTexture& texture);

// Shrinks a piece of a band to its ink, with a margin of one pixel, and binarises that where it stands if it looks like
// text. A tall piece with a clear row across its middle is handled as two. With `inkSpread` the threshold is lowered
// halfway to the ink's own grey, for letters whose ink ran into their counters. A piece with no pixel darker than
// `inkBelow` holds no ink and stays paper.
void TrimRegionToInk(ImageView region, BoxRect piece, bool inkSpread = false, int inkBelow = 256);

}  // namespace qavlexo
