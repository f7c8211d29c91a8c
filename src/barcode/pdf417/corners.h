#pragma once

#include "barcode/geometry.h"

namespace qavlexo::pdf417 {

// The ends of the left edges of the start and stop patterns. Between them lie the start pattern, the row indicators
// and the data, but not the stop pattern.
struct Corners {
  PixelPoint startTop, stopTop, stopBottom, startBottom;
};

}  // namespace qavlexo::pdf417
