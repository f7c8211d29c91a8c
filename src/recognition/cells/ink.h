// Questions about the ink of a black-and-white bitmap, in the bitmap's own coordinates. Ranges end one past their last
// pixel and are clipped: all that lies outside the bitmap is paper.
#pragma once

#include "base/image_view.h"

namespace qavlexo {

inline bool IsInk(ConstImageView bitmap, int x, int y) { return IsInside(bitmap, x, y) && At(bitmap, x, y) == kInk; }

int CountRowInk(ConstImageView bitmap, int y, int left, int right);
int CountColumnInk(ConstImageView bitmap, int x, int top, int bottom);
int CountInk(ConstImageView bitmap, const BoxRect& box);

bool IsRowBlank(ConstImageView bitmap, int y, int left, int right);
bool IsColumnBlank(ConstImageView bitmap, int x, int top, int bottom);

// The smallest box around the ink inside `box`; `box` itself when it holds none.
BoxRect InkBounds(ConstImageView bitmap, BoxRect box);

// Paints the part of the box that lies inside the bitmap.
void EraseInk(ImageView bitmap, const BoxRect& box);

}  // namespace qavlexo
