#pragma once

#include "base/image_view.h"
#include "page/page_layout.h"

namespace qavlexo {

// Widens every picture of the layout over the rows and columns beside it that are mostly darker than the paper of
// `grey`, the page it was found on, as long as they meet no zone.
void ExtendPicturesOverTint(ConstImageView grey, PageLayout& layout);

}  // namespace qavlexo
