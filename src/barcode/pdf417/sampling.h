// Measures the bars and spaces of every codeword.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "barcode/pdf417/corners.h"
#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo::pdf417 {

// The widths of a codeword's eight elements in modules, as the digits of a decimal number: 31111136.
using WidthPattern = uint32_t;
constexpr WidthPattern kUnreadPattern = 0;

struct Pdf417Codewords {
  int rows, columns;
  std::span<WidthPattern> data;  // row by row
  std::span<WidthPattern> leftIndicators, rightIndicators;
};

// The patterns are carved from `work`.
std::optional<Pdf417Codewords> ReadPdf417Rows(ConstImageView grey, const Corners& corners, WorkMemory& work);

// `cell` is one codeword's stretch of a line of kInk and kPaper. Ink spreads, so bars and spaces each have their own
// module width, in pixels.
WidthPattern ReadCodewordPattern(std::span<const uint8_t> cell, double barModule, double spaceModule);

}  // namespace qavlexo::pdf417
