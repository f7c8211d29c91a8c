#pragma once

#include <optional>

#include "barcode/pdf417/corners.h"
#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo::pdf417 {

// What lies between the corners as an upright grey rectangle, as wide as the top side and as high as the longer of the
// two bars, carved from `work`. Nothing when a corner is outside the image or the rectangle would be empty.
std::optional<ImageView> RectifySymbolImage(ConstImageView grey, const Corners& corners, WorkMemory& work);

}  // namespace qavlexo::pdf417
