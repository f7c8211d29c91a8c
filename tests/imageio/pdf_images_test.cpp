#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

std::string PdfPage(const std::string& data, const std::string& entries = "/Filter /DCTDecode") {
  return "1 0 obj\n<<\n/Type /Page\n>>\nendobj\n2 0 obj\n<<\n/Subtype /Image\r" + entries + "\n>>\nstream\r\n" + data +
         "\nendstream\nendobj\n";
}

std::string GreyJpeg() { return MakeFile("cjpeg grey.pgm >a.jpg", "a.jpg"); }

PageInfoTable Probe(const std::string& file) {
  PageInfoTable table;
  (void)ProbeImagePages(QAVLEXO_IMAGE_PDF, BytesOf(file), table);
  return table;
}

TEST(PdfImages, EachStreamIsAPageAndKeepsItsNumber) {
  const std::string grey = GreyJpeg(), colour = MakeFile("cjpeg colour.ppm >a.jpg", "a.jpg");
  const std::string fax = PdfPage("data", "/Width 2480 /Height 0850 /Filter /CCITTFaxDecode");
  const std::string file = PdfPage(grey) + fax + PdfPage("no JPEG") + PdfPage(colour + std::string(5 << 20, 0));
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_PDF, file, 0), ReferenceOf(grey, "a.jpg", 1)));
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_PDF, file, 3), ReferenceOf(colour, "a.jpg", 3)));
  EXPECT_EQ(Load(QAVLEXO_IMAGE_PDF, file, 2).status, Status::kUnreadableInput);

  const LoadedPage faxPage = Load(QAVLEXO_IMAGE_PDF, file, 1);
  EXPECT_EQ(faxPage.status, Status::kUnreadableInput);
  EXPECT_EQ(std::tuple(faxPage.pageCount, faxPage.info.width, faxPage.info.height, faxPage.info.bits),
            std::tuple(4, 2480, 850, 1));
}

TEST(PdfImages, KeywordsCountOnlyInTheirOrderAndAtTheEndOfALine) {
  const std::string stream = "stream\n" + GreyJpeg() + "endstream\nendobj\n";
  EXPECT_EQ(Probe("/Page\n/Image\n/DCTDecode " + stream).pageCount, 1);
  EXPECT_EQ(Probe("/Pages\n/Page /Image\n/DCTDecode " + stream).pageCount, 0);
  EXPECT_EQ(Probe("/Page\n/Image /DCTDecode " + stream).pageCount, 0);
  EXPECT_EQ(Probe("/Image\n/Page\n/DCTDecode " + stream).pageCount, 0);
  EXPECT_EQ(Probe("/Page\n/Image\n" + stream + "/DCTDecode ").pageCount, 0);
}

TEST(PdfImages, KeywordsMayStraddleThePiecesOfTheScan) {
  const std::string page = PdfPage("data", "/Width 2480 /Height 850 /Filter /CCITTFaxDecode");
  for (size_t lead = 32'600; lead < 32'800; ++lead) {
    const PageInfoTable table = Probe(std::string(lead, ' ') + page);
    EXPECT_EQ(std::tuple(table.pageCount, table.pages[0].width, table.pages[0].height), std::tuple(1, 2480, 0)) << lead;
    EXPECT_EQ(table.pdfStreams[0].offset, lead + page.find("data"));
    EXPECT_EQ(table.pdfStreams[0].length, 5);
  }
}

TEST(PdfImages, StopsWhenTheTableIsFull) {
  const std::string page = PdfPage(GreyJpeg());
  std::string file;
  for (int i = 0; i < 130; ++i) file += page;
  const LoadedPage last = Load(QAVLEXO_IMAGE_PDF, file, 127);
  EXPECT_EQ(last.status, Status::kOk);
  EXPECT_EQ(last.pageCount, 128);
}

}  // namespace
}  // namespace qavlexo::test
