/*
 * Runs the PDF417 decoder on pictures: symbols drawn by Zint are turned, distorted, blotted or
 * cut, and the text read is compared with the text put in. DrawPdf417 makes a picture, Read asks
 * the reader for two-dimensional codes, and Pdf417 wraps the expected text; an empty ReadSymbol
 * stands for a symbol that was not read. Blots, scratches and corners are placed by the constants
 * for module width, row height and margin, so tests that use them must draw at these sizes. Random
 * data comes from fixed seeds and repeats on each run.
 */
#include "barcode/pdf417/pdf417.h"

#include <gtest/gtest.h>

#include <random>

#include "barcode/symbols.h"

namespace qavlexo::test {
namespace {

constexpr int kModuleWidth = 3;
constexpr int kRowHeight = 9;
// The places computed below take the symbol to begin 16 modules from the left and upper edges of
// the picture.
constexpr int kMargin = 16 * kModuleWidth;
constexpr int kCodewordWidth = 17 * kModuleWidth;
// Capitals, small letters, digits, punctuation and control characters together make the encoder
// change between the text submodes.
const std::string kSentence = "The quick brown fox, 12 of them (or \"13\"?); JUMPS\r\n\t#{over} a Lazy dog's back!";

Picture DrawPdf417(const std::string& options, const std::string& data, int module = kModuleWidth,
                   int row = kRowHeight) {
  return DrawModules(ZintModules("-b PDF417 --binary " + options, data), module, row);
}

ReadSymbol Read(const Picture& picture) { return ReadBarcode(picture, BarcodeFamily::kTwoDimensional); }
ReadSymbol Pdf417(const std::string& text) { return {SymbologyCode::kPdf417, text}; }

// Column -1 is the left row indicator.
void BlotCodeword(Picture& picture, int row, int column) {
  // The start pattern and the left row indicator, 17 modules each, come before column 0: column -1
  // begins at 48 + 51 = 99 pixels, column 0 at 150.
  const int left = kMargin + (column + 2) * kCodewordWidth;
  const int top = kMargin + row * kRowHeight;
  // Leaves out the last module, which is a space in every codeword; otherwise the blot would run
  // into the first bar of the next one.
  FillBox(picture, MakeBoxRect(left, left + kCodewordWidth - kModuleWidth, top, top + kRowHeight), kInk);
}

std::string RandomBytes(int count, int least, int most) {
  // The count is also the seed, so the same arguments give the same bytes.
  std::mt19937 random(count);
  std::string bytes;
  while (count-- > 0) bytes += char(least + random() % (most - least + 1));
  return bytes;
}

TEST(Pdf417, ReadsEveryCompactionAtLowMiddleAndHighLevels) {
  // Byte compaction packs six bytes into five codewords: 96 bytes fill 16 such groups, while 101
  // leave five bytes over.
  for (const std::string& data : {kSentence, RandomBytes(96, 0x80, 0xFF), RandomBytes(101, 0x80, 0xFF),
                                  RandomBytes(100, '0', '9'), RandomBytes(300, 0, 0x90)}) {
    for (const std::string level : {"1", "4", "8"}) {
      EXPECT_EQ(Read(DrawPdf417("--secure=" + level, data)), Pdf417(data)) << level;
    }
  }
}

// Through the whole reader, so that no linear decoder may read a row of one either.
TEST(Pdf417, ReadsRandomCleanSymbolsAndNeverGivesAnotherText) {
  constexpr int kSymbols = 310;
  constexpr std::string_view kAlphabets[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
                                             " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                             "abcdefghijklmnopqrstuvwxyz{|}~\r\n\t"};
  std::mt19937 random(19);
  int drawn = 0, unread = 0;
  for (int symbol = 0; symbol < kSymbols; ++symbol) {
    const std::string data = RandomText(random, 1 + random() % 300, kAlphabets);
    const int level = 1 + random() % 6, columns = 1 + random() % 12;
    const std::string options = "-b PDF417 --cols=" + std::to_string(columns) + " --secure=" + std::to_string(level);
    const int moduleWidth = 2 + random() % 3, turns = random() % 4;
    const Modules modules = ZintModules(options, data);
    // With three rows, the two boundaries between them give one row pitch, too little to trust.
    if (modules.size() < 4) continue;
    // Counts only symbols that are put to the reader, so that the skipped ones do not loosen the
    // limit at the end.
    ++drawn;
    // The start pattern must cross 20 lines to be taken for one.
    const int rowHeight = std::max(3 * moduleWidth, 24 / int(modules.size()) + 1);
    const Picture picture = DrawModules(modules, moduleWidth, rowHeight);
    const ReadSymbol read = ReadBarcode(Turned(picture, turns));
    if (read == ReadSymbol{}) {
      // A clean symbol may now and then go unread, but a wrong text fails the test at once.
      ++unread;
      continue;
    }
    EXPECT_EQ(read, Pdf417(data)) << options << ", " << moduleWidth << " pixels, turned " << turns;
  }
  // Whole division: from 200 symbols drawn, one may be unread; below that, none.
  EXPECT_LE(unread, drawn / 200) << "of " << drawn;
}

// Across the rows of a symbol that lies on its side, a few lines can look like a start pattern; they are too short for
// its wide bar, and the search goes on to the next quarter turn.
TEST(Pdf417, LooksFurtherThanAStretchOfRowsThatOnlyResemblesTheStartPattern) {
  // Text, options and turn belong together: the bars follow from all the codewords, so another
  // text would probably not show the resemblance.
  const struct {
    const char *options, *data;
    int turns;
  } cases[] = {{"--cols=1 --secure=1", "jDI NtmiTIsnmbXUYnoXbTfaYkctBBVkXGtnUfEFBqYgXhPLH", 3},
               {"--cols=4 --secure=6",
                "Le ibLxZqsxsdzuNEDpYUkVaVFqDzyzLKuMTOhiWaAuwwccoYpmKWgo lfdHTmSogqlbCylLAPLLfHqKpHDnEHnXUBfpEzabEmHVo"
                "WYAyqIiWgwxVfUehhsyhVyevaSYdNdiLJTPQuYlw",
                2}};
  for (const auto& [options, data, turns] : cases) {
    const Picture picture = DrawModules(ZintModules("-b PDF417 " + std::string(options), data), 4, 12);
    EXPECT_EQ(Read(Turned(picture, turns)), Pdf417(data)) << options;
  }
}

// With few rows, an edge within a codeword column shows on most lines by chance, as the column's own edge does on all.
TEST(Pdf417, FindsTheCodewordColumnsOfASymbolWithFewRows) {
  const struct {
    const char *options, *data;
    int turns;
  } cases[] = {{"--cols=7 --secure=3", "RsrJkaxUYgGMQSbajznXxltS", 3},
               {"--cols=10 --secure=4", "Z2%O~]|*DrDr<pAwf43DTfm~t3(do", 2}};
  for (const auto& [options, data, turns] : cases) {
    const Modules modules = ZintModules("-b PDF417 " + std::string(options), data);
    // Guards the premise: if the encoder chose more rows, the test could pass without touching the
    // case it is for.
    ASSERT_LE(modules.size(), 6u);
    EXPECT_EQ(Read(Turned(DrawModules(modules, 2, 6), turns)), Pdf417(data)) << options;
  }
}

TEST(Pdf417, ReadsShapesAndControlsWithinItsLimits) {
  // The first two cases differ by one letter before the byte \xE9, which shifts its place among
  // text values that are packed in pairs. The three ECI numbers need the three forms that PDF417
  // has for them: up to 899, from 900 and from 810900. 29 columns by 32 rows make 928 codewords,
  // the most a symbol can hold.
  const struct {
    const char* options;
    std::string data;
    bool isRead = true;
    int moduleWidth = kModuleWidth;
    int rowHeight = kRowHeight;
  } cases[] = {
      {"--cols=2", "abcdefgh\xE9ijklmnop"},      {"--cols=2", "abcdefg\xE9ijklmnop"},
      {"--cols=2 --eci=26", "Grüße aus Köln"},   {"--cols=2 --eci=1000", "general purpose"},
      {"--cols=2 --eci=810900", "user defined"}, {"--cols=2 --structapp=1,2,017053", "First half"},
      {"--cols=1 --rows=90", kSentence},         {"--cols=30 --rows=4", kSentence},
      {"--cols=29 --rows=32", kSentence},        {"--cols=4", kSentence, true, 2, 5},
      {"--cols=4", kSentence, true, 7, 28},      {"--cols=4", kSentence, false, 1, 5},
      {"--cols=4", kSentence, true, 2, 4},       {"--cols=4 --secure=0", kSentence, false},
      {"--cols=30 --rows=3", kSentence, false},
  };
  for (const auto& [options, data, isRead, moduleWidth, rowHeight] : cases) {
    // What lies outside the limits must come back empty, not as part of the text.
    EXPECT_EQ(Read(DrawPdf417(options, data, moduleWidth, rowHeight)), isRead ? Pdf417(data) : ReadSymbol{})
        << options << ", " << moduleWidth << " x " << rowHeight;
  }
}

// The symbol is far taller than the region is wide, so that its bars outnumber the lines of the region laid sideways.
TEST(Pdf417, GivesTextAndCornersAtEveryQuarterTurn) {
  const Picture upright = DrawPdf417("--cols=1 --rows=70", kSentence);
  // Four widths cover the start pattern, the left indicator, the one data column and the right
  // indicator, so the right corners are expected where the stop pattern begins.
  const int right = kMargin + 4 * kCodewordWidth;
  const int bottom = kMargin + 70 * kRowHeight - 1;
  // Upper left, upper right, lower right, lower left, as seen in the upright symbol.
  std::array x = {kMargin, right, right, kMargin};
  std::array y = {kMargin, kMargin, bottom, bottom};
  for (int turns = 0; turns < 4; ++turns) {
    const Picture picture = Turned(upright, turns);
    BarcodeResult result;
    EXPECT_EQ(ReadBarcode(picture, BarcodeFamily::kAll, &result), Pdf417(kSentence)) << turns;
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_NEAR(result.cornerX[corner], x[corner], 1) << turns;
      EXPECT_NEAR(result.cornerY[corner], y[corner], 1) << turns;
      // Turns the expected corner clockwise for the next picture: (x, y) goes to (height - 1 - y,
      // x). In a picture 726 pixels high, (48, 48) goes to (677, 48). The exchange hands the old x
      // to y, and the old y is read before it is overwritten.
      y[corner] = std::exchange(x[corner], picture.height - 1 - y[corner]);
    }
  }
}

TEST(Pdf417, ReadsLeaningAndDistortedSymbols) {
  const Picture picture = DrawPdf417("--cols=4 --secure=3", kSentence, 4, 14);
  // The erosion takes the darker of two neighbouring pixels, so bars grow and spaces shrink by one
  // pixel of the four in a module. The perspective moves the two right corners and holds the left
  // ones.
  for (const char* distortion :
       {"-background white -rotate 3", "-background white -rotate -3", "-background white -rotate 184",
        "-resize 83% -blur 0x0.8", "-morphology erode rectangle:2x1",
        "-virtual-pixel white -distort Perspective '0,0 0,0  680,0 670,15  680,340 675,330  0,340 0,340'"}) {
    EXPECT_EQ(Read(Convert(picture, distortion)), Pdf417(kSentence)) << distortion;
  }
}

// Below two pixels a module the element widths are too coarse in whole pixels, and rows lower than five pixels are
// not told apart; a camera averages the modules into the pixels.
TEST(Pdf417, ReadsSymbolsOfSmallModulesAndLowRows) {
  // After the resizing, the third symbol has 6 * 0.3 = 1.8 pixels a module and rows of 3.6, the
  // fourth 1.68 pixels a module and rows of about 5.
  const struct {
    const char* options;
    int module, row;
    const char* view;
  } cases[] = {{"--cols=2", 2, 4, ""},
               {"--cols=3 --secure=3", 2, 4, "-blur 0x0.5"},
               {"--cols=2 --secure=4", 6, 12, "-filter box -resize 30%"},
               {"--cols=4", 8, 24, "-filter box -resize 21% -blur 0x0.4"}};
  const std::string data = "Small print 70312, row after row";
  for (const auto& [options, module, row, view] : cases) {
    const Picture symbol = Convert(DrawPdf417(options, data, module, row), view);
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(Read(Turned(symbol, turns)), Pdf417(data)) << options << ' ' << view << " turned " << turns;
    }
  }
}

TEST(Pdf417, BridgesAScratchAcrossBothWideBars) {
  Picture picture = DrawPdf417("--cols=3 --secure=3", kSentence);
  // Whitens two lines, the last of the fourth row and the first of the fifth, over the whole
  // width. Both wide bars fall into an upper and a lower piece that have to be joined again.
  FillBox(picture, MakeBoxRect(0, picture.width, kMargin + 4 * kRowHeight - 1, kMargin + 4 * kRowHeight + 1), kPaper);
  EXPECT_EQ(Read(picture), Pdf417(kSentence));
}

TEST(Pdf417, RestoresAsManyBlottedCodewordsAsItHasChecks) {
  Picture picture = DrawPdf417("--cols=5 --secure=2 --rows=20", kSentence);
  // Every third row also loses its left indicator, so its row number has to come from elsewhere.
  for (int row = 1; row < 20; row += 3) BlotCodeword(picture, row, -1);
  for (int blots = 1; blots <= 9; ++blots) {
    // The blots add up in one picture, each on a codeword of its own. Level 2 has 8 check
    // codewords, and a codeword known to be unreadable costs one, so the ninth blot is too many.
    BlotCodeword(picture, 2 * blots - 2, (blots - 1) % 5);
    EXPECT_EQ(Read(picture), blots <= 8 ? Pdf417(kSentence) : ReadSymbol{}) << blots;
  }
}

TEST(Pdf417, RefusesAGuessThatNoCheckIsLeftToConfirm) {
  Modules modules = ZintModules("-b PDF417 --cols=5 --secure=1", kSentence);
  // Replaces the second data codeword of the first row. Its bars of 5, 1, 2 and 5 modules give 5 -
  // 1 + 2 - 5 = 1, while the clusters in use are 0, 3 and 6.
  modules[0].replace(3 * 17, 17, "11111010110111110");  // near several codewords, but none
  Picture picture = DrawModules(modules, kModuleWidth, kRowHeight);
  for (int blots = 1; blots <= 4; ++blots) {
    BlotCodeword(picture, 2 * blots, blots);
    // Level 1 has 4 checks. The false codeword costs two as an error and each blot one: two blots
    // make 4, three make 5. Taken for an erasure, it would use up the last check beside three
    // blots.
    EXPECT_EQ(Read(picture), blots <= 2 ? Pdf417(kSentence) : ReadSymbol{}) << blots;
  }
}

// "AA" is the codeword 0, which the reader cannot tell from a codeword that it failed to read.
TEST(Pdf417, CorrectsASymbolWithZeroCodewords) {
  // The three pairs of letters are three zero codewords. Even if all are taken for unread, they
  // and the blot make 4 erasures for 8 checks.
  Picture picture = DrawPdf417("--cols=2 --secure=2", "AAAAAA");
  BlotCodeword(picture, 4, 1);
  EXPECT_EQ(Read(picture), Pdf417("AAAAAA"));
}

TEST(Pdf417, KeepsWithinItsTextBufferAndWorkMemory) {
  const Picture picture = DrawPdf417("--cols=2", "Twelve bytes");
  const auto decode = [&](size_t capacity, size_t workBytes) {
    // The question marks show afterwards which places the decoder has written.
    std::vector<char> text(capacity, '?');
    std::vector<std::byte> work(workBytes);
    BarcodeResult result{.text = text};
    const bool isRead = DecodePdf417({View(picture), work}, result);
    EXPECT_EQ(result.length, isRead ? 12 : 0);
    return std::string(text.begin(), text.end());
  };
  const size_t plenty = 3 * picture.pixels.size();
  // A zero follows the text where there is room, and the place after it stays untouched. The
  // length is given because the literal holds that zero itself.
  EXPECT_EQ(decode(14, plenty), std::string("Twelve bytes\0?", 14));
  EXPECT_EQ(decode(12, plenty), "Twelve bytes");
  // One character short, the decoder delivers no part of the text and leaves an empty string.
  EXPECT_EQ(decode(11, plenty)[0], 0);
  // Wherever the work memory runs out, the outcome must be the whole text or none.
  for (size_t workBytes = 0; workBytes < plenty; workBytes += 4999) {
    const std::string text = decode(12, workBytes);
    EXPECT_TRUE(text[0] == 0 || text == "Twelve bytes") << workBytes;
  }
}

TEST(Pdf417, ReadsCutAndStainedSymbolsRightOrNotAtAll) {
  const Picture whole = DrawPdf417("--cols=3 --secure=4", kSentence);
  std::mt19937 random(1);
  int read = 0;
  for (int trial = 0; trial < 200; ++trial) {
    Picture stained = whole;
    // From 0 to 11 stains, by turns white and black, so that both lost bars and false ones occur.
    for (int stain = 0; stain < trial % 12; ++stain) {
      const int x = random() % whole.width;
      const int y = random() % whole.height;
      FillBox(stained, MakeBoxRect(x, x + 30, y, y + 12), stain % 2 ? kInk : kPaper);
    }
    BoxRect kept = Bounds(View(whole));
    // Cuts 0 to 59 pixels off the left and the top. The margin is 48, so up to 11 pixels of the
    // symbol itself may go, less than half of the 24-pixel bar that begins the start pattern.
    for (int16_t* side : {&kept.left, &kept.top}) *side += random() % (kMargin + 12);
    for (int16_t* side : {&kept.right, &kept.bottom}) *side -= random() % (kMargin + 24);
    Picture cut = BlankPicture(Width(kept), Height(kept));
    CopyImage(View(cut), Crop(View(stained), kept));
    const ReadSymbol symbol = Read(Turned(cut, trial % 4));
    if (symbol == ReadSymbol{}) continue;
    EXPECT_EQ(symbol, Pdf417(kSentence)) << trial;
    ++read;
  }
  // Without this, a decoder that refused every picture would pass.
  EXPECT_GT(read, 60);
}

}  // namespace
}  // namespace qavlexo::test
