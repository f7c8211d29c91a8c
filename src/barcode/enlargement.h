// Images made larger for readers that need more pixels to a module than a photograph gives.
#pragma once

#include "base/image_view.h"

namespace qavlexo {

// Twice the width and height of `source`, by the cubic that passes through its pixels, each way in turn. `rows` is
// scratch of twice the width by the height of `source`.
void EnlargeTwice(ConstImageView source, ImageView rows, ImageView target);

}  // namespace qavlexo
