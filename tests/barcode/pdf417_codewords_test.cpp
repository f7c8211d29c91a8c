/*
 * Checks the stages of PDF417 decoding one at a time, on small inputs instead of pictures of
 * symbols: runs of pixels become a width pattern, the pattern becomes a codeword, damaged
 * codewords are corrected, and codewords unpack to text. Each test hands its input straight to one
 * stage, so a failure points at that stage. The error correction test first builds valid symbols
 * with RandomSymbol and then damages them, from a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "barcode/pdf417/clusters.h"
#include "barcode/pdf417/compaction.h"
#include "barcode/pdf417/error_correction.h"

namespace qavlexo::pdf417 {
namespace {

TEST(Pdf417Codewords, RoundsWidthsToSeventeenModules) {
  // The digits of 31111136 add up to 17 modules. At ten pixels a module, the two unread cases of
  // eight runs come to 20 and 19 modules, and the last case has only seven runs.
  const struct {
    std::vector<int> pixels;  // ten to a module
    WidthPattern expected;
  } cases[] = {
      {{30, 10, 10, 10, 10, 10, 30, 60}, 31111136},
      {{31, 14, 10, 10, 10, 10, 24, 60}, 31111136},  // single modules are not widened
      {{24, 10, 10, 10, 10, 10, 23, 60}, 31111136},
      {{36, 10, 10, 10, 10, 10, 35, 74}, 31111136},
      {{40, 20, 20, 10, 10, 10, 30, 60}, kUnreadPattern},
      {{10, 30, 30, 30, 30, 20, 20, 20}, kUnreadPattern},
      {{30, 10, 10, 10, 10, 10, 90}, kUnreadPattern},
  };
  for (const auto& [pixels, expected] : cases) {
    std::vector<uint8_t> cell(3, kPaper);
    // The three paper pixels make the first run ink; each later run takes the colour opposite to
    // the last pixel.
    for (const int length : pixels) cell.insert(cell.end(), length, cell.back() == kInk ? kPaper : kInk);
    EXPECT_EQ(ReadCodewordPattern(cell, 10, 10), expected) << testing::PrintToString(pixels);
  }
}

TEST(Pdf417Codewords, RejectsPatternsOfAnotherRowAndFarFromAll) {
  // Rows use three clusters of patterns in turn: row 3 has the cluster of row 0, but in row 4 the
  // same pattern is foreign and gives 0.
  EXPECT_EQ(LookupCodeword(41111144, 3), 1);
  EXPECT_EQ(LookupCodeword(41111144, 4), 0);
  EXPECT_EQ(LookupCodeword(71131112, 5), 1);
  // Whatever was measured, the result is a codeword.
  for (const WidthPattern pattern : {81111131, 11111831, 1111166, 18111131}) {
    for (int row = 0; row < 3; ++row) EXPECT_LE(LookupCodeword(pattern, row), 928);
  }
}

// Any multiple of the generator polynomial is a valid symbol.
std::vector<int> RandomSymbol(int count, int checkCount, std::mt19937& random) {
  std::vector<int> symbol(count - checkCount);
  for (int& codeword : symbol) codeword = random() % 929;
  // Each pass multiplies by (x - root), the roots being successive powers of 3 modulo 929, until
  // checkCount factors are in.
  for (int root = 3; std::ssize(symbol) < count; root = root * 3 % 929) {
    symbol.push_back(0);
    // Runs backwards, so that the coefficient before is still the old one. [5] times (x - 3)
    // becomes [5, 914], and 914 is -15 modulo 929.
    for (int index = symbol.size() - 1; index > 0; --index) {
      symbol[index] = (symbol[index] + (929 - root) * symbol[index - 1]) % 929;
    }
  }
  return symbol;
}

TEST(Pdf417Codewords, CorrectsUpToItsCapacityAndGuessesNoFurther) {
  // An error costs two checks and an erasure one: 9 errors and 14 erasures use up 32 checks.
  // Without damage, even nine erasures for four checks do no harm. 930 codewords are more than the
  // 928 places that the field can tell apart.
  const struct {
    int count, checkCount, errors, wrongErasures, rightErasures;
    bool isCorrected;
  } cases[] = {
      {20, 4, 0, 0, 9, true},      {20, 4, 2, 0, 0, true},         {20, 4, 0, 4, 0, true},
      {20, 4, 1, 1, 1, true},      {20, 4, 0, 5, 0, false},        {900, 4, 1, 3, 0, false},
      {200, 32, 9, 10, 4, true},   {200, 32, 17, 0, 0, false},     {928, 512, 256, 0, 0, true},
      {928, 512, 0, 512, 0, true}, {928, 512, 100, 300, 12, true}, {930, 4, 1, 0, 0, false},
  };
  std::mt19937 random(1);
  for (const auto& [count, checkCount, errors, wrongErasures, rightErasures, isCorrected] : cases) {
    SCOPED_TRACE(testing::Message() << count << " codewords, " << errors << " errors, " << wrongErasures << " erased");
    const std::vector<int> symbol = RandomSymbol(count, checkCount, random);
    std::vector<int> places(count);
    std::iota(places.begin(), places.end(), 0);
    std::shuffle(places.begin() + 1, places.end(), random);  // the first codeword is always among the damaged
    std::vector<int> read = symbol;
    for (const int index : std::span(places).first(errors + wrongErasures)) {
      // Adds 1 to 928 modulo 929, so the value is sure to change.
      read[index] = (read[index] + 1 + random() % 928) % 929;
    }
    // The erasures begin after the unannounced errors and run on into codewords that were read
    // right; the result counts only those that had to change.
    EXPECT_EQ(CorrectPdf417Errors(read, std::span(places).subspan(errors, wrongErasures + rightErasures), checkCount),
              isCorrected ? std::optional(errors + wrongErasures) : std::nullopt);
    EXPECT_EQ(read == symbol, isCorrected);
  }
}

TEST(Pdf417Codewords, UnpacksUnusualStreams) {
  // A text codeword is 30 times its first value plus its second. Here 27 latches to lower case and
  // 1 is then b.
  constexpr int kLowerB = 27 * 30 + 1;
  const struct {
    std::vector<int> data;
    std::string expected;
  } cases[] = {
      {{901, 65, 66, 67, 68, 69}, "ABCDE"},
      {{924, 163, 238, 432, 766, 244}, "alcool"},
      {{901, 163, 238, 432, 766, 244, 33}, "alcool!"},
      {{902, 1, 624, 434, 632, 282, 200}, "000213298174000"},
      {{902, 234, 902, 0, 900, 1}, "AB"},
      {{kLowerB, 900, 1}, "bAB"},
      {{kLowerB, 29, 913, 33, 1}, "ba!ab"},
      {{kLowerB, 927, 26, 1}, "bab"},
      {{1, 905, 1, 928, 5, 922}, "ABAB"},
      {{1, 926, 4}, "AB"},
      {{1, 913}, "AB"},
  };
  for (const auto& [data, expected] : cases) {
    // A failed decoding leaves an empty text, which no case expects.
    std::string text(20, 0);
    text.resize(DecodePdf417Data(data, text).value_or(0));
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
}  // namespace qavlexo::pdf417
