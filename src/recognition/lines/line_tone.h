// The contrast and the polarity of a box of the grey page. The box must lie inside the page.
#pragma once

#include "base/image_view.h"

namespace qavlexo {

// Whether the box, at least 4 pixels each way, can be read. A dim one has its grey levels stretched in the page.
[[nodiscard]] bool EnsureBoxContrast(ImageView page, const BoxRect& box);

// Whether the box looks like light text on a dark ground.
bool IsBoxTextInverted(ConstImageView page, const BoxRect& box);

}  // namespace qavlexo
