#pragma once

#include <array>
#include <optional>
#include <span>

namespace qavlexo {

// Boxes or gaps per size in pixels.
using SizeCounts = std::array<int, 200>;

// Sizes beyond the table are not counted.
void CountSize(SizeCounts& counts, int size);

// The most frequent size from 6 up, the smallest of equals; `fallback` when there is none.
int CommonestGlyphSize(const SizeCounts& counts, int fallback);

// The commonest glyph size, held within the 15 to 40 pixels that body text has on a work image.
int BodyTextHeight(const SizeCounts& heights);

// The first and last entries stay.
void Smooth121(SizeCounts& counts);

// Leaves the values as they are when sigma needs more than 30 taps.
void GaussSmoothHistogram(std::span<int> values, float sigma);

// The first two; a plateau peaks at its last entry.
std::optional<std::array<int, 2>> FindTwoPeaks(const SizeCounts& counts);

}  // namespace qavlexo
