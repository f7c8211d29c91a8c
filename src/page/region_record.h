#pragma once

#include <cstdint>

#include "base/box.h"

namespace qavlexo {

constexpr int kMaxRegionRecords = 10'000;

// A component, region, block, line or rule of layout analysis. What `kind` and the five values after it mean depends on
// the list; the code that writes a list names them.
struct RegionRecord : InclusiveBox {
  int32_t pixelCount;
  int32_t link;
  int16_t kind;
  int16_t spare;
  int16_t fill;
  int16_t charHeight;
  int16_t meanHeight;
  int16_t members;
};

}  // namespace qavlexo
