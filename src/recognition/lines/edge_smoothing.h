#pragma once

#include "base/image_view.h"

namespace qavlexo {

// Takes the single-pixel bumps, notches and holes and the spurs of up to three pixels off the outlines of large text,
// in place. Ink and paper are treated alike.
void SmoothGlyphEdges(ImageView bitmap, const BoxRect& box);

// Turns to paper every pixel of ink in the box that touches no other, not even at a corner.
void EraseLoneInkPixels(ImageView bitmap, const BoxRect& box);

}  // namespace qavlexo
