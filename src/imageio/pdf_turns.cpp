// Turning a decoded page in its own buffer, since the work memory of a large page holds no second copy of it.
#include "imageio/pdf_turns.h"

#include <algorithm>
#include <array>

#include "base/block_pool.h"

namespace qavlexo {
namespace {

// Where the pixel at `index` of a `width` by `height` image goes, turned clockwise.
size_t TurnedIndex(size_t index, size_t width, size_t height, int quarterTurns) {
  const size_t x = index % width, y = index / width;
  switch (quarterTurns) {
    case 1:
      return x * height + (height - 1 - y);
    case 2:
      return width * height - 1 - index;
    default:
      return (width - 1 - x) * height + y;
  }
}

}  // namespace

bool TurnPageInPlace(uint8_t* pixels, int width, int height, int channels, int quarterTurns) {
  quarterTurns = ((quarterTurns % 4) + 4) % 4;
  if (quarterTurns == 0) return true;
  const size_t count = size_t(width) * height;
  if (quarterTurns == 2) {
    for (size_t low = 0, high = count - 1; low < high; ++low, --high) {
      std::swap_ranges(pixels + low * channels, pixels + (low + 1) * channels, pixels + high * channels);
    }
    return true;
  }
  // Each cycle of the turn is followed once; the bits mark the pixels already in place.
  PoolArray<uint8_t> placed = AllocPoolArray<uint8_t>(count / 8 + 1);
  if (!placed) return false;
  std::fill_n(placed.get(), count / 8 + 1, uint8_t{0});
  const auto isPlaced = [&](size_t i) { return (placed.get()[i / 8] >> (i % 8) & 1) != 0; };
  const auto place = [&](size_t i) { placed.get()[i / 8] |= uint8_t(1 << (i % 8)); };
  std::array<uint8_t, 3> carried{}, held{};
  for (size_t start = 0; start < count; ++start) {
    if (isPlaced(start)) continue;
    std::copy_n(pixels + start * channels, channels, carried.begin());
    size_t at = start;
    do {
      const size_t to = TurnedIndex(at, size_t(width), size_t(height), quarterTurns);
      std::copy_n(pixels + to * channels, channels, held.begin());
      std::copy_n(carried.begin(), channels, pixels + to * channels);
      carried = held;
      place(to);
      at = to;
    } while (at != start);
  }
  return true;
}

}  // namespace qavlexo
