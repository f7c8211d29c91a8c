/*
 * Checks the parts of a layered PDF page one by one, then the page as a whole. The Group 4 coder
 * is held against libtiff, the text mask is judged by its count of pixels, and the foreground and
 * background layers are built from small pictures of known colours. In a mask a 1 marks ink,
 * whereas in the pictures given to the coder a 1 is white. The last test writes a layered file,
 * renders it and compares the result with its source.
 */
#include <gmock/gmock.h>
#include <tiffio.h>

#include <random>

#include "base/block_pool.h"
#include "output/pdf/group4.h"
#include "output/pdf/layers.h"
#include "output/pdf/text_mask.h"
#include "output/rendering.h"
#include "output/sample_page.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;

// The coding is fully determined, so another encoder must arrive at the same bytes.
std::string EncodeWithLibtiff(const Picture& bits) {
  const TempFolder folder;
  TIFF* file = TIFFOpen((folder / "bits.tif").c_str(), "w");
  TIFFSetField(file, TIFFTAG_IMAGEWIDTH, bits.width);
  TIFFSetField(file, TIFFTAG_IMAGELENGTH, bits.height);
  // One strip holds the whole picture, so strip 0, read back below, is the entire code.
  TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, bits.height);
  TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  for (int y = 0; y < bits.height; ++y) {
    std::vector<uint8_t> row((bits.width + 7) / 8);
    // The leftmost pixel goes to the highest bit: x = 10 sets bit 5 of byte 1. The value is
    // inverted because the picture has 1 for white, where the format chosen above has 0.
    for (int x = 0; x < bits.width; ++x) row[x / 8] |= !At(View(bits), x, y) << (7 - x % 8);
    TIFFWriteScanline(file, row.data(), y);
  }
  // Closing writes out what the library still holds, so it must come before the file is opened for
  // reading.
  TIFFClose(file);
  file = TIFFOpen((folder / "bits.tif").c_str(), "r");
  std::string code(TIFFRawStripSize(file, 0), 0);
  TIFFReadRawStrip(file, 0, code.data(), code.size());
  TIFFClose(file);
  return code;
}

// Each row differs from the one above in about one pixel out of `steadiness`.
Picture RandomBits(int width, int height, int steadiness) {
  Picture bits = BlankPicture(width, height, 0);
  std::mt19937 random(width);
  // A row starts as a copy of the one above, the first as zeros, and a pixel flips when the draw
  // is divisible by steadiness: 2 gives noise, 40 gives stretches that carry on downwards. The
  // seed is the width, so every run of the test sees the same bits.
  for (int i = 0; i < width * height; ++i)
    bits.pixels[i] = (i >= width && bits.pixels[i - width]) ^ !(random() % steadiness);
  return bits;
}

// Blank rows in between force the horizontal mode, so every run code of both colours is used.
Picture EveryRunLength() {
  // Runs grow in steps of 65, so that both the multiple of 64 and the remainder change: 65 * 3 =
  // 195 is 192 + 3, and the first 64 steps go through every remainder. One kind of row starts with
  // a white run of that length, the other has a black one.
  constexpr int kWidth = 7200, kRuns = kWidth / 65;
  Picture bits = BlankPicture(kWidth, 4 * kRuns, 1);
  for (int i = 0; i < kRuns; ++i) {
    FillBox(bits, MakeBoxRect(65 * i, kWidth - 10, 4 * i, 4 * i + 1), 0);
    FillBox(bits, MakeBoxRect(10, 10 + 65 * i, 4 * i + 2, 4 * i + 3), 0);
  }
  return bits;
}

TEST(Group4, AgreesWithLibtiff) {
  const Picture images[] = {BlankPicture(40, 8, 1),  BlankPicture(7200, 3, 0), BlankPicture(1, 5, 0),
                            RandomBits(333, 200, 2), RandomBits(7200, 60, 40), EveryRunLength()};
  for (const Picture& bits : images) {
    EXPECT_TRUE(EncodeG4Image(View(bits)) == EncodeWithLibtiff(bits)) << bits.width << " by " << bits.height;
  }
}

TEST(TextMask, ThresholdPartsInkFromPaperUnlessMostIsDark) {
  for (const int side : {20, 3000}) {
    Picture grey = BlankPicture(side, side, 200);
    FillBox(grey, MakeBoxRect(0, side / 5, 0, side), 40);
    FillBox(grey, MakeBoxRect(0, side / 10, 0, side), 60);
    // A tenth of the picture is 60, a tenth 40 and the rest 200, so the threshold is the lightest
    // ink value itself and not one between ink and paper. With three fifths dark there is none.
    EXPECT_EQ(OtsuBoxThreshold(View(grey)), 60);
    FillBox(grey, MakeBoxRect(0, side * 3 / 5, 0, side), 60);
    EXPECT_EQ(OtsuBoxThreshold(View(grey)), std::nullopt);
  }
}

int MaskedPixels(SamplePage& page) {
  std::vector<std::byte> work(kMinBlockPoolBytes);
  const ScopedBlockPool pool(work);
  // Starts as all ones, so pixels that BuildTextMask did not clear would be counted as text.
  Picture mask = BlankPicture(page.picture.width, page.picture.height, 1);
  EXPECT_TRUE(BuildTextMask(page.document, ImageOf(page.picture), View(mask)));
  return std::ranges::count(mask.pixels, 1);
}

TEST(TextMask, TakesOnlyDarkTextThatIsOutsideSmallPictures) {
  for (const int channels : {1, 3}) {
    SamplePage page(300, 200, channels);
    // The line touches the page's right and bottom edges.
    PageTextLine& line = AddGridBlock(page, 270, 160, "x").lines[0];
    FillBox(page.picture, MakeBoxRect(280, 290, 170, 190), kInk);
    FillBox(page.picture, MakeBoxRect(10, 50, 10, 50), kInk);
    EXPECT_EQ(MaskedPixels(page), 200);

    // This box holds the whole line and is 200 by 100 pixels; with one row more, from the
    // decrement below, it no longer hides the text. The document views this very variable, so the
    // change needs no new assignment.
    PictureBox picture = MakePageRect(100, 100, 300, 200);
    page.document.pictures = {&picture, 1};
    EXPECT_EQ(MaskedPixels(page), 0);
    --picture.top;
    EXPECT_EQ(MaskedPixels(page), 200);

    line.chars[0].inverse = true;
    EXPECT_EQ(MaskedPixels(page), 0);
    line.chars[0].inverse = false;
    OutlineBox(page.picture, SameSides<BoxRect>(line), kInk);
    EXPECT_EQ(MaskedPixels(page), 0);
  }
}

TEST(Layers, InkIsDarkenedUnlessItHasAHue) {
  using Colour = std::array<uint8_t, 3>;
  const std::pair<Colour, Colour> cases[] = {{{40, 40, 40}, {0, 0, 0}},
                                             {{110, 120, 130}, {70, 70, 70}},
                                             {{200, 30, 30}, {200, 30, 30}},
                                             {{255, 0, 0}, {255, 0, 0}}};
  for (const auto& [ink, expected] : cases) {
    Picture page = BlankPicture(144, 144, kPaper, 3), mask = BlankPicture(144, 144, 0);
    for (size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = ink[i % 3];
    FillBox(mask, MakeBoxRect(60, 66, 60, 66), 1);
    Picture layer = BlankPicture(24, 24, 7, 3);
    BuildMrcForeground(ImageOf(page), View(mask), ImageOf(layer));
    // One layer pixel stands for 6 page pixels each way, so the mask covers just pixel 10; pixel
    // 15 lies outside it and must still get the ink's colour.
    for (const int x : {10, 15}) {
      EXPECT_THAT(Row(ImageOf(layer), 10).subspan(3 * x, 3), testing::ElementsAreArray(expected)) << x;
    }
  }
}

TEST(Layers, BackgroundKeepsThePaperUnderTextAndUpToTheEdges) {
  Picture page = BlankPicture(100, 60, 200, 3), mask = BlankPicture(100, 60, 0);
  // The ink reaches one pixel beyond the mask on each side, and even that rim must not tint the
  // layer.
  FillBox(page, MakeBoxRect(29, 61, 19, 41), kInk);
  FillBox(mask, MakeBoxRect(30, 60, 20, 40), 1);
  Picture layer = BlankPicture(50, 30, 7, 3);
  BuildMrcBackground(ImageOf(page), View(mask), ImageOf(layer));
  EXPECT_THAT(layer.pixels, Each(200));
}

int DarkPixelsIn(const Picture& grey, PageRect box) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += At(View(grey), x, y) < 128;
  }
  return count;
}

TEST(Layers, RenderedPageResemblesItsSource) {
  for (const int channels : {1, 3}) {
    SamplePage page(1200, 900, channels);
    const PageRect heading =
        AddTypesetBlock(page, 100, 80, "<span color='#f00'>Heading</span>", {"Liberation Sans Bold 24"});
    const PageRect body = AddTypesetBlock(page, 100, 250, "Some ordinary words");
    // Too thin to have an inside, and below the last whole tile of the colour layer.
    const PageRect footnote = AddTypesetBlock(page, 500, 866, "little", {"Liberation Sans 4"});
    AddPicture(page, MakePageRect(100, 400, 500, 700));
    const TempFolder folder;
    OutputTarget target = MakeTarget(folder / "a.pdf", QAVLEXO_FORMAT_PDF, LanguageId::kEnglish, 1);
    target.option.layered = 1;
    WriteOnePageDocument(target, page);
    EXPECT_THAT(OutputOf("pdfimages -list " + Quote(target.path)), testing::ContainsRegex("mask +1200 +900 .*ccitt"));

    const Picture shown = RenderPage(target.path);
    EXPECT_GT(MeanIn(shown, MakePageRect(0, 0, 1200, 1))[1], 245);
    EXPECT_GT(MeanIn(shown, MakePageRect(1199, 0, 1200, 900))[1], 245);
    EXPECT_LT(DarkestIn(shown, body)[1], 40);
    EXPECT_LT(DarkestIn(shown, footnote)[1], 80);
    // Thin text below the last whole tile of the foreground keeps its ink.
    EXPECT_GT(4 * DarkPixelsIn(ToGrey(shown), footnote), 3 * DarkPixelsIn(ToGrey(page.picture), footnote));
    if (channels == 3) {
      EXPECT_THAT(DarkestIn(shown, heading), ElementsAre(Gt(200), Lt(40), Lt(60)));
    }
    const Picture source = ToGrey(page.picture), result = ToGrey(shown);
    ASSERT_EQ(result.pixels.size(), source.pixels.size());
    int wrong = 0;
    // Counts the pixels that are off by more than half the range; the limit of 1000 is under a
    // tenth of a percent of 1,080,000.
    for (size_t i = 0; i < source.pixels.size(); ++i) wrong += std::abs(source.pixels[i] - result.pixels[i]) > 128;
    EXPECT_LT(wrong, 1000);
  }
}

}  // namespace
}  // namespace qavlexo::test
