#pragma once

#include "base/image_view.h"

namespace qavlexo {

// Takes the single-pixel bumps, notches and holes and the spurs of up to three pixels off the outlines of large text,
// in place. Ink and paper are treated alike.
void SmoothGlyphEdges(ImageView bitmap, const BoxRect& box);

constexpr int kMostSpeckSide = 4;

// Turns to paper every part of the ink in the box that fits within `side` pixels either way (at most kMostSpeckSide),
// parts that touch at a corner counting as one.
void EraseSpecks(ImageView bitmap, const BoxRect& box, int side);

}  // namespace qavlexo
