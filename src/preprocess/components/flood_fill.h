#pragma once

#include <cstring>
#include <span>

#include "base/work_arena.h"

namespace qavlexo {

struct FillSeed {
  int16_t x, y;
};

// A component's ink per row and per column of the image.
struct ComponentProfiles {
  std::span<int> rows;
  std::span<int> columns;
};

// A fill that has more seeds waiting drops the further ones, and the rest of its region is found as another.
constexpr int kMaxWaitingSeeds = 9'999;

// Paints the 8-connected ink around the seed with paper and returns its box. Adds to the profiles unless they are
// empty.
InclusiveBox FloodFillRegion(ImageView bilevel, FillSeed seed, std::span<FillSeed> seedRoom,
                             const ComponentProfiles& profiles);

// Erases one component after the other in reading order and hands its box to `visit`, until that answers false. False,
// with nothing erased, when the arena is exhausted.
template <class Visit>
[[nodiscard]] bool ConsumeComponents(ImageView bilevel, Visit visit, const ComponentProfiles& profiles = {}) {
  const ArenaMark mark;
  const auto seedRoom = AllocWorkArray<FillSeed>(kMaxWaitingSeeds);
  if (AnyMissing(seedRoom)) return false;
  for (int y = 0; y < bilevel.height; ++y) {
    const uint8_t* row = Row(bilevel, y).data();
    for (int x = 0; const void* ink = std::memchr(row + x, kInk, bilevel.width - x);) {
      x = static_cast<const uint8_t*>(ink) - row;
      if (!visit(FloodFillRegion(bilevel, {int16_t(x), int16_t(y)}, seedRoom, profiles))) return true;
    }
  }
  return true;
}

}  // namespace qavlexo
