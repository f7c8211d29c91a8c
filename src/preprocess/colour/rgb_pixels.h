/*
 * Reads pixels of three bytes each and keeps plain sums of them, so that totals can be added to
 * one another and the division waits until the mean is wanted.
 */
#pragma once

#include <cstdint>

#include "base/image_view.h"
#include "page/page_document.h"

namespace qavlexo {

// Pixel 2 lies in bytes 6 to 8.
inline Rgb ColourInRow(std::span<const uint8_t> row, int x) { return {row[3 * x], row[3 * x + 1], row[3 * x + 2]}; }

struct ColourTotal {
  uint64_t count, red, green, blue;
};

inline void AddColour(ColourTotal& total, Rgb colour) {
  ++total.count;
  total.red += colour.red;
  total.green += colour.green;
  total.blue += colour.blue;
}

// Rounded down; black for no pixels.
inline Rgb MeanColourOf(const ColourTotal& total) {
  if (total.count == 0) return {};
  return {uint8_t(total.red / total.count), uint8_t(total.green / total.count), uint8_t(total.blue / total.count)};
}

}  // namespace qavlexo
