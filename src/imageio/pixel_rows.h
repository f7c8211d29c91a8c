// Conversions of one row of pixels, shared by the decoders and the page loader.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace qavlexo {

using PaletteColour = std::array<uint8_t, 3>;  // red, green, blue
using InputPalette = std::array<PaletteColour, 256>;

constexpr bool IsGreyColour(const PaletteColour& colour) { return colour[0] == colour[1] && colour[1] == colour[2]; }

// One byte for each bit of `packed`, the most significant first, until `row` is full.
void ExpandBilevelRow(std::span<const uint8_t> packed, uint8_t clearValue, uint8_t setValue, std::span<uint8_t> row);

// Replaces the `width` indices at the start of `row` by their colours, or by their red in a row of one channel.
void ApplyPaletteToRow(const InputPalette& palette, int width, std::span<uint8_t> row);

// Writes the samples of one plane into their places in a row of three channels.
void InterleavePlaneRow(std::span<const uint8_t> samples, int channel, std::span<uint8_t> row);

void ConvertRgbRowToGrey(std::span<const uint8_t> rgb, std::span<uint8_t> grey);

// Turns video-range Y, Cb, Cr into red, green and blue in place; `grey` receives Y as it is.
void ConvertYCbCrRow(std::span<uint8_t> row, std::span<uint8_t> grey);

}  // namespace qavlexo
