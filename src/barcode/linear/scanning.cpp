#include "barcode/binary_image.h"
#include "barcode/linear/decoders.h"

namespace qavlexo {
namespace {

using namespace linear;

constexpr Decoded (*kAlwaysChecked[])(Runs) = {DecodeEanUpc,  DecodeCode128, DecodeCode93,
                                               DecodeCodabar, DecodeMsi,     DecodePlessey};
constexpr Decoded (*kOptionallyChecked[])(Runs, Check) = {DecodeCode39, DecodeDatalogic2of5, DecodeInterleaved2of5,
                                                          DecodeIata2of5};

Decoded DecodeInOneDirection(Runs runs, Check check) {
  if (check == Check::kRequired) {
    for (const auto decode : kAlwaysChecked) {
      if (Decoded symbol = decode(runs)) return symbol;
    }
  }
  for (const auto decode : kOptionallyChecked) {
    if (Decoded symbol = decode(runs, check)) return symbol;
  }
  return std::nullopt;
}

Decoded DecodeRunLine(std::span<int> runs, Check check) {
  if (Decoded symbol = DecodeInOneDirection(runs, check)) return symbol;
  std::ranges::reverse(runs);
  return DecodeInOneDirection(runs, check);
}

// A row or a column.
struct ScanLine {
  const uint8_t* first;
  int length;
  int step;
};

// From the first space to the last, both made quiet zones. Empty when no bar lies between spaces.
std::span<int> ExtractRunLengths(ScanLine line, std::span<int> slots) {
  int count = 0;
  for (int i = 0; i < line.length;) {
    const int start = i;
    const uint8_t colour = line.first[ptrdiff_t{i} * line.step];
    while (i < line.length && line.first[ptrdiff_t{i} * line.step] == colour) ++i;
    if (start > 0 || colour == kPaper) slots[count++] = i - start;
  }
  if (count <= 2) return {};
  const std::span<int> runs = slots.first(count % 2 == 0 ? count - 1 : count);
  runs.front() = runs.back() = kQuietZone;
  return runs;
}

// The middle one, the one before it, the one after it, and so on outwards; never the outermost.
int NextScanLine(int number, int lineCount) {
  return lineCount / 2 + (number % 2 == 0 ? number / 2 : -(number + 1) / 2);
}
int ScanLineCount(int lineCount) { return lineCount / 2 * 2 - 1; }

Decoded ScanLinearBarcode(ConstImageView binary, std::span<int> slots, Check check) {
  const auto decode = [&](ScanLine line) -> Decoded {
    const std::span<int> runs = ExtractRunLengths(line, slots);
    return runs.empty() ? std::nullopt : DecodeRunLine(runs, check);
  };
  for (int i = 0; i < ScanLineCount(binary.height); ++i) {
    if (Decoded symbol = decode({&At(binary, 0, NextScanLine(i, binary.height)), binary.width, 1})) return symbol;
  }
  for (int i = 0; i < ScanLineCount(binary.width); ++i) {
    if (Decoded symbol = decode({&At(binary, NextScanLine(i, binary.width), 0), binary.height, binary.stride}))
      return symbol;
  }
  return std::nullopt;
}

bool IsTooThinToScan(ConstImageView region) {
  const int step = std::max(40, std::max(region.width, region.height) / 32);
  return std::min(region.width, region.height) < 2 * step;
}

}  // namespace

std::optional<LinearSymbol> Decode1DBarcode(const BarcodeImage& image) {
  const ConstImageView grey = image.grey;
  WorkMemory work = image.work;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(grey.width) * grey.height);
  const std::span<int> slots = CarveArray<int>(work, std::max(grey.width, grey.height));
  if (IsTooThinToScan(grey) || AnyMissing(pixels, slots)) return std::nullopt;
  const ImageView binary = PackedView(pixels.data(), grey.width, grey.height);
  BinariseImage(grey, binary);
  if (Decoded symbol = ScanLinearBarcode(binary, slots, Check::kRequired)) return symbol;
  return ScanLinearBarcode(binary, slots, Check::kOptional);
}

}  // namespace qavlexo
