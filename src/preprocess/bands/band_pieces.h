// Cuts a band into pieces about as long as it is thick, between the characters where it can.
#pragma once

#include "preprocess/bands/band_limits.h"

namespace qavlexo {

// Thinner bands are not thresholded.
constexpr int kThinnestTextBand = 10;

// All pieces of a horizontal band but its last are at least a third of its thickness long.
constexpr int MostBandPieces(int length) { return length / (kThinnestTextBand / 3) + 1; }

// Both read what MeasureHorizontalBand or MeasureVerticalBand left in `work`, and return a part of work.pieces whose
// positions count from the band's start. The vertical pieces are listed from the bottom up; there are none for a band
// with too little in it or with more than kMaxTextBands pieces.
std::span<BandRange> SplitIntoBandsH(const BandWork& work, int length, int thickness);
std::span<BandRange> SplitIntoBandsV(const BandWork& work, int length, int thickness);

}  // namespace qavlexo
