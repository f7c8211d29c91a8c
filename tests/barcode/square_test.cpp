/*
 * Checks the square-symbol locator, the Data Matrix decoder and the Reed-Solomon corrector.
 * Locator tests draw the modules as a picture, turn it and hand it to Locate. Decoder tests skip
 * the picture and feed GridOf's grid straight to DecodeDataMatrix, so a locator fault cannot fail
 * them. The random inputs come from fixed seeds.
 */
#include "barcode/square/square.h"

#include <gtest/gtest.h>

#include <random>

#include "barcode/reed_solomon.h"
#include "barcode/symbols.h"

namespace qavlexo::test {
namespace {

// The work memory starts as 0xA5 bytes, so code that counts on zeroed memory is likely to show
// itself. It dies on return, while the tests go on reading the symbol's grid, so the grid must not
// point into it.
std::optional<square::SquareSymbol> Locate(const Picture& picture) {
  std::vector<std::byte> work(BarcodeWorkBytes(picture.width, picture.height), std::byte{0xA5});
  return square::LocateSquareSymbol(View(picture), work);
}

// The row count serves for both axes, so the modules must form a square. With 12 rows and a border
// of 1 the grid is 10 wide, and its cell (0, 0) comes from modules[1][1].
ModuleGrid GridOf(const Modules& modules, int border) {
  ModuleGrid grid{int(modules.size()) - 2 * border};
  for (int row = 0; row < grid.size; ++row) {
    for (int column = 0; column < grid.size; ++column)
      grid(row, column) = modules[row + border][column + border] == '1';
  }
  return grid;
}

// A failed decode gives nullopt, which stays distinct from a decode that yields no characters.
std::optional<std::string> DataMatrixText(const ModuleGrid& grid) {
  std::array<char, 100> slots;
  BoundedList<char> text{slots};
  return square::DecodeDataMatrix(grid, text) ? std::optional(std::string(text.begin(), text.end())) : std::nullopt;
}

TEST(SquareLocator, GivesTheUprightGridOfEitherKindAtEveryQuarterTurn) {
  const struct {
    std::string options;
    square::SymbolKind kind;
    // Modules dropped on each side before the comparison: a located QR grid keeps its edge, a Data
    // Matrix grid comes without its outermost ring.
    int border;
  } cases[] = {{"-b QRCODE --vers=2", square::SymbolKind::kQr, 0},
               {"-b QRCODE --vers=15", square::SymbolKind::kQr, 0},
               {"-b DATAMATRIX --vers=2", square::SymbolKind::kDataMatrix, 1},
               {"-b DATAMATRIX --vers=9", square::SymbolKind::kDataMatrix, 1}};
  for (const auto& [options, kind, border] : cases) {
    const Modules modules = ZintModules(options, "A1234");
    for (int turns = 0; turns < 4; ++turns) {
      SCOPED_TRACE(options + ", turns " + std::to_string(turns));
      // Only the picture is turned; the expected grid stays upright for all four turns.
      const std::optional<square::SquareSymbol> symbol = Locate(Turned(DrawModules(modules, 6, 6), turns));
      ASSERT_TRUE(symbol);
      EXPECT_EQ(symbol->kind, kind);
      EXPECT_TRUE(symbol->grid.modules == GridOf(modules, border).modules);
    }
  }
}

TEST(SquareLocator, FindsNothingInPlainImagesAndNoise) {
  std::mt19937 random(1);
  for (const int side : {1, 8, 200}) {
    Picture picture = BlankPicture(side, side, kInk);
    EXPECT_FALSE(Locate(picture));
    EXPECT_FALSE(Locate(BlankPicture(side, side)));
    // About three pixels in four become ink.
    for (uint8_t& pixel : picture.pixels) pixel = random() % 4 ? kInk : kPaper;
    EXPECT_FALSE(Locate(picture));
  }
}

TEST(DataMatrix, IsNotReported) {
  EXPECT_EQ(ReadBarcode(DrawModules(ZintModules("-b DATAMATRIX", "A1234"), 6, 6)), ReadSymbol{});
}

TEST(DataMatrix, DecodesEverySizeWithTwoWrongModules) {
  for (int size = 1; size <= 9; ++size) {
    ModuleGrid grid = GridOf(ZintModules("-b DATAMATRIX --vers=" + std::to_string(size), "A12"), 1);
    // Size 1 keeps 8 x 8 modules inside its border, so both cells exist in every size. Its 5 check
    // codewords mend 2 wrong ones, enough even when the flips hit different codewords.
    grid(3, 3) ^= true;
    grid(6, 5) ^= true;
    EXPECT_EQ(DataMatrixText(grid), "A12") << size;
  }
}

TEST(DataMatrix, DecodesItsEncodations) {
  const std::string upperCase = "CAPITALS IN THREES;a\tAND SO ON FOR LONG 1234567890";
  const std::string lowerCase = "small letters in threes[Z]` and so on for long~";
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {upperCase, upperCase}, {lowerCase, lowerCase}, {"ab\xE9\xE8\xE7\xE6\xE5", ""}, {std::string(100, '5'), {}}};
  for (const auto& [data, text] : cases) {
    EXPECT_EQ(DataMatrixText(GridOf(ZintModules("-b DATAMATRIX --binary --square", data), 1)), text);
  }
}

// A block of zeros is sound under every generator.
TEST(ReedSolomon, MendsHalfAsManyErrorsAsThereAreCheckCodewordsAndNoMore) {
  std::mt19937 random(1);
  for (const ReedSolomonCode& code : {MakeReedSolomonCode(0x11D, 0), MakeReedSolomonCode(0x12D, 1)}) {
    for (const int checkCount : {13, 18, kMostCheckCodewords}) {
      for (int errors = 1; errors <= checkCount; ++errors) {
        std::vector<uint8_t> block(60);
        // Adding 1 keeps the value off zero, so exactly `errors` bytes differ from the zero block
        // before the shuffle spreads them.
        std::generate_n(block.begin(), errors, [&] { return 1 + random() % 255; });
        std::ranges::shuffle(block, random);
        const bool isMended = CorrectCodewords(code, block, checkCount);
        // With 13 check codewords 6 errors are mended, as 12 <= 13, but 7 are not, as 14 > 13.
        EXPECT_EQ(isMended, 2 * errors <= checkCount) << errors << " of " << checkCount;
        EXPECT_EQ(isMended, std::ranges::count(block, 0) == 60);
      }
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
