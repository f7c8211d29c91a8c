// The black-and-white images that all symbologies are read from.
#pragma once

#include <span>

#include "base/image_view.h"

namespace qavlexo {

// The level that separates dark from light best, by the variance between the two classes; 0 for a single level.
int ComputeGlobalThreshold(ConstImageView grey);

// kInk up to the global threshold, kPaper above it. The two images have one size and may be the same.
void BinariseImage(ConstImageView grey, ImageView binary);
void BinariseAtThreshold(ConstImageView grey, ImageView binary, int threshold);

// kInk where a pixel is darker by a tenth than the mean of the square around it, whose side is a quarter of the
// image's smaller one: a threshold that follows shadow and glare across a symbol.
void BinariseAgainstNeighbourhood(ConstImageView grey, ImageView binary);

// A pixel of `oldValue` whose four neighbours have `newValue` takes theirs. The outermost pixels stay.
void RemoveIsolatedPixels(ImageView binary, uint8_t oldValue, uint8_t newValue);

// The lengths of the runs of equal pixels from column `x` on, the last of them cut at the row's end. Returns how many
// there were, up to the size of `runs`.
int SampleRowRuns(std::span<const uint8_t> row, int x, std::span<int> runs);

}  // namespace qavlexo
