/*
 * Writes small PDF files by hand or with img2pdf, tiff2pdf and qpdf, and checks which pages load
 * as their JPEG image and which are refused, and why. PdfOf numbers the objects and lays down the
 * cross-reference table; TwoPages and PagesOfOneTree build on it. A probe notes in the table where
 * each page's image lies or why it is refused, and the load works from that table. A file refused
 * whole shows in pdfRefusal and a page count of 0, a single page in pdfStreams[i].refusal while it
 * is still counted.
 */
#include <cstdio>

#include "base/block_pool.h"
#include "imageio/loading.h"
#include "imageio/pdf_turns.h"

namespace qavlexo::test {
namespace {

std::string GreyJpeg() { return MakeFile("cjpeg grey.pgm >a.jpg", "a.jpg"); }
std::string ColourJpeg() { return MakeFile("cjpeg colour.ppm >a.jpg", "a.jpg"); }

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string JpegImage(const std::string& jpeg, const std::string& entries = "",
                      const std::string& filter = "/DCTDecode") {
  return Stream(
      "/Type /XObject /Subtype /Image /Width 67 /Height 45 /BitsPerComponent 8 /Filter " + filter + ' ' + entries,
      jpeg);
}

// A file of these objects, numbered from 1; the first is the catalogue.
std::string PdfOf(const std::vector<std::string>& objects) {
  std::string file = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object's header is written, since a cross-reference has to point at the
    // number that opens it, as in 3 0 obj.
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t table = file.size();
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    // An entry has to be 20 bytes long: 10 digits, a space, 5 digits, a space, n, a space and a
    // newline. The 21st char holds the terminator that snprintf adds.
    std::array<char, 21> entry;
    std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", offset);
    file += entry.data();
  }
  return file + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
}

// Page 1 shows the grey JPEG; page 2 has `resources` and draws `content`, in which /J is the grey JPEG again and
// /X is object 7.
std::string TwoPages(const std::string& resources, const std::string& content, const std::string& seventh = "null") {
  const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 72] /Contents ";
  // Objects 3 and 4 are the pages, and 5 and 8 their contents. Page 1 stays plain whatever the
  // caller passes, so a test can tell one refused page from a refused file.
  return PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                page + "5 0 R /Resources << /XObject << /J 6 0 R >> >> >>",
                page + "8 0 R /Resources << /XObject << /J 6 0 R /X 7 0 R >> " + resources + " >> >>",
                Stream("", "q 144 0 0 72 0 0 cm /J Do Q"), JpegImage(GreyJpeg()), seventh, Stream("", content)});
}

std::string PagesOfOneTree(int count);

PageInfoTable Probe(const std::string& file) {
  PageInfoTable table;
  (void)ProbeImagePages(QAVLEXO_IMAGE_PDF, BytesOf(file), table);
  return table;
}

// The tree gives the order, and a page takes what it lacks from the nodes above it: the second page in the file is
// the first in the tree, and neither has resources or a size of its own.
TEST(PdfImages, ReadsThePagesInTheOrderOfTheTreeWithWhatTheyInherit) {
  const std::string grey = GreyJpeg(), colour = ColourJpeg();
  // Node 2 lists node 4 before page 3, and node 4 leads to page 10, so page 10 comes first. Its
  // content, object 6, has invisible text and then the form 9, which draws /G without resources of
  // its own; the name is found among those that node 2 hands down to the page.
  const std::string file = PdfOf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [4 0 R 3 0 R] /Count 2 /MediaBox [0 0 72 36] "
      "/Resources << /XObject << /G 7 0 R /C 8 0 R /F 9 0 R >> >> >>",
      "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [10 0 R] /Count 1 >>",
      Stream("", "q 72 0 0 36 0 0 cm /C Do Q"),
      Stream("", "BT /F1 12 Tf 3 Tr (under the scan) Tj ET /F Do"),
      JpegImage(grey),
      JpegImage(colour, ""),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 72 36]", "q 72 0 0 36 0 0 cm /G Do Q"),
      "<< /Type /Page /Parent 4 0 R /Contents [6 0 R] >>",
  });
  const LoadedPage first = Load(QAVLEXO_IMAGE_PDF, file, 0);
  EXPECT_EQ(first.pageCount, 2);
  EXPECT_TRUE(LoadedAs(first, ReferenceOf(grey, "a.jpg", 1)));
  EXPECT_EQ(first.info.dpi, 67);  // 67 pixels over 72 points
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_PDF, file, 1), ReferenceOf(colour, "a.jpg", 3)));
}

// The resolution is rounded: a writer sizes the page from it in whole or hundredths of points, so 300 dpi comes back
// a little above or below 300.
TEST(PdfImages, TakesTheResolutionOfAPageToTheNearestDot) {
  // 67 pixels * 72 / 16.1 points is 299.6, so 300, and 67 * 72 / 16.05 is 300.6, so 301. The
  // content draws the image one point wide, so these figures follow from the width of the page and
  // not from the size at which the image is drawn.
  for (const auto& [mediaBox, dpi] : {std::pair{"[0 0 16.1 10.8]", 300}, {"[0 0 16.05 10.8]", 301}}) {
    const std::string file = PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + mediaBox +
                                        " /Contents 4 0 R /Resources << /XObject << /J 5 0 R >> >> >>",
                                    Stream("", "/J Do"), JpegImage(GreyJpeg())});
    EXPECT_EQ(Load(QAVLEXO_IMAGE_PDF, file, 0).info.dpi, dpi) << mediaBox;
  }
}

// Each page but the one of a single plain JPEG is counted and cannot be read, so the pages keep their numbers.
TEST(PdfImages, ReadsNoPageThatIsNotOneJpegImage) {
  struct Case {
    const char* what;
    std::string resources, content, seventh = "null";
  };
  // The seventh string becomes object 7, which the content calls /X. The form that draws itself is
  // that object with /X in its own resources, so following it blindly would never end.
  const Case cases[] = {
      {"no image", "", "BT /F1 12 Tf (text) Tj ET"},
      {"an image listed, not drawn", "", "0 0 m 9 9 l S"},
      {"two images", "", "/J Do /J Do"},
      {"two strips that make up the page", "", "q 144 0 0 36 0 36 cm /J Do Q q 144 0 0 36 0 0 cm /X Do Q",
       JpegImage(GreyJpeg())},
      {"an inline image", "", "/J Do BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI"},
      {"a mask over it", "", "/X Do", JpegImage(GreyJpeg(), "/SMask 6 0 R")},
      {"its tones inverted", "", "/X Do", JpegImage(GreyJpeg(), "/Decode [1 0]")},
      {"another filter first", "", "/X Do", JpegImage(GreyJpeg(), "", "[/FlateDecode /DCTDecode]")},
      {"a form that draws itself", "", "/X Do",
       Stream("/Subtype /Form /Resources << /XObject << /X 7 0 R >> >>", "/X Do")},
      {"an object that is no picture", "", "/X Do", "[/J]"},
      {"an image of no data", "", "/X Do", JpegImage("")},
  };
  for (const Case& test : cases) {
    const std::string file = TwoPages(test.resources, test.content, test.seventh);
    // Page 1 still has to load and the count has to stay 2, which shows that the refusal touches
    // page 2 alone.
    EXPECT_EQ(Load(QAVLEXO_IMAGE_PDF, file, 0).status, Status::kOk) << test.what;
    const LoadedPage second = Load(QAVLEXO_IMAGE_PDF, file, 1);
    EXPECT_EQ(std::tuple(second.pageCount, second.status), std::tuple(2, Status::kUnreadableInput)) << test.what;
  }
}

// A page is read from where the probe found its image, so that a file is parsed once for all its pages: the pages
// still load once the cross-references behind the images are gone.
TEST(PdfImages, ReadsEachPageFromWhereItsProbeFoundTheImage) {
  const std::string file = TwoPages("", "q 144 0 0 72 0 0 cm /J Do Q");
  PageInfoTable table;
  ASSERT_EQ(ProbeImagePages(QAVLEXO_IMAGE_PDF, BytesOf(file), table), Status::kOk);
  std::string garbled = file;
  const size_t table_start = garbled.rfind("xref");
  // As many bytes are written as are lost, and nothing before table_start moves, so the place that
  // the probe noted for the image still holds.
  garbled.replace(table_start, garbled.size() - table_start, garbled.size() - table_start, 'x');
  const PageInfo info = table.pages[1];
  PageBuffers buffers({QAVLEXO_IMAGE_PDF, QAVLEXO_RAW_INTERLEAVED, info.width, info.height, 8, 1, kDefaultResolution});
  const Status status = LoadMemoryPage(BytesOf(garbled), table, 1, buffers.page, buffers.block);
  EXPECT_TRUE(LoadedAs(ResultOf(status, buffers.page), ReferenceOf(GreyJpeg(), "a.jpg", 1)));
}

// A reader turns the page by its /Rotate, and the content may turn the image: the page loads as it is shown.
TEST(PdfImages, LoadsAPageTurnedAsItIsShown) {
  constexpr const char* kUpright = "67 0 0 45 0 0 cm /J Do";
  constexpr const char* kTurnedRight = "0 -67 45 0 0 67 cm /J Do";  // its top at the right of the page
  struct Case {
    const char* rotate;
    const char* content;
    const char* mediaBox;
    int degrees;             // clockwise, from the image as stored
    const char* above = "";  // what the node above the page gives it
  };
  // Turns add up: /Rotate 270 on an image already turned right by 90 makes 360, so 0, and -90
  // counts as 270. The page's own /Rotate wins over the node above it, even when it is 0. The
  // terms of 0.00000000000000006 are as good as zero and must not count as a slant.
  const Case cases[] = {
      {"", kUpright, "[0 0 67 45]", 0},
      {"/Rotate 90", kUpright, "[0 0 67 45]", 90},
      {"/Rotate 180", kUpright, "[0 0 67 45]", 180},
      {"/Rotate 270", kUpright, "[0 0 67 45]", 270},
      {"/Rotate -90", kUpright, "[0 0 67 45]", 270},
      {"/Rotate 90.0", kUpright, "[0 0 67 45]", 90},
      {"/Rotate 270.0", kTurnedRight, "[0 0 45 67]", 0},
      {"/Rotate 0.0", kUpright, "[0 0 67 45]", 0, "/Rotate 90"},
      {"", kUpright, "[0 0 67 45]", 90, "/Rotate 90.0"},
      {"", kTurnedRight, "[0 0 45 67]", 90},
      {"/Rotate 270", kTurnedRight, "[0 0 45 67]", 0},
      {"", "-67 0 0 -45 67 45 cm /J Do", "[0 0 67 45]", 180},
      {"", "0.00000000000000006 -67 45 -0.00000000000000006 0 67 cm /J Do", "[0 0 45 67]", 90},
  };
  const std::string grey = GreyJpeg();
  for (const Case& test : cases) {
    const std::string file = PdfOf({"<< /Type /Catalog /Pages 2 0 R >>",
                                    std::string("<< /Type /Pages /Kids [3 0 R] /Count 1 ") + test.above + " >>",
                                    std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + test.mediaBox + ' ' +
                                        test.rotate + " /Contents 4 0 R /Resources << /XObject << /J 5 0 R >> >> >>",
                                    Stream("", test.content), JpegImage(grey)});
    // The JPEG is decoded before it is turned, and LoadedAs crops the turned picture, so the page
    // has to be turned first and cropped afterwards. At 90 degrees this order loses the top row of
    // the stored image, where the other would lose the bottom row.
    const std::string turned =
        MakeFile("cjpeg grey.pgm >a.jpg && convert a.jpg -rotate " + std::to_string(test.degrees) + " b.pgm", "b.pgm");
    EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_PDF, file), ReferenceOf(turned, "b.pgm", 1)))
        << test.rotate << ' ' << test.content;
  }
}

TEST(PdfImages, TurnsPixelsInPlaceByEveryQuarter) {
  const Picture picture = SamplePicture(3, 7, 5);
  for (int turns = 0; turns < 4; ++turns) {
    std::vector<uint8_t> pixels = picture.pixels;
    std::vector<std::byte> pool(kMinBlockPoolBytes);
    const ScopedBlockPool scoped(pool);
    ASSERT_TRUE(TurnPageInPlace(pixels.data(), 7, 5, 3, turns));
    const int width = turns % 2 ? 5 : 7;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        // Where (x, y) goes after each quarter turn clockwise.
        int tx = x, ty = y, w = 7, h = 5;
        for (int turn = 0; turn < turns; ++turn) {
          // One turn takes (x, y) to (h - 1 - y, x): in a height of 5 the top left pixel goes to
          // (4, 0), the top right. The pair is built before either variable changes, so both terms
          // use the old values, and w and h swap because the next turn sees a page with its sides
          // exchanged.
          std::tie(tx, ty) = std::pair(h - 1 - ty, tx);
          std::swap(w, h);
        }
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(pixels[size_t(ty * width + tx) * 3 + c], picture.pixels[size_t(y * 7 + x) * 3 + c])
              << turns << " turns at " << x << ',' << y;
        }
      }
    }
  }
}

// A page whose content paints over or beside its image, or shows it through a clip that is no rectangle, is not read
// as its image, and says why; hidden paint, invisible text and a clip or crop that leaves the image whole do no harm.
TEST(PdfImages, ReadsAPageAsItsImageOnlyWhenItShowsTheImageWholeAndAlone) {
  constexpr const char* kImage = "q 144 0 0 72 0 0 cm /J Do Q ";
  // The entry ca is the opacity of fills and images, so /Half makes the image see-through; /Plain
  // sets only a line width and the normal blend mode, which change nothing in an image.
  constexpr const char* kGraphicsStates = "/ExtGState << /Half << /ca 0.5 >> /Plain << /LW 2 /BM /Normal >> >>";
  struct Case {
    const char* what;
    std::string content;
    PdfRefusal refusal;
    std::string pageEntries = "";
  };
  // Order decides between paint over and under: text before a full-page image is covered by it,
  // and text after it is not. An image of 60 by 30 points leaves most of the page bare, so text
  // there counts as beside it. The crop box 0.3 points wide spans 0.3 * 67 / 144 = 0.14 pixels.
  // Among the annotations, /F 2 is the hidden flag, and 5 0 R borrows page 1's content stream as
  // an appearance.
  const Case cases[] = {
      {"a black box over a heading", std::string(kImage) + "0 g 10 50 80 12 re f", PdfRefusal::kPaintedOver},
      {"a white box over the page", std::string(kImage) + "1 g 0 0 144 72 re f", PdfRefusal::kPaintedOver},
      {"a line over it", std::string(kImage) + "0 0 m 144 72 l S", PdfRefusal::kPaintedOver},
      {"visible text over it", std::string(kImage) + "BT /F1 9 Tf 5 5 Td (seen) Tj ET", PdfRefusal::kPaintedOver},
      {"invisible text over it", std::string(kImage) + "BT /F1 9 Tf 3 Tr (hidden) Tj ET", PdfRefusal::kNone},
      {"paint that it hides", "0 g 0 0 144 72 re f BT (under) Tj ET " + std::string(kImage), PdfRefusal::kNone},
      {"text beside a small image", "BT (beside) Tj ET q 60 0 0 30 0 0 cm /J Do Q", PdfRefusal::kPaintedBeside},
      {"an image drawn outside the page", "q 144 0 0 72 400 400 cm /J Do Q", PdfRefusal::kNotShown},
      {"an image outside its clip", "q 0 0 20 20 re W n 144 0 0 72 50 50 cm /J Do Q", PdfRefusal::kNotShown},
      {"a crop box round the page", kImage, PdfRefusal::kNone, "/CropBox [-5 -5 150 80]"},
      {"a crop box thinner than a pixel", kImage, PdfRefusal::kNotShown, "/CropBox [10 0 10.3 72]"},
      {"a clip round the page", "q 0 0 144 72 re W n 144 0 0 72 0 0 cm /J Do Q", PdfRefusal::kNone},
      {"a clip of a curve", "q 0 0 m 144 0 l 144 72 l h W n 144 0 0 72 0 0 cm /J Do Q", PdfRefusal::kPartlyShown},
      {"a mirrored image", "q -144 0 0 72 144 0 cm /J Do Q", PdfRefusal::kTurnedImage},
      {"a slanted image", "q 144 10 0 72 0 0 cm /J Do Q", PdfRefusal::kTurnedImage},
      {"a page turned by an eighth", kImage, PdfRefusal::kTurnedImage, "/Rotate 45"},
      {"a page turned by a fraction", kImage, PdfRefusal::kTurnedImage, "/Rotate 90.5"},
      {"an image drawn half transparent", "/Half gs " + std::string(kImage), PdfRefusal::kChangedImage},
      {"a plain graphics state", "/Plain gs " + std::string(kImage), PdfRefusal::kNone},
      {"a box drawn as an annotation", kImage, PdfRefusal::kPaintedOver,
       "/Annots [<< /Subtype /Square /Rect [10 50 90 62] /IC [0 0 0] >>]"},
      {"an annotation with its appearance", kImage, PdfRefusal::kPaintedOver,
       "/Annots [<< /Subtype /Widget /Rect [0 0 9 9] /AP << /N 5 0 R >> >>]"},
      {"a hidden annotation and a link", kImage, PdfRefusal::kNone,
       "/Annots [<< /Subtype /Square /F 2 /Rect [0 0 9 9] >> << /Subtype /Link /Rect [0 0 9 9] >>]"},
  };
  for (const Case& test : cases) {
    // The entries of the case go into both pages, but only the second, index 1, is checked.
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 72] " + test.pageEntries + " /Contents ";
    const std::string file =
        PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
               page + "5 0 R /Resources << /XObject << /J 6 0 R >> >> >>",
               page + "7 0 R /Resources << /XObject << /J 6 0 R >> " + kGraphicsStates + " >> >>", Stream("", kImage),
               JpegImage(GreyJpeg()), Stream("", test.content)});
    const PageInfoTable table = Probe(file);
    ASSERT_EQ(table.pageCount, 2) << test.what;
    EXPECT_EQ(table.pdfStreams[1].refusal, test.refusal) << test.what;
    EXPECT_EQ(Load(QAVLEXO_IMAGE_PDF, file, 1).status,
              test.refusal == PdfRefusal::kNone ? Status::kOk : Status::kUnreadableInput)
        << test.what;
  }
}

// A crop box, a rectangle of clip or a place partly off the page shows part of the image, and the page loads as that
// part, turned as the page is.
TEST(PdfImages, LoadsThePartOfItsImageThatAPageShows) {
  const std::string jpeg = MakeFile("convert grey.pgm -scale 400% b.pgm && cjpeg b.pgm >a.jpg", "a.jpg");
  // The sample at 400% is 268 by 180 pixels, drawn here at one point a pixel, so the boxes below
  // can be read as pixels.
  constexpr const char* kWhole = "268 0 0 180 0 0 cm /J Do";
  struct Case {
    const char* what;
    std::string entries, content, crop;  // the crop as ImageMagick gives it
  };
  // PDF measures up from the bottom and ImageMagick down from the top. The crop box ends at 150 of
  // 180, so 30 rows go from the top: 200x120+40+30. The place at (-40, -30) on a page of 228 by
  // 150 loses 40 columns at the left and 30 rows at the bottom, hence an offset of 0 from the top.
  const Case cases[] = {
      {"a crop box", "/MediaBox [0 0 268 180] /CropBox [40 30 240 150]", kWhole, "200x120+40+30"},
      {"a clip", "/MediaBox [0 0 268 180]", std::string("40 30 200 120 re W n ") + kWhole, "200x120+40+30"},
      {"a place off the page", "/MediaBox [0 0 228 150]", "268 0 0 180 -40 -30 cm /J Do", "228x150+40+0"},
      {"a crop box and a turn", "/MediaBox [0 0 268 180] /CropBox [40 30 240 150] /Rotate 90", kWhole,
       "200x120+40+30 -rotate 90"},
  };
  for (const Case& test : cases) {
    const std::string file =
        PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R " + test.entries +
                   " /Contents 4 0 R /Resources << /XObject << /J 5 0 R >> >> >>",
               Stream("", test.content), Stream("/Subtype /Image /Width 268 /Height 180 /Filter /DCTDecode", jpeg)});
    // The crop is made after the JPEG is decoded, since encoding a cropped picture would give
    // other samples.
    const std::string shown =
        MakeFile("convert grey.pgm -scale 400% b.pgm && cjpeg b.pgm >a.jpg && convert a.jpg -crop " + test.crop +
                     " +repage c.pgm",
                 "c.pgm");
    EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_PDF, file), ReferenceOf(shown, "c.pgm", 1))) << test.what;
  }
}

// The causes that a host can pass on: the coding of the image a page draws, and why a file is refused whole.
TEST(PdfImages, NamesWhyAPageOrAFileIsNotRead) {
  const std::string flate = MakeFile("convert grey.pgm a.png && img2pdf a.png -o a.pdf", "a.pdf");
  const std::string fax =
      MakeFile("convert grey.pgm -threshold 50% -compress Group4 a.tif && tiff2pdf -o a.pdf a.tif", "a.pdf");
  const std::string jpeg = MakeFile("cjpeg grey.pgm >a.jpg && img2pdf a.jpg -o a.pdf", "a.pdf");
  // A JPEG from the same tool passes, so the refusal of the PNG below comes from the coding of its
  // image and not from the way img2pdf writes a page.
  ASSERT_EQ(Probe(jpeg).pdfStreams[0].refusal, PdfRefusal::kNone);
  for (const auto& [what, file, coding] :
       {std::tuple{"PNG", flate, PdfImageCoding::kFlate}, std::tuple{"fax", fax, PdfImageCoding::kFax}}) {
    const PageInfoTable table = Probe(file);
    ASSERT_EQ(table.pageCount, 1) << what;
    EXPECT_EQ(std::pair(table.pdfStreams[0].refusal, table.pdfStreams[0].coding),
              std::pair(PdfRefusal::kImageKind, coding))
        << what;
  }
  // Capturing starts here so that the messages of the earlier probes stay out. The comparison is
  // exact, so a change in the wording has to be made here too.
  testing::internal::CaptureStderr();
  (void)Probe(flate);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "PDF page 1 of 1: its image is Flate (as from PNG) data, and only JPEG images are read\n");

  const std::string encrypted = MakeFile(
      "cjpeg grey.pgm >a.jpg && img2pdf a.jpg -o a.pdf && qpdf --encrypt '' owner 256 -- a.pdf e.pdf", "e.pdf");
  EXPECT_EQ(Probe(encrypted).pdfRefusal, PdfRefusal::kEncrypted);
  EXPECT_EQ(Probe(PagesOfOneTree(kMaxInputPages + 12)).pdfRefusal, PdfRefusal::kTooManyPages);
  // Pages that this engine wrote in layers: a mask over two images.
  std::string own = TwoPages("", "q 144 0 0 72 0 0 cm /J Do Q q 144 0 0 72 0 0 cm /J Do Q");
  // The text replaced is 11 characters long and stands in the trailer, behind the table, so no
  // offset moves.
  own.replace(own.find("/Root 1 0 R"), 11, "/Root 1 0 R /Info << /Producer (Qavlexo) >>");
  EXPECT_EQ(Probe(own).pdfStreams[1].refusal, PdfRefusal::kOwnLayers);
}

TEST(PdfImages, CountsAndSizesAFaxPageThatItCannotRead) {
  // The stream holds four bytes of text, so the size and the single bit per sample have to come
  // from the dictionary.
  const std::string fax = Stream("/Subtype /Image /Width 2480 /Height 850 /Filter /CCITTFaxDecode", "data");
  const LoadedPage page = Load(QAVLEXO_IMAGE_PDF, TwoPages("", "/X Do", fax), 1);
  EXPECT_EQ(page.status, Status::kUnreadableInput);
  EXPECT_EQ(std::tuple(page.pageCount, page.info.width, page.info.height, page.info.bits), std::tuple(2, 2480, 850, 1));
}

std::string PagesOfOneTree(int count) {
  // Object 2 starts empty and is filled in last, when the pages have their numbers. Every page
  // shares the image 3 and the content 4, which keeps a file of many pages small.
  std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "", JpegImage(GreyJpeg()),
                                   Stream("", "67 0 0 45 0 0 cm /J Do")};
  std::string kids;
  for (int i = 0; i < count; ++i) {
    // Read before the page is appended, size() + 1 is the number that the page will have; the
    // first is 5.
    kids += std::to_string(objects.size() + 1) + " 0 R ";
    objects.push_back("<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /XObject << /J 3 0 R >> >> >>");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " /MediaBox [0 0 67 45] >>";
  return PdfOf(objects);
}

TEST(PdfImages, ReadsAsManyPagesAsTheTableHoldsAndRefusesMoreWhole) {
  const LoadedPage last = Load(QAVLEXO_IMAGE_PDF, PagesOfOneTree(kMaxInputPages), kMaxInputPages - 1);
  EXPECT_EQ(std::tuple(last.status, last.pageCount), std::tuple(Status::kOk, kMaxInputPages));
  EXPECT_EQ(Probe(PagesOfOneTree(kMaxInputPages + 1)).pageCount, 0);
}

// Each saving adds an object and a section of cross-references that points back to the one before.
std::string SavedAgain(std::string file, int times) {
  for (int i = 0; i < times; ++i) {
    // The word startxref and its newline are 10 characters, so this starts at the digits of the
    // last table's offset, which becomes /Prev. It is read before the file grows.
    const std::string previous = file.substr(file.rfind("startxref") + 10);
    const size_t object = file.size();
    // TwoPages ends at object 8, so 9 is free; each saving defines it again, and /Size 10 holds
    // throughout.
    file += "9 0 obj\n(saved " + std::to_string(i) + ")\nendobj\n";
    std::array<char, 21> entry;
    std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", object);
    const size_t table = file.size();
    file += "xref\n9 1\n" + std::string(entry.data()) + "trailer\n<< /Size 10 /Root 1 0 R /Prev " +
            previous.substr(0, previous.find('\n')) + " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  }
  return file;
}

TEST(PdfImages, ReadsAFileSavedAgainButNotOneSavedWithoutEnd) {
  const std::string sound = TwoPages("", "/J Do");
  EXPECT_EQ(Load(QAVLEXO_IMAGE_PDF, SavedAgain(sound, 3), 1).status, Status::kOk);
  EXPECT_EQ(Probe(SavedAgain(sound, 100)).pageCount, 0);
}

// Damage is refused, never repaired from a guess.
TEST(PdfImages, RefusesAFileThatIsDamagedEncryptedOrLoops) {
  const std::string sound = TwoPages("", "/J Do");
  ASSERT_EQ(Probe(sound).pageCount, 2);
  const std::string encrypted = MakeFile(
      "cjpeg grey.pgm >a.jpg && img2pdf a.jpg -o a.pdf && qpdf --encrypt '' owner 256 -- a.pdf e.pdf", "e.pdf");
  // The same file without encryption reads as one page, so the encryption is what gets it refused.
  ASSERT_EQ(Probe(MakeFile("cjpeg grey.pgm >a.jpg && img2pdf a.jpg -o a.pdf", "a.pdf")).pageCount, 1);
  std::vector<std::string> deep{"<< /Type /Catalog /Pages 2 0 R >>"};
  // Nodes 2 to 59 each lead to the next and node 59 to the page, object 60, so the page lies under
  // 58 nodes.
  for (int level = 2; level < 60; ++level)
    deep.push_back("<< /Type /Pages /Kids [" + std::to_string(level + 1) + " 0 R] >>");
  deep.push_back("<< /Type /Page >>");

  // Each patch is as long as what it replaces, so nothing else shifts. 27 is the true length of
  // page 1's content, and [3 0 R 2 0 R] makes node 2 a child of itself.
  const std::pair<const char*, std::string> files[] = {
      {"an object off its offset", Patched(sound, sound.find("3 0 obj"), "x")},
      {"cut short", sound.substr(0, sound.size() / 2)},
      {"a length that lies", Patched(sound, sound.find("/Length 27"), "/Length 99")},
      {"a tree that loops", Patched(sound, sound.find("[3 0 R 4 0 R]"), "[3 0 R 2 0 R]")},
      {"a tree without end", PdfOf(deep)},
      {"encrypted", encrypted},
      {"no PDF", "%PDF-1.4\n" + std::string(4096, 'x')},
  };
  for (const auto& [what, file] : files) EXPECT_EQ(Probe(file).pageCount, 0) << what;

  // Counts of cross-references too large for any sum: refused, and no arithmetic overflows on the way.
  std::string huge = sound;
  // Nine entries are the free one and the 8 objects. Only the table changes, which lies behind the
  // objects, so startxref still leads to it. The new section starts at 1 and claims 2^63 - 1
  // entries, so start plus count would not fit in 64 signed bits.
  const std::string table = "xref\n0 9\n0000000000 65535 f \n";
  huge.replace(huge.find(table), table.size(), "xref\n0 1\n0000000000 65535 f \n1 9223372036854775807\n");
  EXPECT_EQ(Probe(huge).pageCount, 0);
}

}  // namespace
}  // namespace qavlexo::test
