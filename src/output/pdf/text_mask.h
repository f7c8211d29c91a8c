// The sharp layer of a layered page: the strokes of its recognised text.
#pragma once

#include <optional>

#include "base/image_view.h"
#include "page/page_document.h"

namespace qavlexo {

// The grey level, 1 to 254, that best parts the pixels in two. Empty when more than half of them are dark.
std::optional<int> OtsuBoxThreshold(ConstImageView grey);

// Sets `mask`, which has the page's size, to 1 on the ink of each line of dark text and to 0 elsewhere. Each line has
// a threshold of its own. False when the block pool has no room.
[[nodiscard]] bool BuildTextMask(const PageDocument& document, const PageImage& image, ImageView mask);

}  // namespace qavlexo
