/*
 * Composes BMP files of 36 by 36 pixels in memory and checks what loading makes of them. Bmp()
 * joins a 40-byte header, a grey palette and the given data; the tests vary palette and data, or
 * overwrite one header field of a file that otherwise loads. Rows are stored bottom up, so the
 * first row of data is the last row of the expected picture.
 */
#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

using namespace std::string_literals;

constexpr int kSide = 36;
constexpr int kUncompressed = 0, kRunLength8 = 1, kRunLength4 = 2;
constexpr size_t kDataOffsetField = 10, kWidthField = 18, kHeightField = 22, kColoursUsedField = 46;

std::string Bmp(int depth, int compression, const std::vector<uint8_t>& greys, const std::string& data) {
  // The palette starts at byte 54 and takes 4 bytes an entry, so three greys put the data at byte
  // 66.
  std::string file = "BM" + std::string(8, 0) + LittleEndian(54 + 4 * greys.size()) + LittleEndian(40) +
                     LittleEndian(kSide) + LittleEndian(kSide) + LittleEndian(1, 2) + LittleEndian(depth, 2) +
                     LittleEndian(compression) + std::string(12, 0) + LittleEndian(greys.size()) + LittleEndian(0);
  for (const uint8_t grey : greys) file += LittleEndian(grey * 0x010101);
  return file + data;
}

// A row of 36 bits fills 5 bytes and is padded to 8, since BMP rows end on a multiple of four.
const std::string kSetBits(8 * kSide, '\xFF');

TEST(Bmp, FirstPaletteEntryDecidesWhichBitIsInk) {
  EXPECT_TRUE(
      LoadedAs(Load(QAVLEXO_IMAGE_BMP, Bmp(1, kUncompressed, {255, 0}, kSetBits)), BlankPicture(kSide, kSide, kInk)));
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_BMP, Bmp(1, kUncompressed, {0, 255}, kSetBits)), BlankPicture(kSide, kSide)));
}

TEST(Bmp, RunsAndLiteralsStopAtTheEndOfTheirRow) {
  const std::string overlongRun =
      "\xFF\1"
      "\xFF\2"
      "\0\0"s;
  // In row 34 a run of 34 leaves two columns, so only the first two of the five literals land, as
  // 10 and 20. The zero after them pads their odd count.
  const std::string overlongLiterals =
      "\x22\2"
      "\0\5\1\2\1\1\1\0"
      "\0\0"s;
  const std::string shortLastRow =
      "\0\3\1\1\1\0"
      "\1\2"
      "\0\1"s;
  // Pixels that the data never reaches take palette entry 0, here 250.
  Picture expected = BlankPicture(kSide, kSide, 250);
  FillBox(expected, MakeBoxRect(0, kSide, 35, 36), 10);
  FillBox(expected, MakeBoxRect(0, kSide, 34, 35), 20);
  FillBox(expected, MakeBoxRect(34, 35, 34, 35), 10);
  FillBox(expected, MakeBoxRect(0, 3, 33, 34), 10);
  FillBox(expected, MakeBoxRect(3, 4, 33, 34), 20);
  const std::string file = Bmp(8, kRunLength8, {250, 10, 20}, overlongRun + overlongLiterals + shortLastRow);
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_BMP, file), expected));
}

TEST(Bmp, BrokenFilesAreRefused) {
  const std::string bilevel = Bmp(1, kUncompressed, {0, 255}, kSetBits);
  // Cut to 16 bits, the width 65572 would pass for 36. The compressed colour case has all 3888
  // bytes of a plain 24-bit page, so only its compression field gives it away.
  const std::pair<const char*, std::string> cases[] = {
      {"data beyond the end", Patched(bilevel, kDataOffsetField, LittleEndian(0xFFFFFFF0))},
      {"data inside the header", Patched(bilevel, kDataOffsetField, LittleEndian(0))},
      {"top-down rows", Patched(bilevel, kHeightField, LittleEndian(-kSide))},
      {"width of 17 bits", Patched(bilevel, kWidthField, LittleEndian(65536 + kSide))},
      {"endless palette", Patched(bilevel, kColoursUsedField, LittleEndian(0xFFFFFFFF))},
      {"position jump", Bmp(8, kRunLength8, {0, 255}, "\0\2\1\1\0\1"s)},
      {"runs without an end", Bmp(8, kRunLength8, {0, 255}, "\5\1\0\0"s)},
      {"runs of 4 bits", Bmp(4, kRunLength4, {0, 255}, std::string(100'000, '\xFE'))},
      {"compressed colour", Bmp(24, kRunLength4, {}, std::string(3 * kSide * kSide, 1))},
  };
  for (const auto& [what, file] : cases)
    EXPECT_EQ(Load(QAVLEXO_IMAGE_BMP, file).status, Status::kUnreadableInput) << what;
}

}  // namespace
}  // namespace qavlexo::test
