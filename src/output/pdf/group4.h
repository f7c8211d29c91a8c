#pragma once

#include <string>

#include "base/image_view.h"

namespace qavlexo {

// Codes an image of 0 (black) and 1 (white) in CCITT Group 4, up to and including the end-of-facsimile block.
std::string EncodeG4Image(ConstImageView image);

}  // namespace qavlexo
