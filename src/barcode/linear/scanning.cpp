#include <vector>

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

// Spaces and bars from one end of the line to the other, with a quiet zone at each end. The image's edge counts as
// one, so that a bar which meets it is kept. Empty when the line holds no bar.
std::span<int> ExtractRunLengths(ScanLine line, std::span<int> slots) {
  int count = 0;
  if (line.length > 0 && line.first[0] != kPaper) slots[count++] = 0;
  for (int i = 0; i < line.length;) {
    const int start = i;
    const uint8_t colour = line.first[ptrdiff_t{i} * line.step];
    while (i < line.length && line.first[ptrdiff_t{i} * line.step] == colour) ++i;
    slots[count++] = i - start;
  }
  if (count % 2 == 0) slots[count++] = 0;
  if (count <= 2) return {};
  const std::span<int> runs = slots.first(count);
  runs.front() = runs.back() = kQuietZone;
  return runs;
}

// The middle one, the one before it, the one after it, and so on outwards; never the outermost.
int NextScanLine(int number, int lineCount) {
  return lineCount / 2 + (number % 2 == 0 ? number / 2 : -(number + 1) / 2);
}
int ScanLineCount(int lineCount) { return lineCount / 2 * 2 - 1; }

constexpr int kLeastScannedSide = 16;

bool IsAddOn(SymbologyCode code) { return code == SymbologyCode::kEan2 || code == SymbologyCode::kEan5; }

// A check digit of modulo 10: a line that crosses a symbol where its bars are blurred or skewed gives a wrong digit
// that the check passes one time in ten.
constexpr SymbologyCode kCheckDigitOfTen[] = {SymbologyCode::kEan13, SymbologyCode::kEan8, SymbologyCode::kUpcA,
                                              SymbologyCode::kUpcE};

// Without check characters a few digits of 2 of 5 turn up by chance on one line, in print, in a two-dimensional
// symbol or in a photograph of anything.
bool CanBeReadByChance(const LinearSymbol& symbol, Check check) {
  return check == Check::kOptional || std::ranges::find(kCheckDigitOfTen, symbol.code) != std::end(kCheckDigitOfTen);
}

bool IsSameReading(const LinearSymbol& a, const LinearSymbol& b) { return a.code == b.code && a.text == b.text; }

// More different texts than this on the lines of one region are noise.
constexpr size_t kMostUnconfirmedReadings = 16;

// What the lines of one scan have read so far. The first line that reads a symbol ends the scan, with two
// exceptions. An add-on does not: a line that crosses it and not the main symbol beside it, or crosses that symbol
// where it cannot be read, would give the add-on for the main symbol. And a text that one line can read by chance
// counts once a second line reads it too, as the bars of a real symbol cross many lines; where only one line reads
// anything, that text stands, if its check is one.
struct LineReadings {
  Check check;
  Decoded addOn;
  bool anyAddOnFollowsOtherBars = false;
  std::vector<LinearSymbol> unconfirmed;
};

// Gives the symbol that ends the scan.
Decoded Take(LineReadings& readings, LinearSymbol symbol) {
  if (IsAddOn(symbol.code)) {
    readings.anyAddOnFollowsOtherBars |= symbol.followsOtherBars;
    if (!readings.addOn) readings.addOn = std::move(symbol);
    return std::nullopt;
  }
  if (!CanBeReadByChance(symbol, readings.check)) return symbol;
  if (std::ranges::any_of(readings.unconfirmed, [&](const LinearSymbol& read) { return IsSameReading(read, symbol); }))
    return symbol;
  if (readings.unconfirmed.size() < kMostUnconfirmedReadings) readings.unconfirmed.push_back(std::move(symbol));
  return std::nullopt;
}

// What the scan gives when no symbol ended it.
Decoded TakeAtTheEnd(LineReadings& readings) {
  if (readings.check == Check::kRequired && readings.unconfirmed.size() == 1) return readings.unconfirmed.front();
  return readings.anyAddOnFollowsOtherBars ? std::nullopt : readings.addOn;
}

Decoded ScanLinearBarcode(ConstImageView binary, std::span<int> slots, Check check) {
  LineReadings readings{check};
  const auto decode = [&](ScanLine line) -> Decoded {
    const std::span<int> runs = ExtractRunLengths(line, slots);
    Decoded symbol = runs.empty() ? std::nullopt : DecodeRunLine(runs, check);
    return symbol ? Take(readings, std::move(*symbol)) : std::nullopt;
  };
  for (int i = 0; i < ScanLineCount(binary.height); ++i) {
    if (Decoded symbol = decode({&At(binary, 0, NextScanLine(i, binary.height)), binary.width, 1})) return symbol;
  }
  for (int i = 0; i < ScanLineCount(binary.width); ++i) {
    if (Decoded symbol = decode({&At(binary, NextScanLine(i, binary.width), 0), binary.height, binary.stride}))
      return symbol;
  }
  return TakeAtTheEnd(readings);
}

// The bars of a symbol cross a region lower than its width as well as a square one.
bool IsTooThinToScan(ConstImageView region) { return std::min(region.width, region.height) < kLeastScannedSide; }

}  // namespace

std::optional<LinearSymbol> Decode1DBarcode(const BarcodeImage& image) {
  const ConstImageView grey = image.grey;
  WorkMemory work = image.work;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(grey.width) * grey.height);
  // A line has a run for each pixel at most, and two quiet zones.
  const std::span<int> slots = CarveArray<int>(work, std::max(grey.width, grey.height) + 2);
  if (IsTooThinToScan(grey) || AnyMissing(pixels, slots)) return std::nullopt;
  const ImageView binary = PackedView(pixels.data(), grey.width, grey.height);
  BinariseImage(grey, binary);
  if (Decoded symbol = ScanLinearBarcode(binary, slots, Check::kRequired)) return symbol;
  Decoded symbol = ScanLinearBarcode(binary, slots, Check::kOptional);
  if (symbol) symbol->isChecked = false;
  return symbol;
}

}  // namespace qavlexo
