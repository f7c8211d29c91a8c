/*
 * Loads TIFF files made by command-line tools and compares each page with a reference picture, or
 * expects a refusal. Pages are numbered from 0 in the order of their directories. Damaged files
 * are made by patching a few bytes of a good one, found through its directory where a tag is to
 * change.
 */
#include "imageio/byte_reader.h"
#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

// Where the 12-byte entry of a tag lies in the first directory of a little-endian file.
size_t EntryOf(const std::string& file, uint32_t tag) {
  // Bytes 4 to 7 of the file hold the directory's offset, and the directory opens with a 2-byte
  // count of entries. The tag must be present, because only a match ends the search.
  size_t entry = LittleEndianAt(BytesOf(file), 4, 4) + 2;
  while (LittleEndianAt(BytesOf(file), entry, 2) != tag) entry += 12;
  return entry;
}

TEST(Tiff, EveryDirectoryIsAPageOfItsOwn) {
  const std::string file = MakeFile(
      "convert colour.ppm a.tif; convert grey.pgm -depth 16 b.tif;"
      "convert grey.pgm -scale 200% -units pixelsperinch -density 150 c.tif; tiffcp a.tif b.tif c.tif all.tif",
      "all.tif");
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_TIFF, file, 0), SamplePicture(3)));
  // The 16-bit page is refused by itself: the pages before and after it still load.
  EXPECT_EQ(Load(QAVLEXO_IMAGE_TIFF, file, 1).status, Status::kUnreadableInput);
  const LoadedPage last = Load(QAVLEXO_IMAGE_TIFF, file, 2);
  EXPECT_TRUE(LoadedAs(last, Convert(SamplePicture(1), "-scale 200%")));
  EXPECT_EQ(last.pageCount, 3);
  EXPECT_EQ(last.info.dpi, 150);
}

// Either file is also far larger than the buffers of its pages.
TEST(Tiff, MorePagesThanTheTableHoldsAreRefused) {
  // The original and 127 copies make 128 pages, the last of them number 127; one copy more and no
  // page is counted.
  const LoadedPage last = Load(QAVLEXO_IMAGE_TIFF, MakeFile("convert grey.pgm -duplicate 127 a.tif", "a.tif"), 127);
  EXPECT_EQ(last.pageCount, 128);
  EXPECT_TRUE(LoadedAs(last, SamplePicture(1)));
  EXPECT_EQ(Load(QAVLEXO_IMAGE_TIFF, MakeFile("convert grey.pgm -duplicate 128 a.tif", "a.tif")).pageCount, 0);
}

TEST(Tiff, StripThatEndsEarlyIsRefused) {
  constexpr uint32_t kStripByteCounts = 279;
  for (const std::string source : {"-monochrome -compress group4", "-monochrome -compress fax", "-compress lzw"}) {
    const std::string file = MakeFile("convert grey.pgm " + source + " a.tif", "a.tif");
    // An entry's last 4 bytes, from its byte 8, hold the value itself if it fits there, as the
    // byte count of a single strip does.
    const std::string cut = Patched(file, EntryOf(file, kStripByteCounts) + 8, LittleEndian(100));
    EXPECT_EQ(Load(QAVLEXO_IMAGE_TIFF, cut).status, Status::kUnreadableInput) << source;
  }
}

TEST(Tiff, BadCodeInGroup4DataIsRefused) {
  const std::string file = MakeFile("convert grey.pgm -monochrome -compress group4 a.tif", "a.tif");
  EXPECT_EQ(Load(QAVLEXO_IMAGE_TIFF, Patched(file, 60, "\2\2\2\2")).status, Status::kUnreadableInput);
}

TEST(Tiff, FaxWithoutAPhotometricTagIsBlackOnWhite) {
  const std::string make = "pgmtopbm -threshold grey.pgm | pnmtotiff -g4 -miniswhite >a.tif";
  // Tag 262 is the photometric one. The reference comes from the same command with the tag left
  // in, so both must give the same picture.
  const LoadedPage page = Load(QAVLEXO_IMAGE_TIFF, MakeFile(make + " && tiffset -u 262 a.tif", "a.tif"));
  EXPECT_TRUE(LoadedAs(page, ReferenceOf(MakeFile(make, "a.tif"), "a.tif", 1)));
}

}  // namespace
}  // namespace qavlexo::test
