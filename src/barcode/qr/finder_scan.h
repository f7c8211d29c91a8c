#pragma once

#include <optional>

#include "barcode/geometry.h"

namespace qavlexo::qr {

// The three places where most columns cross the middle of a 1:1:3:1:1 pattern that the rows show too.
std::optional<std::array<PixelPoint, 3>> FindFinderCentres(ImageView binary);

}  // namespace qavlexo::qr
