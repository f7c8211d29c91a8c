/*
 * Draws barcodes with known data, saves them as TIFF pages and checks the text files that the
 * engine's exported calls write. Most tests go through one helper that saves the pages, runs the
 * call and reads back out.txt, so page order decides text order. The others call the wide or the
 * zone entry point themselves. Input and output share the fixture's folder.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "end_to_end/host.h"
#include "platform/unicode.h"
#include "support/symbols.h"

namespace qavlexo::test {
namespace {

Picture Code128(const std::string& data) { return DrawModules(ZintModules("-b CODE128", data), 4, 160); }

// The symbol's top left corner lands at x 200, y 300, so the page must be at least 200 wider and
// 300 taller than the symbol.
Picture PageWith(const Picture& symbol, int width, int height) {
  Picture page = BlankPicture(width, height);
  CopyImage(Crop(View(page), MakeBoxRect(200, 200 + symbol.width, 300, 300 + symbol.height)), View(symbol));
  return page;
}

struct Barcodes : Host {
  // A failed call is reported but does not stop the test, and the text returned is then whatever
  // out.txt holds.
  std::string ReadPages(const std::vector<Picture>& pages) {
    SavePages(pages, folder / "in.tif");
    EXPECT_EQ(
        QAVLEXOEngine_BarcodeRecognitionA(engine, (folder / "in.tif").c_str(), &kTiff, (folder / "out.txt").c_str()),
        QAVLEXO_OK);
    return ReadFile(folder / "out.txt");
  }
};

// The blank page adds neither text nor separator, and "first" recurs because it stands on two
// pages.
TEST_F(Barcodes, ThePagesTextsAreJoinedAndEachComesOnce) {
  EXPECT_EQ(ReadPages({BlankPicture(1000, 800), Code128("first"), PageWith(Code128("second"), 1000, 800),
                       PageWith(Code128("first"), 2480, 3508)}),
            "first\r\n\r\nsecond\r\n\r\nfirst");
}

TEST_F(Barcodes, TheWideFlavourReadsTheSameBytes) {
  InitialiseWide();
  SavePages({Code128("wide path")}, folder / "in.tif");
  // U+1D11E takes two UTF-16 units, so the output path also tests surrogate pairs.
  const std::u16string input = ToUtf16(folder / "in.tif"), output = ToUtf16(folder / "вывод \U0001D11E.txt");
  ASSERT_EQ(QAVLEXOEngine_BarcodeRecognitionW(engine, input.c_str(), &kTiff, output.c_str()), QAVLEXO_OK);
  EXPECT_EQ(ReadFile(folder / "вывод \U0001D11E.txt"), "wide path");
}

// One page for each symbol and turn; the texts come back in the order of the pages.
TEST_F(Barcodes, EverySymbologyIsReadAtEveryQuarterTurn) {
  // The text often differs from the data: C25IATA appends a check digit (12345 gives 123457),
  // C25INTER pads to an even count (123 gives 0123), and the EAN add-on after the plus is not
  // expected. A row height of 3 equals the module width, which keeps QR modules square.
  const struct {
    const char* options;
    const char* data;
    const char* text;
    int rowHeight = 80;
  } cases[] = {
      {"CODE128", "Kx-5083", "Kx-5083"},
      {"GS1_128", "[10]QX4[21]58", "10QX42158"},
      {"CODE39 --vers=1", "ABC", "*ABCX*"},
      {"EXCODE39", "Ferry", "*Ferry*"},
      {"CODE93", "Fjord-47", "Fjord-47"},
      {"C25LOGIC", "12345", "12345"},
      {"C25IATA --vers=1", "12345", "123457"},
      {"C25INTER", "123", "0123"},
      {"EANX", "482093716524+30715", "4820937165247"},
      {"EANX", "5407318", "54073180"},
      {"EANX", "30715", "30715"},
      {"UPCA", "07215938406", "072159384065"},
      {"UPCE", "0738159", "7381591"},
      {"CODABAR", "B7093C", "B7093C"},
      {"MSI_PLESSEY --vers=1", "1234567", "12345674"},
      {"QRCODE --binary", "Qavlexo \xC3\xA9", "Qavlexo \xC3\xA9", 3},
      {"PDF417 --binary", "Qavlexo \xC3\xA9", "Qavlexo \xC3\xA9", 9},
  };
  std::vector<Picture> pages;
  std::vector<std::string> expected;
  for (const auto& [options, data, text, rowHeight] : cases) {
    const Picture symbol = DrawModules(ZintModules(std::string("-b ") + options, data), 3, rowHeight);
    for (int turns = 0; turns < 4; ++turns) {
      pages.push_back(Turned(symbol, turns));
      expected.push_back(text);
    }
  }
  const std::string texts = ReadPages(pages);
  std::vector<std::string> read;
  // With no separator left, end becomes the size and start passes it, ending the loop; a trailing
  // separator would yield an extra empty text and fail the comparison.
  for (size_t start = 0; start <= texts.size();) {
    const size_t end = std::min(texts.find("\r\n\r\n", start), texts.size());
    read.push_back(texts.substr(start, end - start));
    start = end + 4;
  }
  EXPECT_THAT(read, testing::ElementsAreArray(expected));
}

TEST_F(Barcodes, APageWithoutOneLeavesAnOldFileAlone) {
  WriteFile(folder / "out.txt", "old");
  EXPECT_EQ(ReadPages({ParagraphPage("Nothing but words stand on this page, and none of them is a barcode at all.")}),
            "old");
}

// A page of more than 1,920,000 pixels is searched in quarters and a centre, none of which holds such a symbol whole.
TEST_F(Barcodes, ASymbolLargerThanAQuarterOfALargePageIsRead) {
  const Picture symbol =
      Convert(DrawModules(ZintModules("-b QRCODE --vers=1", "SPANS THE CUTS"), 72, 72), "-shave 864 -blur 0x2");
  // Version 1 has 21 modules a side, at 72 pixels each 1512, or 2,286,144 pixels in all; a smaller
  // picture would not reach the divided search.
  ASSERT_GT(symbol.width * symbol.height, 1'920'000);
  EXPECT_EQ(ReadPages({symbol}), "SPANS THE CUTS");
}

TEST_F(Barcodes, AFullPageZoneIsReadAfterATextCall) {
  Read(BlankPicture(100, 100));
  SavePicture(PageWith(Code128("whole page"), 2480, 3508), folder / "in.tif");
  // The second zone covers a few bars only.
  const ZoneInfo zones[] = {{QAVLEXO_ZONE_BARCODE, 0, QAVLEXO_BARCODE_CODE128, 0, 0, 2480, 3508},
                            {QAVLEXO_ZONE_BARCODE, 0, QAVLEXO_BARCODE_ANY, 300, 320, 308, 328}};
  ASSERT_EQ(
      QAVLEXOEngine_ZoneRecognitionA(engine, (folder / "in.tif").c_str(), &kTiff, zones, 2, (folder / "out").c_str()),
      QAVLEXO_OK);
  EXPECT_EQ(ReadFile(folder / "out_zone0.txt"), "whole page");
  // A zone without a readable barcode still gets its own empty file, whereas the whole-page call
  // leaves an existing file untouched.
  EXPECT_TRUE(std::filesystem::exists(folder / "out_zone1.txt"));
  EXPECT_EQ(ReadFile(folder / "out_zone1.txt"), "");
}

}  // namespace
}  // namespace qavlexo::test
