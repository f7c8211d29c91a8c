#include "barcode/pdf417/pdf417.h"

#include <vector>

#include "barcode/enlargement.h"
#include "barcode/pdf417/clusters.h"
#include "barcode/pdf417/compaction.h"
#include "barcode/pdf417/error_correction.h"
#include "barcode/pdf417/locator.h"
#include "barcode/pdf417/sampling.h"
#include "base/arithmetic.h"
#include "base/bounded_list.h"

namespace qavlexo {
namespace pdf417 {
namespace {

// Level 0 can detect errors but not correct them, and is not read.
constexpr int kLowestEccLevel = 1;
constexpr int kHighestEccLevel = 8;

// In each group of three rows, the left indicator of the second and the right one of the third give the level.
std::optional<int> ReadPdf417EccLevel(const Pdf417Codewords& patterns) {
  for (int row = 1; row < patterns.rows; row += 3) {
    int indicator = LookupCodeword(patterns.leftIndicators[row], row);
    if (indicator == 0 && row + 1 < patterns.rows)
      indicator = LookupCodeword(patterns.rightIndicators[row + 1], row + 1);
    const int threeLevels = indicator - 30 * (row / 3) - (patterns.rows - 1) % 3;
    if (threeLevels % 3 == 0 && InRange(threeLevels / 3, kLowestEccLevel, kHighestEccLevel)) return threeLevels / 3;
  }
  return std::nullopt;
}

void LookupDataCodewords(const Pdf417Codewords& patterns, std::span<int> codewords, BoundedList<int>& erasures) {
  for (int index = 0; index < std::ssize(codewords); ++index) {
    codewords[index] = LookupCodeword(patterns.data[index], index / patterns.columns);
    if (codewords[index] == 0) Append(erasures, index);
  }
}

bool HasGuessedCodewords(const Pdf417Codewords& patterns) {
  for (int index = 1; index < std::ssize(patterns.data); ++index) {
    if (IsGuessedCodeword(patterns.data[index], index / patterns.columns)) return true;
  }
  return false;
}

// Gives the length of the text.
std::optional<int> DecodePdf417Codewords(const Pdf417Codewords& patterns, WorkMemory work, std::span<char> text) {
  const std::span<int> codewords = CarveArray<int>(work, patterns.data.size());
  BoundedList<int> erasures{CarveArray<int>(work, patterns.data.size())};
  const std::optional<int> level = ReadPdf417EccLevel(patterns);
  if (AnyMissing(codewords, erasures.slots) || !level) return std::nullopt;
  const int checkCount = 2 << *level;
  const int dataCount = std::ssize(codewords) - checkCount;
  if (dataCount <= 0) return std::nullopt;

  LookupDataCodewords(patterns, codewords, erasures);
  // The first codeword counts the data codewords, itself included, so it is known without reading it.
  int& lengthDescriptor = codewords[0];
  lengthDescriptor = dataCount;
  const std::optional<int> corrected = CorrectPdf417Errors(codewords, Items(erasures), checkCount);
  if (!corrected || !InRange(lengthDescriptor, 1, dataCount)) return std::nullopt;
  // With every check codeword spent on an erasure, a wrong guess elsewhere would go unnoticed.
  if (*corrected == checkCount && HasGuessedCodewords(patterns)) return std::nullopt;
  return DecodePdf417Data(codewords.subspan(1, lengthDescriptor - 1), text);
}

// The box of the corners in the region.
BoxRect AroundCorners(const BarcodeResult& result) {
  const auto [left, right] = std::ranges::minmax(result.cornerX);
  const auto [top, bottom] = std::ranges::minmax(result.cornerY);
  return MakeBoxRect(left, right + 1, top, bottom + 1);
}

std::optional<int> ReadSymbol(const BarcodeImage& image, BarcodeResult& result, std::optional<BoxRect>* located) {
  WorkMemory work = image.work;
  const std::optional<Pdf417Location> location = LocatePdf417(image.grey, work);
  if (!location) return std::nullopt;
  RotatePdf417Corners(*location, result);
  if (located) *located = AroundCorners(result);
  const std::optional<Pdf417Codewords> patterns = ReadPdf417Rows(location->grey, location->corners, work);
  return patterns ? DecodePdf417Codewords(*patterns, work, result.text) : std::nullopt;
}

}  // namespace
}  // namespace pdf417

bool DecodePdf417(const BarcodeImage& image, BarcodeResult& result, std::optional<BoxRect>* located) {
  const std::optional<int> length = pdf417::ReadSymbol(image, result, located);
  result.length = length.value_or(0);
  if (result.length < std::ssize(result.text)) result.text[result.length] = 0;
  return length.has_value();
}

// The corners are the left edges of the wide bars, so the stop pattern reaches beyond them by 18 modules, up to
// nearly a third of the distance between them; its quiet zone and misjudged corners take a little more.
constexpr int kEnlargedMarginShare = 3;

// The enlarged part and the memory to read it in take 38 bytes a pixel of the part: up to this size, about what a
// region of 1,920,000 pixels is given. A larger part is not enlarged.
constexpr int64_t kMostPixelsToEnlarge = 480'000;

bool DecodeEnlargedPdf417(const BarcodeImage& image, BoxRect located, BarcodeResult& result) {
  const int margin = std::max(Width(located), Height(located)) / kEnlargedMarginShare + 4;
  const BoxRect box = Intersection(
      MakeBoxRect(located.left - margin, located.right + margin, located.top - margin, located.bottom + margin),
      Bounds(image.grey));
  if (IsEmpty(box) || int64_t{Width(box)} * Height(box) > kMostPixelsToEnlarge) return false;
  const ConstImageView part = Crop(image.grey, box);
  std::vector<uint8_t> pixels(size_t(6) * part.width * part.height);
  const ImageView rows = PackedView(pixels.data(), 2 * part.width, part.height);
  const ImageView enlarged =
      PackedView(pixels.data() + size_t(2) * part.width * part.height, 2 * part.width, 2 * part.height);
  EnlargeTwice(part, rows, enlarged);
  std::vector<std::byte> work(BarcodeWorkBytes(enlarged.width, enlarged.height));
  if (!DecodePdf417({enlarged, work}, result)) return false;
  for (int& x : result.cornerX) x = box.left + x / 2;
  for (int& y : result.cornerY) y = box.top + y / 2;
  return true;
}

}  // namespace qavlexo
