// Cuts one line of the layout out of the grey page, as dark text on a light ground in a size fit for recognition.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "base/image_view.h"
#include "base/memory.h"
#include "page/page_layout.h"

namespace qavlexo {

struct LineImage {
  ImageView grey;
  int scale;    // 1 to 8: reduced by this factor; or kScaleDoubled
  int originX;  // of the image's top left corner on the page
  int originY;
  std::array<BoxRect, kMaxPiecesPerLine> boxes;  // the line's pieces, in the image
  int boxCount;
  bool inverted;  // the page shows light text on a dark ground

  // Of the zone that the line belongs to; left to the caller.
  int zoneTextHeight;
  bool vertical;
  bool tableCell;
  // Whether the box of another of the zone's lines reaches into the image's top rows, or into its bottom rows.
  bool reachedFromAbove;
  bool reachedFromBelow;
};

// Takes the image off the front of `work`, leaving at least a megabyte for its recognition. Empty for pieces that are
// not one line inside the page, and for a line that is too small, too large or without contrast. The contrast of a dark
// line may be stretched in `page` itself.
[[nodiscard]] std::optional<LineImage> ExtractLineImage(std::span<const LayoutBox> pieces, ImageView page,
                                                        WorkMemory& work);

}  // namespace qavlexo
