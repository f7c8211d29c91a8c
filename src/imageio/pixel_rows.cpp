/*
 * Converts single rows of pixels to 8-bit grey or RGB. The functions keep no state and check no
 * lengths, so the caller's spans must fit each other, with three bytes for each colour pixel.
 * Bilevel rows go through a table built at compile time; the colour conversions use integer
 * weights and shift the sum down at the end.
 */
#include "imageio/pixel_rows.h"

#include <algorithm>
#include <cstring>

// Three-byte pixels vectorise only with byte shuffles, which the x86-64 baseline lacks.
#if defined(__x86_64__) && !defined(__clang__)
#define QAVLEXO_WITH_BYTE_SHUFFLES [[gnu::target_clones("avx2", "default")]]
#else
#define QAVLEXO_WITH_BYTE_SHUFFLES
#endif

namespace qavlexo {
namespace {

// For each byte, its bits as eight bytes of 0 or 255.
constexpr auto kBitMasks = [] {
  std::array<std::array<uint8_t, 8>, 256> masks{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int bit = 0; bit < 8; ++bit) masks[byte][bit] = byte & (0x80 >> bit) ? 255 : 0;
  }
  return masks;
}();

// The colour weights are in 1024ths.
constexpr int kWeightShift = 10;

// The sums leave the byte range on both sides: with neutral chroma, luma 16 gives -5 for red,
// which shifts to -1 and becomes 0, and luma 255 gives 278, which becomes 255.
constexpr uint8_t ClampedSample(int weightedSum) { return std::clamp(weightedSum >> kWeightShift, 0, 255); }

}  // namespace

void ExpandBilevelRow(std::span<const uint8_t> packed, uint8_t clearValue, uint8_t setValue, std::span<uint8_t> row) {
  constexpr uint64_t kEveryByte = 0x0101010101010101;
  const auto expand = [=](uint8_t byte, uint8_t* pixels, size_t count) {
    uint64_t mask;
    std::memcpy(&mask, kBitMasks[byte].data(), sizeof mask);
    // The multiplication repeats a value in all eight bytes, and the mask then picks one of the
    // two for each pixel.
    const uint64_t eightPixels = (mask & setValue * kEveryByte) | (~mask & clearValue * kEveryByte);
    std::memcpy(pixels, &eightPixels, count);
  };
  const size_t wholeBytes = row.size() / 8;
  for (size_t i = 0; i < wholeBytes; ++i) expand(packed[i], &row[8 * i], 8);
  // A row of 10 pixels takes its last 2 from the start of the second byte's mask; copying all 8
  // would write past the row.
  if (row.size() % 8 != 0) expand(packed[wholeBytes], &row[8 * wholeBytes], row.size() % 8);
}

void ApplyPaletteToRow(const InputPalette& palette, int width, std::span<uint8_t> row) {
  if (row.size() == size_t(width)) {
    for (uint8_t& pixel : row) pixel = palette[pixel][0];
    return;
  }
  // From the right, so that no colour lands on an index that is still needed.
  for (int x = width - 1; x >= 0; --x) std::ranges::copy(palette[row[x]], &row[3 * x]);
}

void InterleavePlaneRow(std::span<const uint8_t> samples, int channel, std::span<uint8_t> row) {
  for (size_t x = 0; x < samples.size(); ++x) row[3 * x + channel] = samples[x];
}

QAVLEXO_WITH_BYTE_SHUFFLES void ConvertRgbRowToGrey(std::span<const uint8_t> rgb, std::span<uint8_t> grey) {
  for (size_t x = 0; x < grey.size(); ++x) {
    // The weights add up to 1024, so white stays exactly 255 and no clamp is needed.
    grey[x] = (306 * rgb[3 * x] + 601 * rgb[3 * x + 1] + 117 * rgb[3 * x + 2]) >> kWeightShift;
  }
}

QAVLEXO_WITH_BYTE_SHUFFLES void ConvertYCbCrRow(std::span<uint8_t> row, std::span<uint8_t> grey) {
  for (size_t x = 0; x < grey.size(); ++x) {
    // All three samples are read first, since the red written next replaces the luma.
    const int luma = row[3 * x], blueChroma = row[3 * x + 1], redChroma = row[3 * x + 2];
    const int brightness = 1192 * luma - 19077;
    row[3 * x] = ClampedSample(brightness + 1634 * (redChroma - 128));
    row[3 * x + 1] = ClampedSample(brightness - 401 * blueChroma - 832 * redChroma + 157907);
    row[3 * x + 2] = ClampedSample(brightness + 2066 * blueChroma - 264402);
    grey[x] = luma;
  }
}

}  // namespace qavlexo
