// POSTNET: between two frame bars, each digit is five bars of which two are tall.
#include <utility>

#include "barcode/binary_image.h"
#include "barcode/linear/decoders.h"
#include "barcode/linear/postnet_bars.h"

namespace qavlexo {
namespace {

using namespace linear;

constexpr int kBarsPerDigit = 5;
// Bars from left to right, the highest bit first and a tall bar as one: 24 is 11000, the digit 0.
// The ten values are all the ways to have two tall bars among five, so a single misjudged bar
// gives no digit rather than another one.
constexpr std::array<unsigned, 10> kDigitFlags = {24, 3, 5, 6, 9, 10, 12, 17, 18, 20};

constexpr std::pair<size_t, SymbologyCode> kKindsByDataDigits[] = {{5, SymbologyCode::kPostnet5},
                                                                   {6, SymbologyCode::kPostnet6},
                                                                   {9, SymbologyCode::kPostnet9},
                                                                   {11, SymbologyCode::kPostnet11}};

// Every count joins its larger neighbour, so that heights a pixel apart make one peak.
void GatherIntoPeaks(std::span<int> counts) {
  // Counts of 0, 3, 5, 2, 0 become 0, 0, 10, 0, 0. Equal neighbours stay apart.
  for (size_t i = 1; i < counts.size(); ++i) {
    if (counts[i] == counts[i - 1]) continue;
    const bool rising = counts[i] > counts[i - 1];
    counts[rising ? i : i - 1] += std::exchange(counts[rising ? i - 1 : i], 0);
  }
}

// Midway between the two commonest heights, when those account for half the bars.
std::optional<int> FindShortBarLimit(std::span<const int> heights, WorkMemory scratch) {
  const std::span<int> counts = CarveZeroedArray<int>(scratch, std::ranges::max(heights) + 1);
  if (AnyMissing(counts)) return std::nullopt;
  for (const int height : heights) ++counts[height];
  GatherIntoPeaks(counts);
  const auto first = std::ranges::max_element(counts);
  // Struck out with -1, below any count, so that the second search finds another height. Where all
  // bars are equally high it finds height 0; the limit is then half their height, every bar reads
  // as tall and no digit matches.
  const int firstCount = std::exchange(*first, -1);
  const auto second = std::ranges::max_element(counts);
  if (2 * (firstCount + *second) < std::ssize(heights)) return std::nullopt;
  return ((first - counts.begin()) + (second - counts.begin())) / 2;
}

Decoded DecodePostnetDigits(std::span<const int> heights, WorkMemory scratch) {
  const std::optional<int> shortLimit = FindShortBarLimit(heights, scratch);
  if (!shortLimit) return std::nullopt;
  std::string digits;
  // Leaves out the frame bar at either end. Of 33 bars, the one at index 31 would begin a digit
  // that doesn't fit, and the reading fails.
  for (size_t first = 1; first + 1 < heights.size(); first += kBarsPerDigit) {
    if (first + kBarsPerDigit > heights.size()) return std::nullopt;
    unsigned flags = 0;
    for (const int height : heights.subspan(first, kBarsPerDigit)) flags = flags << 1 | (height > *shortLimit);
    const std::optional<int> digit = IndexOf(kDigitFlags, flags);
    if (!digit) return std::nullopt;
    digits += char('0' + *digit);
  }
  for (const auto& [length, code] : kKindsByDataDigits) {
    // With both weights 1 the digits simply add up: 123455 makes 20, and 12345 is returned without
    // its check digit.
    if (digits.size() == length + 1 && HasMod10Check(digits, 1, 1)) return LinearSymbol{code, digits.substr(0, length)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<LinearSymbol> DecodePostnet(const BarcodeImage& image) {
  const ConstImageView grey = image.grey;
  WorkMemory work = image.work;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(grey.width) * grey.height);
  const std::span<BarSegment> segments = CarveArray<BarSegment>(work, std::max(grey.width, grey.height) / 2);
  if (AnyMissing(pixels, segments)) return std::nullopt;
  const ImageView binary = PackedView(pixels.data(), grey.width, grey.height);
  BinariseImage(grey, binary);
  RemoveIsolatedPixels(binary, kPaper, kInk);
  RemoveIsolatedPixels(binary, kInk, kPaper);

  // Rows near the top of a symbol may cross tall bars alone, whose uneven spaces give no
  // candidate. A row that fails at any stage only passes the search on to the next.
  for (int y = 0; y < binary.height - 1; ++y) {
    const std::optional<PostnetCandidate> candidate = FindPostnetCandidate(binary, y);
    std::array<int, kMaxPostnetBars> slots;
    BoundedList<int> heights{slots};
    if (!candidate || !CollectPostnetBars(binary, *candidate, segments, heights)) continue;
    if (Decoded symbol = DecodePostnetDigits(Items(heights), work)) return symbol;
  }
  return std::nullopt;
}

}  // namespace qavlexo
