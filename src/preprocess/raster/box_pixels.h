// Images seen through inclusive boxes.
#pragma once

#include "base/image_view.h"
#include "base/work_arena.h"

namespace qavlexo {

constexpr InclusiveBox WholeImageBox(ConstImageView image) {
  return MakeInclusiveBox(0, image.width - 1, 0, image.height - 1);
}

template <class Pixel>
constexpr BasicImageView<Pixel> PixelsInBox(BasicImageView<Pixel> image, const InclusiveBox& box) {
  // The crop's right and bottom edges are exclusive, hence the added ones: columns 3 to 7 become 3
  // to 8, five pixels wide.
  return Crop(image, MakeBoxRect(box.left, box.right + 1, box.top, box.bottom + 1));
}

constexpr int ExtentArea(const InclusiveBox& box) { return SpanX(box) * SpanY(box); }

// Not clipped to any image: a left edge of 2 with a margin of 5 becomes -3, so clip before
// cropping.
constexpr InclusiveBox WithMargin(const InclusiveBox& box, int pixels) {
  return MakeInclusiveBox(box.left - pixels, box.right + pixels, box.top - pixels, box.bottom + pixels);
}

inline void ClearBox(ImageView image, const InclusiveBox& box) {
  if (!IsEmpty(box)) FillImage(PixelsInBox(image, box), kPaper);
}

// `pixels` is null when the arena is exhausted.
[[nodiscard]] inline ImageView AllocWorkCopy(ConstImageView image) {
  // No ArenaMark is set here, so the copy outlives this call and is released by the caller's mark.
  const ImageView copy = AllocWorkImage(image.width, image.height);
  if (copy.pixels) CopyImage(copy, image);
  return copy;
}

}  // namespace qavlexo
