#pragma once

#include "base/image_view.h"

namespace qavlexo {

enum class RotationSampling { kNearest, kInterpolated };

// Both undo a skew of at most kMaxSkewSteps either way, in place and about the image's centre, and fill the corners
// with white. False, with the image unchanged, when the arena is exhausted.
[[nodiscard]] bool RotateGreyImage(ImageView image, int skew, RotationSampling sampling);
[[nodiscard]] bool RotateColourImage(const PageImage& image, int skew);

}  // namespace qavlexo
