// One picture, written by independent tools in every variant of every raster format.
#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

// Stands in Variant::bits for a file that must not load; no page that loads has 0 bits.
constexpr int kRefused = 0;

// The extension of the name selects the image type, so it has to suit what the command writes. The
// command is a shell line in which $f stands for that name. The bits are those the loaded page
// must report: 1, 8 or 24, or kRefused.
struct Variant {
  const char* name;  // of the file that the command writes
  const char* command;
  int bits;
  int tolerance = 0;
};

// Samples of 16 bits are cut to their upper byte, where the reference rounds.
constexpr int kRounding = 1;

// The depth is that of the loaded page and not of the file: palettes load as 24 bits even with two
// colours, and a bilevel PNG as 8 bits where a bilevel BMP or TIFF stays at 1.
constexpr Variant kVariants[] = {
    {"bilevel.bmp", "convert grey.pgm -monochrome BMP3:$f", 1},
    {"grey.bmp", "ppmtobmp -bpp 8 grey.pgm >$f", 8},
    {"grey_rle.bmp", "convert grey.pgm -type palette -compress rle BMP3:$f", 8},
    {"palette.bmp", "convert colour.ppm -colors 200 -compress none BMP3:$f", 24},
    {"palette_rle.bmp", "convert colour.ppm -colors 200 -compress rle BMP3:$f", 24},
    {"colour.bmp", "ppmtobmp -bpp 24 colour.ppm >$f", 24},
    {"four_bits.bmp", "convert colour.ppm -colors 12 ppm:- | ppmtobmp -bpp 4 >$f", kRefused},
    {"short_header.bmp", "ppmtobmp -os2 colour.ppm >$f", kRefused},
    {"long_header.bmp", "convert colour.ppm $f", kRefused},

    {"group4.tif", "convert grey.pgm -monochrome -compress group4 $f", 1},
    {"group3.tif", "pgmtopbm grey.pgm | pnmtotiff -g3 -2d -lsb2msb >$f", 1},
    {"bilevel_min_is_black.tif", "pgmtopbm grey.pgm | pnmtotiff -minisblack -packbits >$f", 1},
    {"grey.tif", "convert grey.pgm -compress lzw -define tiff:endian=msb $f", 8},
    {"grey_min_is_white.tif", "pnmtotiff -miniswhite grey.pgm >$f", 8},
    {"palette.tif", "convert colour.ppm -colors 200 ppm:- | pnmtotiff >$f", 24},
    {"two_colours.tif", "convert colour.ppm -colors 2 ppm:- | pnmtotiff -indexbits=1 >$f", 24},
    {"colour.tif", "convert colour.ppm -compress zip -define tiff:rows-per-strip=7 $f", 24},
    {"planes.tif", "convert colour.ppm -interlace plane -compress lzw $f", 24},
    {"planes_alpha.tif", "convert colour.ppm -alpha on -interlace plane $f", 24},
    {"jpeg.tif", "convert colour.ppm c.tif && tiffcp -c jpeg -r 16 c.tif $f", 24},
    {"big.tif", "convert grey.pgm TIFF64:$f", 8},
    {"tiles.tif", "convert grey.pgm -define tiff:tile-geometry=16x16 $f", kRefused},
    {"alpha.tif", "convert colour.ppm -alpha on $f", kRefused},
    {"grey_4.tif", "convert grey.pgm -depth 4 $f", kRefused},
    {"grey_16.tif", "convert grey.pgm -depth 16 $f", kRefused},
    {"ink_planes.tif", "convert colour.ppm -colorspace cmyk -interlace plane $f", kRefused},

    {"bilevel.png", "pgmtopbm grey.pgm | pnmtopng -paeth >$f", 8},
    {"bilevel_interlaced.png", "pgmtopbm grey.pgm | pnmtopng -interlace >$f", 8},
    {"grey_2.png", "pamdepth 3 grey.pgm | pnmtopng -force >$f", 8},
    {"grey_unfiltered.png", "pnmtopng -force -nofilter grey.pgm >$f", 8},
    {"grey_sub.png", "pnmtopng -force -sub grey.pgm >$f", 8},
    {"grey_up.png", "pnmtopng -force -up grey.pgm >$f", 8},
    {"grey_average.png", "pnmtopng -force -avg grey.pgm >$f", 8},
    {"grey_paeth_in_many_chunks.png", "pnmtopng -force -paeth -comp_buffer_size=100 grey.pgm >$f", 8},
    {"grey_transparent.png", "pnmtopng -force -transparent=rgb:f0/f0/f0 grey.pgm >$f", 8},
    {"grey_alpha.png", "pnmtopng -force -alpha=grey.pgm grey.pgm >$f", 8},
    {"grey_16.png", "pamdepth 1000 grey.pgm | pnmtopng -force >$f", 8, kRounding},
    {"palette_transparent.png", "convert colour.ppm -colors 12 ppm:- | pnmtopng -transparent=white >$f", 24},
    {"colour_interlaced.png", "pnmtopng -interlace colour.ppm >$f", 24},
    {"colour_alpha.png", "pnmtopng -alpha=grey.pgm colour.ppm >$f", 24},
    {"colour_16.png", "convert colour.ppm PNG48:$f", 24},

    {"grey.jpg", "cjpeg grey.pgm >$f", 8},
    {"colour.jpg", "cjpeg colour.ppm >$f", 24},
    {"progressive.jpg", "cjpeg -progressive -sample 1x1 colour.ppm >$f", 24},
    {"long_comment.jpg", "cjpeg grey.pgm | wrjpgcom -comment \"$(seq 5000)\" >$f", 8},
    {"inks.jpg", "convert colour.ppm -colorspace cmyk $f", kRefused},

    {"grey.j2k", "opj_compress -n 3 -i grey.pgm -o $f", 8},
    {"colour.j2k", "opj_compress -n 3 -i colour.ppm -o $f", 24},
    {"grey.jp2", "opj_compress -n 3 -i grey.pgm -o $f", 8},
    {"lossy_tiles.jp2", "opj_compress -n 3 -I -r 4 -t 32,32 -i colour.ppm -o $f", 24},
    {"grey_alpha.jp2", "pnmtopng -force -alpha=grey.pgm grey.pgm >a.png && opj_compress -n 3 -i a.png -o $f", kRefused},
    {"colour_alpha.jp2", "pnmtopng -alpha=grey.pgm colour.ppm >a.png && opj_compress -n 3 -i a.png -o $f", kRefused},
};

using FormatVariant = testing::TestWithParam<Variant>;

// The same bytes go through the loader and through ReferenceOf, and the two pictures must agree
// within the tolerance. Every variant thus tests the decoding itself, without a stored expected
// picture.
TEST_P(FormatVariant, LoadsAsAnIndependentReaderSeesIt) {
  const auto [name, command, bits, tolerance] = GetParam();
  const ImageType type = GetImageTypeByExtension(name);
  // The assignment comes first in the shell line, so that $f is set when the command expands it.
  const std::string file = MakeFile(std::string("f=") + name + "; " + command, name);
  const LoadedPage page = Load(type, file);
  // A refused variant has no picture to compare, so the test ends here.
  if (bits == kRefused) {
    EXPECT_EQ(page.status, Status::kUnreadableInput);
    return;
  }
  EXPECT_EQ(page.pageCount, 1);
  EXPECT_EQ(page.info.bits, bits);
  EXPECT_TRUE(LoadedAs(page, ReferenceOf(file, name, bits == 24 ? 3 : 1), tolerance));
  // Two thirds of a file must be refused and not give a partial page. JPEG is exempt, because a
  // JPEG cut short still loads with the rows that it has.
  if (type != QAVLEXO_IMAGE_JPEG) {
    EXPECT_EQ(Load(type, file.substr(0, file.size() * 2 / 3)).status, Status::kUnreadableInput) << "when cut short";
  }
}

// GoogleTest finds this by the argument's namespace and names the variant in its messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

INSTANTIATE_TEST_SUITE_P(All, FormatVariant, testing::ValuesIn(kVariants));

// A resolution of 0 means that none is usable: the axes differ, the unit or the whole entry is
// absent, or the value is absurd. The page still loads. TIFF values are cut to whole numbers
// before the axes are compared, so 300.4 and 300.9 agree on 300. PNG and JPEG values are rounded:
// 11811 per metre is 299.9994 dpi and gives 300, while the same density in a TIFF gives 299.
TEST(Formats, ReportTheirResolution) {
  const struct {
    const char* name;
    const char* command;
    int dpi;
  } cases[] = {
      {"a.bmp", "convert colour.ppm -units pixelspercentimeter -density 118.115 BMP3:a.bmp", 299},
      {"a.bmp", "convert colour.ppm -units pixelspercentimeter -density 100x120 BMP3:a.bmp", 0},
      {"a.tif", "pnmtotiff -xresolution 300.4 -yresolution 300.9 grey.pgm >a.tif", 300},
      {"a.tif", "pnmtotiff -xresolution 300 -yresolution 301 grey.pgm >a.tif", 0},
      {"a.tif", "convert grey.pgm -units pixelspercentimeter -density 118.11 a.tif", 299},
      {"a.tif", "pnmtotiff -xresolution 1e30 -yresolution 1e30 grey.pgm >a.tif", 0},
      {"a.tif", "pnmtotiff grey.pgm >a.tif", 0},
      {"a.png", "pnmtopng -gamma 0.5 -size '11811 11811 1' grey.pgm >a.png", 300},
      {"a.png", "pnmtopng -size '11811 11812 1' grey.pgm >a.png", 0},
      {"a.png", "pnmtopng -size '11811 11811 0' grey.pgm >a.png", 0},
      {"a.jpg", "pnmtojpeg -density=200x200dpi grey.pgm >a.jpg", 200},
      {"a.jpg", "pnmtojpeg -density=118x118dpcm grey.pgm >a.jpg", 300},
      {"a.jpg", "pnmtojpeg -density=118x119dpcm grey.pgm >a.jpg", 0},
      {"a.jpg", "cjpeg grey.pgm >a.jpg", 0},
  };
  for (const auto& [name, command, dpi] : cases) {
    const LoadedPage page = Load(GetImageTypeByExtension(name), MakeFile(command, name));
    EXPECT_EQ(page.status, Status::kOk) << command;
    EXPECT_EQ(page.info.dpi, dpi) << command;
  }
}

// A file can be replaced between its probe and its load.
TEST(Formats, RefuseAnImageThatIsNotTheOneProbed) {
  for (const std::string name : {"a.bmp", "a.tif", "a.png", "a.jpg", "a.jp2"}) {
    const ImageType type = GetImageTypeByExtension(name);
    // Without the BMP3 prefix, convert writes a longer BMP header, which the loader refuses by
    // itself; the test would then pass for the wrong reason.
    const auto make = [&](const std::string& source) {
      return MakeFile("convert " + source + (type == QAVLEXO_IMAGE_BMP ? " BMP3:" : " ") + name, name);
    };
    PageInfoTable table;
    ASSERT_EQ(ProbeImagePages(type, BytesOf(make("grey.pgm")), table), Status::kOk);
    // The first replacement differs in size, the second in its number of channels.
    for (const char* other : {"grey.pgm -scale 200%", "colour.ppm"}) {
      // The buffers fit the probed grey page alone. The doubled picture has four times its samples
      // and the colour one three, so decoding either in full would run past the end.
      PageBuffers buffers({type, QAVLEXO_RAW_INTERLEAVED, kSampleWidth, kSampleHeight, 8, 1, kDefaultResolution});
      const std::vector<uint8_t> before = buffers.colour;
      EXPECT_EQ(LoadMemoryPage(BytesOf(make(other)), table, 0, buffers.page, buffers.block), Status::kUnreadableInput);
      // The mismatch has to be noticed before the first pixel is written, so the status alone is
      // not enough.
      EXPECT_EQ(buffers.colour, before) << name << ' ' << other;
    }
  }
}

// Only the top 16 rows are compared, as those below may lie past the cut and differ from the whole
// picture.
TEST(Jpeg, DataCutShortStillGivesTheTopOfThePage) {
  const std::string file = MakeFile("cjpeg grey.pgm >a.jpg", "a.jpg");
  const LoadedPage whole = Load(QAVLEXO_IMAGE_JPEG, file),
                   cut = Load(QAVLEXO_IMAGE_JPEG, file.substr(0, file.size() - 200));
  ASSERT_EQ(cut.status, Status::kOk);
  EXPECT_TRUE(
      std::equal(cut.grey.pixels.begin(), cut.grey.pixels.begin() + 16 * cut.grey.width, whole.grey.pixels.begin()));
  // A hundred bytes end among the tables, ahead of any scan data, so there are no rows to give.
  EXPECT_EQ(Load(QAVLEXO_IMAGE_JPEG, file.substr(0, 100)).status, Status::kUnreadableInput);
}

// Each scan of a progressive JPEG can make the decoder go over the whole picture again, so a small
// file with very many scans could take a very long time.
TEST(Jpeg, EndlessScansAreRefused) {
  std::string file = MakeFile("cjpeg -progressive grey.pgm >a.jpg", "a.jpg");
  // Within scan data a byte of FF is followed by a zero or a restart marker, so the last match is
  // a real start of scan.
  const size_t lastScan = file.rfind("\xFF\xDA");
  // With one component the header of a scan is 10 bytes: marker 2, length 2, component count 1,
  // component 2, and spectral range and bit positions 3.
  const std::string scanHeader = file.substr(lastScan, 10);
  // The copies go in front of the last scan as scans without data, adding 10,000 bytes in all.
  for (int i = 0; i < 1000; ++i) file.insert(lastScan, scanHeader);
  EXPECT_EQ(Load(QAVLEXO_IMAGE_JPEG, file).status, Status::kUnreadableInput);
}

}  // namespace
}  // namespace qavlexo::test
