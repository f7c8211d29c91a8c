#include <gmock/gmock.h>

#include "end_to_end/host.h"
#include "support/symbols.h"

namespace qavlexo::test {
namespace {

Picture Code128(const std::string& data) { return DrawModules(ZintModules("-b CODE128", data), 4, 160); }

Picture PageWith(const Picture& symbol, int width, int height) {
  Picture page = BlankPicture(width, height);
  CopyImage(Crop(View(page), MakeBoxRect(200, 200 + symbol.width, 300, 300 + symbol.height)), View(symbol));
  return page;
}

struct Barcodes : Host {
  std::string ReadPages(const std::vector<Picture>& pages) {
    SavePages(pages, folder / "in.tif");
    EXPECT_EQ(
        QAVLEXOEngine_BarcodeRecognitionA(engine, (folder / "in.tif").c_str(), &kTiff, (folder / "out.txt").c_str()),
        QAVLEXO_OK);
    return ReadFile(folder / "out.txt");
  }
};

TEST_F(Barcodes, ThePagesTextsAreJoinedAndEachComesOnce) {
  EXPECT_EQ(ReadPages({BlankPicture(1000, 800), Code128("first"), PageWith(Code128("second"), 1000, 800),
                       PageWith(Code128("first"), 2480, 3508)}),
            "first\r\n\r\nsecond\r\n\r\nfirst");
}

TEST_F(Barcodes, APageWithoutOneLeavesAnOldFileAlone) {
  WriteFile(folder / "out.txt", "old");
  EXPECT_EQ(ReadPages({ParagraphPage("Nothing but words stand on this page, and none of them is a barcode at all.")}),
            "old");
}

TEST_F(Barcodes, AFullPageZoneIsReadAfterATextCall) {
  Read(BlankPicture(100, 100));
  SavePicture(PageWith(Code128("whole page"), 2480, 3508), folder / "in.tif");
  const ZoneInfo zone{QAVLEXO_ZONE_BARCODE, 0, QAVLEXO_BARCODE_CODE128, 0, 0, 2480, 3508};
  ASSERT_EQ(
      QAVLEXOEngine_ZoneRecognitionA(engine, (folder / "in.tif").c_str(), &kTiff, &zone, 1, (folder / "out").c_str()),
      QAVLEXO_OK);
  EXPECT_EQ(ReadFile(folder / "out_zone0.txt"), "whole page");
}

}  // namespace
}  // namespace qavlexo::test
