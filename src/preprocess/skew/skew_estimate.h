#pragma once

#include "base/image_view.h"

namespace qavlexo {

// Both return the skew of a grey image to the nearest step; 0 when none is found or the arena is exhausted. They work
// in the image and leave it spoilt. The second also looks at the columns, and believes no skew of 15 degrees or more.
int EstimateSkewFromRows(ImageView grey);
int EstimateSkewBothWays(ImageView grey);

}  // namespace qavlexo
