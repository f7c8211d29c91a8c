#include <gtest/gtest.h>

#include <random>

#include "barcode/linear/grey_lines.h"
#include "barcode/symbols.h"

namespace qavlexo::test {
namespace {

using enum SymbologyCode;

Picture DrawLinear(const std::string& options, const std::string& data, int moduleWidth = 3) {
  return DrawModules(ZintModules("-b " + options, data), moduleWidth, 80);
}

TEST(LinearBarcodes, ReadAtEveryQuarterTurn) {
  const struct {
    const char* options;
    const char* data;
    ReadSymbol expected;
  } cases[] = {
      {"CODE128", "Kx-5083", {kCode128, "Kx-5083"}},
      {"CODE128", "a\tb\x01\x02\x03z99887766", {kCode128, "a\tb\x01\x02\x03z99887766"}},
      {"CODE128", "café", {kCode128, "cafi"}},
      {"CODE128", "A", {}},
      {"CODE128", "12", {}},
      {"GS1_128", "[10]QX4[21]58", {kGs1128, "10QX42158"}},
      {"CODE39", "ABC", {kCode39, "*ABC*"}},
      {"CODE39 --vers=1", "ABC", {kCode39, "*ABCX*"}},
      {"CODE39", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01", {kCode39, "*ABCDEFGHIJKLMNOPQRSTUVWXYZ01*"}},
      {"CODE39", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012", {}},
      {"EXCODE39", "Ferry~`", {kCode39FullAscii, "*Ferry~`*"}},
      {"CODE39", "A/B", {kCode39FullAscii, "*A\"*"}},
      {"CODE39", "+A123", {kCode39Plus, "*+A123*"}},
      {"EXCODE39", "ab", {kCode39FullAscii, "*ab*"}},
      {"EXCODE39", "aB", {kCode39Plus, "*+AB*"}},
      {"CODE93",
       "Fjord-47 with a text; longer than both weights!",
       {kCode93, "Fjord-47 with a text; longer than both weights!"}},
      {"C25LOGIC", "12345", {kDatalogic2Of5, "12345"}},
      {"C25LOGIC", "12", {}},
      {"C25LOGIC --vers=1", "67890", {kDatalogic2Of5, "678902"}},
      {"C25IATA", "12345", {kIata2Of5, "12345"}},
      {"C25IATA --vers=1", "12345", {kIata2Of5, "123457"}},
      {"C25INTER", "123", {kInterleaved2Of5, "0123"}},
      {"C25INTER", "40718265930412", {kInterleaved2Of5, "40718265930412"}},
      {"C25INTER", "12", {}},
      {"C25INTER", "123456789012345678901234567890", {kInterleaved2Of5, "123456789012345678901234567890"}},
      {"C25INTER", "12345678901234567890123456789012", {}},
      {"EANX", "482093716524", {kEan13, "4820937165247"}},
      {"EANX", "978782817280+30715", {kEan13, "9787828172805"}},
      {"EANX", "482093716524+12", {kEan13, "4820937165247"}},
      {"EANX", "5407318", {kEan8, "54073180"}},
      {"EANX", "30715", {kEan5, "30715"}},
      {"EANX", "12", {kEan2, "12"}},
      {"UPCA", "07215938406", {kUpcA, "072159384065"}},
      {"UPCE", "0738159", {kUpcE, "7381591"}},
      {"UPCE", "0654321", {kUpcE, "6543217"}},  // the last digit says where the left-out zeros go
      {"UPCE", "0987603", {kUpcE, "9876034"}},
      {"UPCE", "0765434", {kUpcE, "7654349"}},
      {"UPCE", "1123456", {}},
      {"CODABAR", "A0123456789-$:/.+D", {kCodabar, "A0123456789-$:/.+D"}},
      {"CODABAR", "B7093C", {kCodabar, "B7093C"}},
      {"MSI_PLESSEY", "1234567890", {kMsi, "1234567890"}},
      {"MSI_PLESSEY --vers=1", "1234567", {kMsi, "12345674"}},
      {"MSI_PLESSEY", "12", {}},
      {"PLESSEY", "1A2B", {}},  // zint's terminator is too narrow, and it must not pass for MSI
  };
  for (const auto& [options, data, expected] : cases) {
    const Picture symbol = DrawLinear(options, data);
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(ReadBarcode(Turned(symbol, turns)), expected) << options << " turned " << turns;
    }
  }
}

// A photograph often cuts the quiet zones off; the image's edge is one. Cut into the bars, a symbol is read right or
// not at all.
TEST(LinearBarcodes, ASymbolThatMeetsTheImagesEdgesIsRead) {
  const struct {
    const char *options, *data;
    ReadSymbol expected;
  } cases[] = {{"CODE128", "Kx-5083", {kCode128, "Kx-5083"}},
               {"CODE39", "FERRY-DECK", {kCode39, "*FERRY-DECK*"}},
               {"CODABAR", "D8402651973D", {kCodabar, "D8402651973D"}},
               {"EANX", "482093716524", {kEan13, "4820937165247"}}};
  constexpr int kMargin = 16 * 3;
  for (const auto& [options, data, expected] : cases) {
    const Picture symbol = DrawLinear(options, data);
    for (int cut = 0; cut < 12; ++cut) {
      const Picture edged = Convert(symbol, "-shave " + std::to_string(kMargin + cut) + "x0");
      for (int turns = 0; turns < 4; ++turns) {
        const ReadSymbol read = ReadBarcode(Turned(edged, turns));
        if (cut == 0 || read != ReadSymbol{}) {
          EXPECT_EQ(read, expected) << options << " cut " << cut << " turned " << turns;
        }
      }
    }
  }
}

TEST(LinearBarcodes, PlesseyNeedsItsFullTerminatorAndItsCrc) {
  std::string row = ZintModules("-b PLESSEY", "1A2B")[0];
  const size_t terminator = 4 * 4 * 7;  // after the start, four digits and two of the check
  row.insert(terminator, "1");
  EXPECT_EQ(ReadBarcode(DrawModules({row}, 3, 40)), (ReadSymbol{kPlessey, "1A2B70"}));
  row.replace(16, 4, "1000");
  EXPECT_EQ(ReadBarcode(DrawModules({row}, 3, 40)), ReadSymbol{});
}

// The strokes of a line of text give narrow bars at an even pitch, which read as zeros, and other ink stands close.
TEST(LinearBarcodes, APlesseyTextOfZerosOrWithoutQuietZonesIsNone) {
  std::string sound = ZintModules("-b PLESSEY", "1A2B")[0];
  sound.insert(4 * 4 * 7, "1");
  std::string zeros = ZintModules("-b PLESSEY", "0")[0];
  zeros.insert(4 * 4 * 4, "1");
  const std::string bar = "111100";
  for (const std::string& row : {zeros, bar + sound, sound + "0" + bar}) {
    EXPECT_EQ(ReadBarcode(DrawModules({row}, 3, 40)), ReadSymbol{}) << row;
  }
  EXPECT_EQ(ReadBarcode(DrawModules({bar + "00000000" + sound + "00000000" + bar}, 3, 40)),
            (ReadSymbol{kPlessey, "1A2B70"}));
}

TEST(LinearBarcodes, AUpcEWhoseDigitsDisagreeWithItsCheckDigitIsNone) {
  std::string row = ZintModules("-b UPCE", "0123456")[0];
  ASSERT_EQ(row.substr(17, 7), "0111101");  // the third digit, a 3 of set A
  // A 4 of set A: the parities still carry the check digit 5, but 124456 needs a 4.
  row.replace(17, 7, "0100011");
  for (int turns = 0; turns < 4; ++turns)
    EXPECT_EQ(ReadBarcode(Turned(DrawModules({row}, 3, 80), turns)), ReadSymbol{});
}

TEST(LinearBarcodes, AnAddOnInsideOtherBarsIsNone) {
  for (const char* data : {"39", "30715"}) {
    std::string row = ZintModules("-b EANX", data)[0];
    row.resize(row.rfind('1') + 1);
    EXPECT_EQ(ReadBarcode(DrawModules({row + "0110101"}, 3, 40)), ReadSymbol{});
  }
  // Cut short on the left, these read as the add-ons "29" and "25" when nothing need follow an add-on.
  for (const auto& [options, data] : {std::pair("-b EANX", "7892012"), {"-b UPCA", "74926887544"}}) {
    Modules part = ZintModules(options, data);
    for (std::string& row : part) row.erase(0, 19);
    EXPECT_EQ(ReadBarcode(DrawModules(part, 2, 20)), ReadSymbol{}) << data;
  }
}

// As printed, the guards and the add-on reach below the main symbol's digits, and so do many lines of a photograph.
TEST(LinearBarcodes, ALineAcrossTheAddOnAloneDoesNotStandForTheMainSymbol) {
  const std::string whole = ZintModules("-b EANX", "482093716524+30715")[0];
  std::string guardsAndAddOn = whole;
  guardsAndAddOn.replace(3, 42, 42, '0').replace(50, 42, 42, '0');  // the digits of both halves
  const struct {
    Modules rows;
    ReadSymbol expected;
  } cases[] = {
      {{whole, guardsAndAddOn, guardsAndAddOn}, {kEan13, "4820937165247"}},
      {{guardsAndAddOn}, {}},
      {{guardsAndAddOn.substr(95)}, {kEan5, "30715"}},
  };
  for (const auto& [rows, expected] : cases) {
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(ReadBarcode(Turned(DrawModules(rows, 3, 30), turns)), expected) << rows.size() << " turned " << turns;
    }
  }
}

// Without its check digit, a 2 of 5 symbol is a few digits that a line through anything may spell by chance.
TEST(LinearBarcodes, ATextWithoutCheckIsTakenOnlyFromMoreThanOneLine) {
  const Modules symbol = ZintModules("-b C25LOGIC", "12345");
  EXPECT_EQ(ReadBarcode(DrawModules(symbol, 3, 1)), ReadSymbol{});
  EXPECT_EQ(ReadBarcode(DrawModules(symbol, 3, 2)), (ReadSymbol{kDatalogic2Of5, "12345"}));
}

// A line across a blurred or skewed symbol can misread a digit in a way that a check digit of modulo 10 passes.
TEST(LinearBarcodes, AnEanTextThatOneLineReadsGivesWayToOneThatTwoLinesRead) {
  const std::string ean = ZintModules("-b EANX", "482093716524")[0];
  const std::string other = ZintModules("-b EANX", "978782817280")[0];
  Modules rows(44, ean);
  // The first line scanned is the middle one.
  rows[DrawModules(rows, 3, 1).height / 2 - 16 * 3] = other;
  for (int turns = 0; turns < 4; ++turns) {
    EXPECT_EQ(ReadBarcode(Turned(DrawModules(rows, 3, 1), turns)), (ReadSymbol{kEan13, "4820937165247"})) << turns;
    EXPECT_EQ(ReadBarcode(Turned(DrawModules({other}, 3, 1), turns)), (ReadSymbol{kEan13, "9787828172805"})) << turns;
  }
}

TEST(LinearBarcodes, PostnetIsTriedWhateverTheFamily) {
  const ReadSymbol cases[] = {
      {kPostnet5, "12345"}, {kPostnet6, "123450"}, {kPostnet9, "123456789"}, {kPostnet11, "90807060504"}};
  for (const ReadSymbol& expected : cases) {
    EXPECT_EQ(ReadBarcode(DrawModules(ZintModules("-b POSTNET", expected.text), 4, 15), BarcodeFamily::kTwoDimensional),
              expected);
  }
  EXPECT_EQ(ReadBarcode(DrawLinear("CODE128", "Kx-5083"), BarcodeFamily::kTwoDimensional), ReadSymbol{});
}

TEST(LinearBarcodes, ALargeRegionDoesNotBlindTheNextSmallOne) {
  EXPECT_EQ(ReadBarcode(BlankPicture(2480, 3508), BarcodeFamily::kLinear), ReadSymbol{});
  EXPECT_EQ(ReadBarcode(DrawLinear("CODE128", "Kx-5083", 2)).text, "Kx-5083");
}

// As a photograph cut close around a symbol has it; a region too small for any symbol is not scanned.
TEST(LinearBarcodes, AShortRegionIsScanned) {
  const Picture symbol = DrawModules(ZintModules("-b CODE128", "Kx-5083"), 2, 12);
  ASSERT_LT(symbol.height, 80);
  for (int turns = 0; turns < 4; ++turns) {
    EXPECT_EQ(ReadBarcode(Turned(symbol, turns)), (ReadSymbol{kCode128, "Kx-5083"})) << turns;
    EXPECT_EQ(ReadBarcode(Turned(Convert(symbol, "-gravity center -crop 0x15+0+0 +repage"), turns)), ReadSymbol{});
  }
}

// The image's edge counts as a quiet zone, so a box line or a letter before the symbol is tried as its start.
TEST(LinearBarcodes, ACode128BehindAStrayBarIsRead) {
  const Picture symbol = DrawLinear("CODE128", "Kp-5170");
  // Both leave the symbol a quiet zone of more than ten modules.
  Picture boxed = symbol;
  OutlineBox(boxed, MakeBoxRect(4, symbol.width - 4, 4, symbol.height - 4), kInk, 4);
  Picture lettered = symbol;
  FillBox(lettered, MakeBoxRect(6, 10, symbol.height / 3, 2 * symbol.height / 3), kInk);
  for (const Picture& picture : {boxed, lettered}) {
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(ReadBarcode(Turned(picture, turns)), (ReadSymbol{kCode128, "Kp-5170"})) << turns;
    }
  }
}

// At a module and a half, a pixel more or less in a run is a module more or less, and the narrow spaces between
// blurred bars hardly lighten; a camera averages the modules into the pixels.
TEST(LinearBarcodes, ReadsSymbolsWhoseModulesAreNarrowerThanTwoPixels) {
  const struct {
    const char *options, *data;
    ReadSymbol expected;
  } cases[] = {{"EANX", "400638133393", {kEan13, "4006381333931"}},
               {"UPCA", "72527273070", {kUpcA, "725272730706"}},
               {"UPCE", "0654321", {kUpcE, "6543217"}},
               {"CODE128", "Qz-0816", {kCode128, "Qz-0816"}}};
  for (const auto& [options, data, expected] : cases) {
    const Picture symbol = DrawModules(ZintModules(std::string("-b ") + options, data), 6, 160);
    for (const char* shrink : {"-filter box -resize 25%", "-filter box -resize 30% -blur 0x0.5"}) {
      const Picture small = Convert(symbol, shrink);
      for (int turns = 0; turns < 4; ++turns) {
        EXPECT_EQ(ReadBarcode(Turned(small, turns)), expected) << options << ' ' << shrink << " turned " << turns;
      }
    }
  }
}

// Glare beside a dim label puts the one threshold of the region above the label's paper, and a shadow across the
// symbol puts it wrong across half of it.
TEST(LinearBarcodes, ReadsSymbolsInGlareAndShadow) {
  const Picture symbol = DrawLinear("EANX", "871125300120", 3);
  const Picture glare =
      Convert(symbol, "+level 8%,50% -bordercolor gray60 -border 30 -bordercolor gray93 -border 120 -blur 0x0.7");
  const Picture shadow = Convert(symbol,
                                 "\\( +clone -sparse-color barycentric 0,0,white,%[w],0,gray30 \\) "
                                 "-compose multiply -composite -blur 0x0.6");
  for (const Picture& picture : {glare, shadow}) {
    for (int turns = 0; turns < 4; ++turns) {
      EXPECT_EQ(ReadBarcode(Turned(picture, turns)), (ReadSymbol{kEan13, "8711253001202"})) << turns;
    }
  }
}

// The second reading looks at 32 rows, here 10 pixels apart from the fifth on, so that bars 7 pixels high meet one
// of them. A text whose check a line of a photograph passes by chance, or which has none, needs a second line there;
// one of a sound check stands alone.
TEST(LinearBarcodes, OneGreyLineGivesOnlyASoundlyCheckedText) {
  std::string plessey = ZintModules("-b PLESSEY", "1A2B")[0];
  plessey.insert(4 * 4 * 7, "1");  // the terminator in full
  const struct {
    const char* name;
    Modules modules;
    ReadSymbol read, onOneLine;
  } cases[] = {
      {"Code 128", ZintModules("-b CODE128", "Qz-0816"), {kCode128, "Qz-0816"}, {kCode128, "Qz-0816"}},
      {"EAN-13", ZintModules("-b EANX", "400638133393"), {kEan13, "4006381333931"}, {kEan13, "4006381333931"}},
      {"2 of 5", ZintModules("-b C25INTER --vers=1", "6907439150008"), {kInterleaved2Of5, "69074391500084"}, {}},
      {"Plessey", {plessey}, {kPlessey, "1A2B70"}, {}}};
  for (const auto& [name, modules, read, onOneLine] : cases) {
    // A dim label in a bright surround, which puts the region's one threshold above the label's paper.
    const Picture label = Convert(DrawModules(modules, 3, 7), "+level 8%,50%");
    Picture page = BlankPicture(label.width + 40, 320, 237);
    for (int y = 0; y < label.height; ++y) {
      std::ranges::copy_n(label.pixels.begin() + ptrdiff_t{y} * label.width, label.width,
                          page.pixels.begin() + ptrdiff_t{y + 2} * page.width + 20);
    }
    EXPECT_EQ(ReadBarcode(page), onOneLine) << name;
    page = Convert(page, "-crop " + std::to_string(page.width) + "x80+0+0 -scale 100%x400%");
    EXPECT_EQ(ReadBarcode(page), read) << name << ", bars across many lines";
  }
}

TEST(LinearBarcodes, AGreyLineIsMeasuredOnlyWithRoomForAllItsRuns) {
  std::vector<uint8_t> levels(40, kPaper);
  for (size_t i = 10; i < 30; i += 4) levels[i] = levels[i + 1] = 0;
  const linear::GreyLine line{levels.data(), int(levels.size()), 1};
  std::vector<int> scratch(linear::GreyScratchSize(line.length)), slots(linear::GreyRunSlots(line.length));
  EXPECT_EQ(linear::ExtractGreyRuns(line, scratch, slots).size(), 2 * 5 + 1u);
  EXPECT_TRUE(linear::ExtractGreyRuns(line, std::span(scratch).first(scratch.size() - 1), slots).empty());
  EXPECT_TRUE(linear::ExtractGreyRuns(line, scratch, std::span(slots).first(slots.size() - 1)).empty());
}

// For the sanitizers: every decoder meets the end of the line in the middle of a character.
TEST(LinearBarcodes, TruncatedSymbolsAndNoiseGiveNoWrongCheckedText) {
  for (const char* options : {"CODE128", "CODE93", "CODE39", "C25LOGIC", "C25IATA", "C25INTER", "EANX", "MSI_PLESSEY",
                              "PLESSEY", "POSTNET"}) {
    const Modules whole = ZintModules(std::string("-b ") + options, "12345");
    for (size_t length = 1; length + 4 < whole[0].size(); ++length) {
      Modules part = whole;
      for (std::string& row : part) row.resize(length);
      const SymbologyCode code = ReadBarcode(DrawModules(part, 3, 4), BarcodeFamily::kLinear).code;
      EXPECT_TRUE(code != kCode128 && code != kCode93 && code != kCode39) << options << ' ' << length;
    }
  }
  std::mt19937 random(1);
  for (const int side : {8, 80, 400}) {
    Picture noise = BlankPicture(side, side);
    for (uint8_t& pixel : noise.pixels) pixel = random();
    EXPECT_NE(ReadBarcode(noise).code, kEan13);
  }
}

}  // namespace
}  // namespace qavlexo::test
