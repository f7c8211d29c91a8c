#pragma once

#include "base/image_view.h"

namespace qavlexo {

// Both work in place and leave the outermost rows and columns as they are. False, with the image unchanged, when the
// arena is exhausted.
[[nodiscard]] bool MeanFilter3x3(ImageView image);
[[nodiscard]] bool SobelMagnitude(ImageView image);

[[nodiscard]] inline bool ReplaceByGradient(ImageView image) { return MeanFilter3x3(image) && SobelMagnitude(image); }

// Overwrites the three outermost rows and columns, which the filters above spoil, with the fourth.
void ReplicateBorder(ImageView image);

// Ink where the grey is at most the threshold. The two images have one size and may be the same.
void MarkDarkAsInk(ConstImageView grey, int threshold, ImageView bilevel);

// Ink where the gradient is at least the threshold; the same holds for the images.
void MarkSteepAsInk(ConstImageView gradient, int threshold, ImageView bilevel);

int CountInkPixels(ConstImageView bilevel);

}  // namespace qavlexo
