#pragma once

#include <cstdint>

namespace qavlexo {

// Turns packed pixels of 1 or 3 channels clockwise by quarter turns; the turned image is `height` pixels wide for an
// odd number. Its bits of bookkeeping come from the block pool; false when the pool has no room, and the pixels are
// then as they were.
[[nodiscard]] bool TurnPageInPlace(uint8_t* pixels, int width, int height, int channels, int quarterTurns);

}  // namespace qavlexo
