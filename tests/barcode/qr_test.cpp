/*
 * Tests the QR decoder mostly on whole pictures: qrencode or Zint draws a symbol, the test turns,
 * distorts, shades or damages it, and the text read must equal the text put in, or be empty where
 * reading has to fail. Modules hold one string of '0' and '1' per row, so that Flip can damage
 * single modules before DrawModules makes pixels of them. Some tests go below the reader and call
 * the sampling of the grid, the clearing of a quadrilateral or the decoding of segments directly.
 * DecodeBits serves the last of these with bit strings written by hand.
 */
#include "barcode/qr/qr.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "barcode/qr/cut_out.h"
#include "barcode/qr/versions.h"
#include "barcode/symbols.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// Its small letters need byte mode. Drawn by qrencode without options it gives 29 modules a side,
// a size that the tests with fixed places below rely on.
const std::string kAddress = "https://example.org/forms/2041?copy=7";

ReadSymbol Read(const Picture& picture) { return ReadBarcode(picture, BarcodeFamily::kTwoDimensional); }
ReadSymbol Qr(const std::string& text) { return {SymbologyCode::kQr, text}; }

Modules QrencodeModules(const std::string& options, const std::string& data) {
  const TempFolder folder;
  // The data goes through a file because it may hold any byte, also a zero, which a command line
  // cannot carry.
  WriteFile(folder / "data", data);
  std::istringstream drawing(OutputOf("qrencode -t ASCII -m 0 -o - " + options + " -r " + Quote(folder / "data")));
  Modules modules;
  for (std::string line; std::getline(drawing, line);) {
    std::string& row = modules.emplace_back();
    // qrencode prints each module as two equal characters, so every second one is enough.
    for (size_t i = 0; i < line.size(); i += 2) row += line[i] == '#' ? '1' : '0';
  }
  return modules;
}

// The characters '0' and '1' differ only in their lowest bit.
void Flip(Modules& modules, int row, int column) { modules[row][column] ^= 1; }

TEST(Qr, ReadsEveryVersionAndLevelFilledToCapacityAndSlightlyDamaged) {
  std::mt19937 random(1);
  for (int version = 1; version <= kLargestQrVersion; ++version) {
    for (int level = 0; level < 4; ++level) {
      const std::string options = "-8 -v " + std::to_string(version) + " -l " + "LMQH"[level];
      SCOPED_TRACE(options);
      const qr::BlockLayout layout = qr::kVersionLayouts[version - 1].levels[level];
      // The mode takes 4 bits and the count 8, or 16 from version 10 on. With the terminator of 4
      // bits that makes 2 or 3 bytes, and the data fills all the rest.
      std::string data(layout.dataCodewords - (version < 10 ? 2 : 3), 0);
      for (char& byte : data) byte = random();
      Modules modules = QrencodeModules(options, data);
      // With too much data, qrencode would go to a larger version, and the test would miss the one
      // it means.
      ASSERT_EQ(std::ssize(modules), QrModuleCount(version));
      // From 9 to size - 3, such as 9 to 18 of 21 modules. This keeps clear of the three finder
      // patterns, the timing lines and the format words, so the flips hit data, checks or
      // alignment patterns.
      const auto anyInnerPlace = [&] { return 9 + random() % (modules.size() - 11); };
      for (int flips = 0; flips < 3; ++flips) {
        // Drawn in a statement of its own, since the order in which arguments are evaluated is
        // open and would make the places depend on the compiler.
        const int row = anyInnerPlace();
        Flip(modules, row, anyInnerPlace());
      }
      const int moduleSize = 3 + version % 2;
      // Adding the level turns the four symbols of a version four different ways.
      EXPECT_EQ(Read(Turned(DrawModules(modules, moduleSize, moduleSize), version + level)), Qr(data));
    }
  }
}

// Through the whole reader, so that no linear decoder may read a line across one either.
TEST(Qr, ReadsRandomCleanSymbolsAndNeverGivesAnotherText) {
  constexpr int kSymbols = 300;
  constexpr std::string_view kAlphabets[] = {"0123456789", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:",
                                             " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                             "abcdefghijklmnopqrstuvwxyz{|}~"};
  std::mt19937 random(19);
  int unread = 0;
  for (int symbol = 0; symbol < kSymbols; ++symbol) {
    const int version = 1 + random() % kLargestQrVersion, level = random() % 4;
    // Short of the capacity in bytes, so that the symbol keeps its version.
    const std::string data = RandomText(
        random, 1 + random() % (qr::kVersionLayouts[version - 1].levels[level].dataCodewords - 3), kAlphabets);
    const std::string options = "-v " + std::to_string(version) + " -l " + "LMQH"[level];
    const int moduleSize = 3 + random() % 4, turns = random() % 4;
    const ReadSymbol read =
        ReadBarcode(Turned(DrawModules(QrencodeModules(options, data), moduleSize, moduleSize), turns));
    if (read == ReadSymbol{}) {
      ++unread;
      continue;
    }
    EXPECT_EQ(read, Qr(data)) << options << ", " << moduleSize << " pixels, turned " << turns;
  }
  // One unread symbol in 300 is let pass; a wrong text is not.
  EXPECT_LE(unread, kSymbols / 200);
}

// With modules of a few pixels, the stripes of a symbol give five runs of equal length that pass for a finder pattern
// by the bounds alone, and such a spurious finder could displace a real one.
TEST(Qr, TakesNoFiveEqualRunsForAFinderPattern) {
  const struct {
    const char *options, *data;
    int moduleSize, turns;
  } cases[] = {{"-v 12 -l Q", "898769407571371158", 4, 0}, {"-v 14 -l M", "2155075606543247416122622619", 4, 2}};
  // Each case keeps its text, size and turn together, since the stripes that resemble a finder
  // pattern come from just this drawing.
  for (const auto& [options, data, moduleSize, turns] : cases) {
    const Picture picture = DrawModules(QrencodeModules(options, data), moduleSize, moduleSize);
    EXPECT_EQ(Read(Turned(picture, turns)), Qr(data)) << options << ' ' << data;
  }
}

TEST(Qr, ReadsEveryMask) {
  // An encoder left to itself picks the mask by the look of the result, so some masks might not
  // turn up unless they are set.
  for (int mask = 0; mask < 8; ++mask) {
    const Modules modules = ZintModules("-b QRCODE --binary --mask=" + std::to_string(mask), kAddress);
    EXPECT_EQ(Read(DrawModules(modules, 3, 3)), Qr(kAddress)) << mask;
  }
}

TEST(Qr, ReadsTheModesOfTheLatinScriptAndNoOthers) {
  // At version 15 and level L, 1250 digits take 4 + 12 + 4167 = 4183 of 4184 bits, which leaves a
  // single bit for the terminator. The text of 25 characters ends in one without a partner, coded
  // in 6 bits. The unread cases must give no text at all, even where the data is plain.
  const struct {
    std::string options, data;
    bool isRead;
  } cases[] = {{"--vers=15 --secure=1", std::string(1250, '7'), true},
               {"", "01234567890123456789 $%*+-./:ABCDEFGHIJKLMNOPQRSTUVWXYZ and some bytes 0123456789012", true},
               {"--vers=10", "ODD NUMBER OF CHARACTERS.", true},
               {"--structapp=1,2,77", kAddress, true},
               {"--eci=26", kAddress, false},
               {"--gs1", "[01]09501101530003", false},
               {"", "\u70b9\u8317", false},  // Kanji
               {"--vers=16", kAddress, false}};
  for (const auto& [options, data, isRead] : cases) {
    EXPECT_EQ(Read(DrawModules(ZintModules("-b QRCODE " + options, data), 3, 3)), isRead ? Qr(data) : ReadSymbol{})
        << options << ' ' << data;
  }
}

TEST(Qr, ReadsSymbolsTurnedByAnyAngleOrSeenFromTheSide) {
  const Picture upright = DrawModules(QrencodeModules("", kAddress), 6, 6);
  for (const std::string distortion :
       {"-rotate 7", "-rotate 30", "-rotate 135", "-rotate 250", "-resize 80%x100%",
        "-virtual-pixel white -distort Perspective '0,0 20,10 0,360 0,360 360,0 340,20 360,360 360,350'"}) {
    // The white background fills the corners that a rotation opens, so that they look like more
    // margin.
    EXPECT_EQ(Read(Convert(upright, "-background white " + distortion)), Qr(kAddress)) << distortion;
  }
}

// The walks towards the edges begin two and a half modules outside the symbol, so on a label whose white margin is
// narrower, on a dark ground, they meet the ground first; the finder patterns still show where the corners are.
TEST(Qr, ReadsASymbolWithANarrowMarginOnADarkGround) {
  const struct {
    const char* options;
    int moduleSize;
    const char* view;
  } cases[] = {{"-v 2 -l M", 5, "-rotate 6"},
               {"-v 2 -l M", 4, "-rotate -3 -blur 0x0.8"},
               {"-v 5 -l Q", 4, "-rotate 11"},
               {"-v 7 -l L", 3, "-rotate 2 -blur 0x0.5"},
               {"-v 4 -l M", 5, "-distort Perspective '0,0 12,6 0,%h 0,%h %w,0 %w,0 %w,%h %[fx:w-10],%[fx:h-14]'"},
               // Seen from the side, the fourth corner lies modules from where the finder patterns put it; the
               // alignment pattern beside it shows where.
               {"-v 4 -l M", 4, "-distort Perspective '0,0 0,0 0,%h 0,%h %w,0 %w,0 %w,%h %[fx:w*0.85],%[fx:h*0.85]'"},
               {"-v 7 -l M", 4, "-distort Perspective '0,0 %[fx:w*0.1],0 0,%h 0,%h %w,0 %[fx:w*0.9],0 %w,%h %w,%h'"}};
  const std::string data = "NARROW LABEL 0452";
  for (const auto& [options, moduleSize, view] : cases) {
    // One and a half modules, rounded down: 7 pixels for modules of 5. The drawing has a margin of
    // 16 modules, so 80 - 7 = 73 pixels are shaved off each side.
    const int margin = moduleSize * 3 / 2;
    const Picture label = Convert(DrawModules(QrencodeModules(options, data), moduleSize, moduleSize),
                                  "-shave " + std::to_string(16 * moduleSize - margin));
    // The border, the rotation and the perspective all fill with the same dark gray, so no white
    // seam separates the label from its ground.
    const Picture photo =
        Convert(label, "-bordercolor gray14 -border 40 -background gray14 -virtual-pixel background " +
                           std::string(view) + " +repage");
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(Read(Turned(photo, turns)), Qr(data)) << options << ' ' << view << " turned " << turns;
    }
  }
}

// A shadow across the symbol puts the one threshold of the region wrong across part of it, and a finder pattern or the
// modules under the shadow go dark.
TEST(Qr, ReadsASymbolUnderAShadow) {
  const std::string data = "IN THE SHADE 2718";
  // Each gradient runs from white in one corner to dark gray in the opposite one. In the upright
  // symbol the first is darkest at the corner without a finder pattern, the other two on a finder
  // pattern.
  for (const char* shade : {"0,0,white,%[w],%[h],gray12", "0,%[h],white,%[w],0,gray15", "%[w],0,white,0,%[h],gray22"}) {
    // Shaving 72 of the 96 pixels of margin leaves four modules of white. Multiplying darkens the
    // paper and leaves the black modules black.
    const Picture picture = Convert(DrawModules(QrencodeModules("-v 3 -l M", data), 6, 6),
                                    "-shave 72 \\( +clone -sparse-color barycentric " + std::string(shade) +
                                        " \\) -compose multiply -composite -blur 0x0.7");
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(Read(Turned(picture, turns)), Qr(data)) << shade << " turned " << turns;
    }
  }
}

// Beyond 66 pixels a module, the middle of a finder pattern spans more than twice the columns that a cluster of hits
// holds, and its two halves tie with the other patterns.
TEST(Qr, ReadsASymbolWhoseFinderPatternsAreWiderThanAClusterHolds) {
  // The middle of a finder pattern is three modules wide, here 210 pixels. A margin of 140 pixels,
  // two modules, remains.
  const Picture symbol = Convert(DrawModules(QrencodeModules("-l L", "WIDE 42"), 70, 70), "-shave 980 -blur 0x3");
  EXPECT_EQ(Read(symbol), Qr("WIDE 42"));
}

TEST(Qr, OutranksATextWithoutCheckThatALineSpellsBesideIt) {
  const Picture qr = DrawModules(QrencodeModules("", kAddress), 4, 4);
  const Picture digits = DrawModules(ZintModules("-b C25LOGIC", "12345"), 3, 40);
  Picture both = BlankPicture(qr.width + digits.width, std::max(qr.height, digits.height));
  CopyImage(Crop(View(both), MakeBoxRect(0, qr.width, 0, qr.height)), View(qr));
  CopyImage(Crop(View(both), MakeBoxRect(qr.width, both.width, 0, digits.height)), View(digits));
  EXPECT_EQ(ReadBarcode(both), Qr(kAddress));
  // Shows that the digits can be read from this picture, so that the line above is a real choice
  // between two codes.
  EXPECT_EQ(ReadBarcode(both, BarcodeFamily::kLinear), (ReadSymbol{SymbologyCode::kDatalogic2Of5, "12345"}));
}

TEST(Qr, FallsBackOnTheSecondFormatWord) {
  Modules modules = QrencodeModules("", kAddress);
  // Both loops together spoil 7 of the 15 bits of the copy around the upper left finder pattern,
  // where the code of the format word corrects 3. The second copy, beside the other two finder
  // patterns, stays whole.
  for (const int column : {0, 1, 2, 3}) Flip(modules, 8, column);
  for (const int row : {0, 1, 2}) Flip(modules, row, 8);
  EXPECT_EQ(Read(DrawModules(modules, 4, 4)), Qr(kAddress));
}

TEST(Qr, GivesNothingForASymbolDamagedBeyondRepair) {
  Modules modules = QrencodeModules("", kAddress);
  // Inverts 200 modules, which spoils at least 24 of the 70 codewords. Finder patterns and format
  // words are untouched, so the symbol can still be found and it is the correction that has to
  // refuse.
  for (int row = 10; row < 20; ++row) {
    for (int column = 5; column < 25; ++column) Flip(modules, row, column);
  }
  EXPECT_EQ(Read(DrawModules(modules, 4, 4)), ReadSymbol{});
}

TEST(Qr, ReportsTheCornersInTheSymbolsOwnOrder) {
  BarcodeResult result;
  ReadBarcode(Turned(DrawModules(QrencodeModules("", "A"), 4, 4), 1), BarcodeFamily::kAll, &result);
  // The order is upper right, upper left, lower left, lower right of the symbol itself. Its 21
  // modules of 4 pixels span 64 to 147, and after a clockwise quarter turn its upper right corner
  // lies at the lower right, (147, 147).
  EXPECT_EQ(result.cornerX, (std::array{147, 147, 64, 64}));
  EXPECT_EQ(result.cornerY, (std::array{147, 64, 64, 147}));
}

TEST(Qr, StaysWithinTheCallersBuffer) {
  const Picture picture = DrawModules(QrencodeModules("", kAddress), 3, 3);
  std::vector<std::byte> work(BarcodeWorkBytes(picture.width, picture.height));
  for (const size_t capacity : {kAddress.size() - 1, kAddress.size()}) {
    std::string buffer(2 * kAddress.size(), '#');
    // Only the first part of the buffer is handed over; the rest must still hold its marks
    // afterwards.
    BarcodeResult result{.text = std::span(buffer).first(capacity)};
    const bool fits = capacity == kAddress.size();
    EXPECT_EQ(DecodeBarcode({View(picture), work}, BarcodeFamily::kAll, result),
              fits ? SymbologyCode::kQr : SymbologyCode::kNone);
    EXPECT_EQ(buffer.substr(0, result.length), fits ? kAddress : "");
    // With a capacity equal to the length of the text, this also rules out a closing zero behind
    // the end.
    EXPECT_EQ(buffer.find_first_not_of('#', capacity), std::string::npos);
  }
}

// No perspective fits a bulge, so only the tracing of the module boundaries reads this.
TEST(Qr, ReadsASymbolOnBulgingPaperAndReportsWhereItLay) {
  constexpr int kStart = 16 * 8;
  constexpr int kSide = 29 * 8;
  const Picture flat = DrawModules(QrencodeModules("", kAddress), 8, 8);
  Picture bulging = BlankPicture(flat.width + 200, flat.height);
  // Is 0 along all four sides and 1 in the middle. The outline and its corners stay in place,
  // while the centre shifts by 9 pixels, more than a module of 8.
  const auto height = [](int place) { return std::pow(std::sin((place - kStart) * std::numbers::pi / kSide), 2); };
  for (int y = kStart; y < kStart + kSide; ++y) {
    for (int x = kStart; x < kStart + kSide; ++x) {
      At(View(bulging), x, y) = At(View(flat), x, y + std::lround(9 * height(x) * height(y)));
    }
  }
  constexpr double kEnd = kStart + kSide - 1;
  const qr::SymbolCorners trueCorners = {{{kEnd, kStart}, {kStart, kStart}, {kStart, kEnd}, {kEnd, kEnd}}};
  std::array<char, qr::kLongestText> slots;
  BoundedList<char> text{slots};
  // Even with the exact corners, sampling a plain grid must fail; otherwise the reading below
  // would prove nothing about the tracing.
  ASSERT_FALSE(qr::DecodeQrGrid(qr::SampleQrGrid(View(bulging), trueCorners, 3).value(), text));

  BarcodeResult result;
  EXPECT_EQ(ReadBarcode(bulging, BarcodeFamily::kTwoDimensional, &result), Qr(kAddress));
  // Corner 1 is the upper left and corner 3 the lower right; each may be off by one module.
  EXPECT_NEAR(result.cornerX[1], kStart, 8);
  EXPECT_NEAR(result.cornerX[3], kStart + kSide, 8);
}

TEST(Qr, ClearsOnlyTheOutsideOfAQuadrilateral) {
  // Both are parallelograms, with the corners in the order upper right, upper left, lower left,
  // lower right. The cross product of the two sides that meet at the second corner is therefore
  // the area: 70 * 70 + 10 * 10 = 5000 for the first, 4800 for the other.
  const PixelQuad turnedLeft = {{{80, 10}, {10, 20}, {20, 90}, {90, 80}}};
  const PixelQuad sheared = {{{80, 20}, {10, 10}, {20, 80}, {90, 90}}};
  for (const PixelQuad& quad : {turnedLeft, sheared}) {
    Picture picture = BlankPicture(100, 100, kInk);
    qr::ClearOutsideQuad(View(picture), quad);
    const int area = CrossProduct(quad[0] - quad[1], quad[2] - quad[1]);
    // The tolerance allows for the pixels that the slanting sides cut through.
    EXPECT_NEAR(std::ranges::count(picture.pixels, kInk), area, 150);
  }
}

// Spaces only separate the fields.
std::optional<std::string> DecodeBits(std::string bits) {
  std::erase(bits, ' ');
  // Fills the last byte with zeros: 42 bits become 48. Four or more such zeros read as the
  // terminator.
  bits.resize((bits.size() + 7) / 8 * 8, '0');
  std::vector<uint8_t> data;
  // The first character becomes the highest bit, the order in which a symbol stores its data.
  for (size_t i = 0; i < bits.size(); i += 8) data.push_back(std::bitset<8>(bits, i, 8).to_ulong());
  std::array<char, qr::kLongestText> slots;
  BoundedList<char> text{slots};
  // At version 1, the counts take 10 bits for digits, 9 for alphanumeric text and 8 for bytes, as
  // the cases below are written.
  return qr::DecodeQrSegments(data, 1, text) ? std::optional(std::string(text.begin(), text.end())) : std::nullopt;
}

TEST(QrSegments, DeliverBothBytesOfAHanzi) {
  // Mode, subset and a count of 2 come before two values of 13 bits. The second is 962 = 10 * 96 +
  // 2; from 10 on, the first byte is the quotient plus 0xA6, so 0xB0, and the second is 0xA1 + 2 =
  // 0xA3.
  EXPECT_EQ(DecodeBits("1101 0001 00000010 0000000000001 0001111000010"), "\xA1\xA2\xB0\xA3");
}

TEST(QrSegments, RefuseValuesAndCountsThatCannotBe) {
  // The first five values are each one above the largest: 1000, 100 and 10 for three, two and one
  // digits, 2025 = 45 * 45 for a pair of characters and 45 for a single one. The next two promise
  // 2 bytes and 1023 digits but end early, and the last breaks off within a structured append
  // header.
  for (const char* bits :
       {"0001 0000000011 1111101000", "0001 0000000010 1100100", "0001 0000000001 1010", "0010 000000010 11111101001",
        "0010 000000001 101101", "0100 00000010 01000001", "0001 1111111111 0001111011", "0011 0000"}) {
    EXPECT_EQ(DecodeBits(bits), std::nullopt) << bits;
  }
}

}  // namespace
}  // namespace qavlexo::test
