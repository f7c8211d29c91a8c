#include <vector>

#include "barcode/binary_image.h"
#include "barcode/linear/decoders.h"
#include "barcode/linear/grey_lines.h"

namespace qavlexo {
namespace {

using namespace linear;

using AlwaysChecked = Decoded (*)(Runs);
constexpr AlwaysChecked kAlwaysChecked[] = {DecodeEanUpc,  DecodeCode128, DecodeCode93,
                                            DecodeCodabar, DecodeMsi,     DecodePlessey};
constexpr AlwaysChecked kAlwaysCheckedOnSecondReading[] = {
    DecodeEanUpc, DecodeCode128PastStrayBars, DecodeCode93, DecodeCodabar, DecodeMsi, DecodePlessey};
constexpr Decoded (*kOptionallyChecked[])(Runs, Check) = {DecodeCode39, DecodeDatalogic2of5, DecodeInterleaved2of5,
                                                          DecodeIata2of5};

Decoded DecodeInOneDirection(Runs runs, Check check, std::span<const AlwaysChecked> alwaysChecked) {
  if (check == Check::kRequired) {
    for (const auto decode : alwaysChecked) {
      if (Decoded symbol = decode(runs)) return symbol;
    }
  }
  for (const auto decode : kOptionallyChecked) {
    if (Decoded symbol = decode(runs, check)) return symbol;
  }
  return std::nullopt;
}

Decoded DecodeRunLine(std::span<int> runs, Check check, std::span<const AlwaysChecked> alwaysChecked = kAlwaysChecked) {
  if (Decoded symbol = DecodeInOneDirection(runs, check, alwaysChecked)) return symbol;
  std::ranges::reverse(runs);
  return DecodeInOneDirection(runs, check, alwaysChecked);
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

// The second reading, from the grey levels, sees more in a line than the binary image shows, the noise of a
// photograph among it: there a text of these codes counts only once a second line reads it too, and an add-on never.
bool NeedsSecondLine(const LinearSymbol& symbol, Check check, bool fromGreyLevels) {
  return CanBeReadByChance(symbol, check) || (fromGreyLevels && IsWeaklyChecked(symbol.code));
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
  bool fromGreyLevels = false;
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
  if (!NeedsSecondLine(symbol, readings.check, readings.fromGreyLevels)) return symbol;
  if (std::ranges::any_of(readings.unconfirmed, [&](const LinearSymbol& read) { return IsSameReading(read, symbol); }))
    return symbol;
  if (readings.unconfirmed.size() < kMostUnconfirmedReadings) readings.unconfirmed.push_back(std::move(symbol));
  return std::nullopt;
}

// What the scan gives when no symbol ended it.
Decoded TakeAtTheEnd(LineReadings& readings) {
  if (readings.check == Check::kRequired && readings.unconfirmed.size() == 1 &&
      !(readings.fromGreyLevels && IsWeaklyChecked(readings.unconfirmed.front().code)))
    return readings.unconfirmed.front();
  if (readings.fromGreyLevels) return std::nullopt;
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

// A second reading is bounded to this many rows and as many columns, evenly spaced.
constexpr int kGreyLinesEachWay = 32;

// The position of line `number` of `count` evenly spaced across `side` pixels, from the middle outwards.
int NextGreyLine(int number, int count, int side) { return (2 * NextScanLine(number, count) + 1) * side / (2 * count); }

Decoded ScanGreyLines(ConstImageView grey, std::span<int> thresholds, std::span<int> slots) {
  LineReadings readings{Check::kRequired, true};
  const auto decode = [&](GreyLine line) -> Decoded {
    const std::span<int> runs = ExtractGreyRuns(line, thresholds, slots);
    Decoded symbol = runs.empty() ? std::nullopt : DecodeRunLine(runs, Check::kRequired, kAlwaysCheckedOnSecondReading);
    return symbol ? Take(readings, std::move(*symbol)) : std::nullopt;
  };
  const int rows = std::min(kGreyLinesEachWay, grey.height);
  for (int i = 0; i < rows; ++i) {
    if (Decoded symbol = decode({&At(grey, 0, NextGreyLine(i, rows, grey.height)), grey.width, 1})) return symbol;
  }
  const int columns = std::min(kGreyLinesEachWay, grey.width);
  for (int i = 0; i < columns; ++i) {
    if (Decoded symbol = decode({&At(grey, NextGreyLine(i, columns, grey.width), 0), grey.height, grey.stride}))
      return symbol;
  }
  return TakeAtTheEnd(readings);
}

// The bars of a symbol cross a region lower than its width as well as a square one.
bool IsTooThinToScan(ConstImageView region) { return std::min(region.width, region.height) < kLeastScannedSide; }

}  // namespace

bool IsWeaklyChecked(SymbologyCode code) {
  constexpr SymbologyCode kWeaklyChecked[] = {
      SymbologyCode::kDatalogic2Of5, SymbologyCode::kIata2Of5, SymbologyCode::kInterleaved2Of5,
      SymbologyCode::kEan2,          SymbologyCode::kEan5,     SymbologyCode::kCodabar,
      SymbologyCode::kMsi,           SymbologyCode::kPlessey};
  return std::ranges::find(kWeaklyChecked, code) != std::end(kWeaklyChecked);
}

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

std::optional<LinearSymbol> ReadLinesFromGreyLevels(const BarcodeImage& image) {
  const ConstImageView grey = image.grey;
  WorkMemory work = image.work;
  const int longer = std::max(grey.width, grey.height);
  const std::span<int> thresholds = CarveArray<int>(work, GreyScratchSize(longer));
  const std::span<int> slots = CarveArray<int>(work, GreyRunSlots(longer));
  if (IsTooThinToScan(grey) || AnyMissing(thresholds, slots)) return std::nullopt;
  return ScanGreyLines(grey, thresholds, slots);
}

}  // namespace qavlexo
