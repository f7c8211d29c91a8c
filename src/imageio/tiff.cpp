// TIFF in strips, one page for each directory: bilevel, 8-bit grey, 1- and 8-bit palettes, and 8-bit colour.
#include <algorithm>
#include <cmath>

#include "base/block_pool.h"
#include "imageio/formats.h"
#include "imageio/pixel_rows.h"
#include "imageio/tiff_file.h"

namespace qavlexo {
namespace {

struct TiffDirectory {
  PageInfo page;
  int bitsPerSample;
  int samplesPerPixel;
  int photometric;
  bool separatePlanes;
  InputPalette palette;  // what the samples of a one-sample page stand for
};

// libtiff stores the tag through a bare pointer, so `Value` has to be the very type it keeps for
// that tag: uint16_t for the bit depth, uint32_t for the width, float for a resolution. Another
// width would leave the value half written or write past it. `absent` serves only where libtiff
// has no default of its own.
template <class Value>
Value TagOr(TIFF* tiff, uint32_t tag, Value absent) {
  Value value;
  return TIFFGetFieldDefaulted(tiff, tag, &value) ? value : absent;
}

// The tag is mandatory, yet fax software leaves it out.
uint16_t UsualPhotometric(const TiffDirectory& directory) {
  if (directory.samplesPerPixel >= 3) return PHOTOMETRIC_RGB;
  return directory.bitsPerSample == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
}

// Gives dots per inch, or 0 when the unit is neither inch nor centimetre, or when the axes differ
// in their whole parts: 200.2 by 200.9 passes as 200.2, while 204 by 98 gives 0.
double ReadResolution(TIFF* tiff) {
  const float horizontal = TagOr(tiff, TIFFTAG_XRESOLUTION, 0.0f);
  if (std::trunc(horizontal) != std::trunc(TagOr(tiff, TIFFTAG_YRESOLUTION, 0.0f))) return 0;
  const uint16_t unit = TagOr<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  return unit == RESUNIT_INCH ? horizontal : unit == RESUNIT_CENTIMETER ? horizontal * kCentimetresPerInch : 0;
}

// On success the three arrays still belong to libtiff and must not be freed. Each has one entry
// for every sample value, so `count` must be 1 << bitsPerSample. On failure the palette is left
// untouched.
bool ReadColourMap(TIFF* tiff, int count, InputPalette& palette) {
  std::array<const uint16_t*, 3> channels;
  if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &channels[0], &channels[1], &channels[2])) return false;
  // The entries should have 16 bits, but old writers store 8.
  const auto isWide = [&](const uint16_t* channel) { return *std::max_element(channel, channel + count) > 255; };
  // One value above 255 in any channel settles it for the whole map: 65535 becomes 255, while a
  // map that stops at 255 is taken as it is.
  const int shift = std::ranges::any_of(channels, isWide) ? 8 : 0;
  for (int i = 0; i < count; ++i) {
    for (int channel = 0; channel < 3; ++channel) palette[i][channel] = channels[channel][i] >> shift;
  }
  return true;
}

bool HasOneSampleOf1Or8Bits(const TiffDirectory& directory) {
  return directory.samplesPerPixel == 1 && (directory.bitsPerSample == 1 || directory.bitsPerSample == 8);
}

// Entries that no sample value can reach stay zero. A page of several samples gets an all-zero
// palette, which PageBits takes for grey and so goes on to count samples.
InputPalette ReadPalette(TIFF* tiff, const TiffDirectory& directory) {
  InputPalette palette{};
  if (!HasOneSampleOf1Or8Bits(directory)) return palette;
  const int count = 1 << directory.bitsPerSample;
  // A palette page without a colour map falls through to the grey ramp, with 0 as black.
  if (directory.photometric == PHOTOMETRIC_PALETTE && ReadColourMap(tiff, count, palette)) return palette;
  for (int i = 0; i < count; ++i) {
    // One bit gives the levels 0 and 255, and with eight bits the level equals i. Min-is-white
    // turns the ramp round, so that sample 0 becomes 255.
    const int level = 255 * i / (count - 1);
    palette[i].fill(directory.photometric == PHOTOMETRIC_MINISWHITE ? 255 - level : level);
  }
  return palette;
}

int PageBits(const TiffDirectory& directory) {
  // A colour palette makes a 24-bit page even of 1-bit samples, so this test has to come before
  // the one for bilevel.
  if (!std::ranges::all_of(directory.palette, IsGreyColour)) return 24;
  if (directory.bitsPerSample == 1 && directory.samplesPerPixel == 1) return 1;
  const bool hasAlpha = directory.samplesPerPixel == 2 || directory.samplesPerPixel == 4;
  // The flag counts as one sample: 4 samples give 8 * (4 - 1) = 24 bits, and 2 give 8.
  return 8 * (directory.samplesPerPixel - hasAlpha);
}

TiffDirectory ReadDirectory(TIFF* tiff) {
  TiffDirectory directory{
      .bitsPerSample = TagOr<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 1),
      .samplesPerPixel = TagOr<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 1),
      .separatePlanes = TagOr<uint16_t>(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) != PLANARCONFIG_CONTIG};
  // The order matters from here on: the usual photometric depends on the depth and sample count,
  // the palette on the photometric, and the page's bits on the palette.
  directory.photometric = TagOr(tiff, TIFFTAG_PHOTOMETRIC, UsualPhotometric(directory));
  directory.palette = ReadPalette(tiff, directory);
  directory.page =
      DescribePage(TagOr<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0), TagOr<uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0),
                   PageBits(directory), ReadResolution(tiff));
  return directory;
}

// Hands each scanline of a plane, which must be `rowBytes` long, to `convert` with the page's row for it.
template <class ConvertRow>
bool ReadScanlines(TiffFile& file, int plane, size_t rowBytes, const PageImage& page, ConvertRow convert) {
  // TIFFReadScanline takes no buffer length and writes as many bytes as libtiff reckons for a row,
  // so a layout that disagrees with `rowBytes` must be refused before the buffer is used.
  if (TIFFScanlineSize64(file.tiff) != rowBytes) return false;
  const PoolArray<uint8_t> scanline = AllocPoolArray<uint8_t>(rowBytes);
  if (!scanline) return false;
  FillBytes(rowBytes, 0, scanline.get());
  for (int y = 0; y < page.height; ++y) {
    // The message handlers of TiffFile set `rowsAreLost` during the read, even when the read
    // itself reports success, so it is tested after every row.
    if (TIFFReadScanline(file.tiff, scanline.get(), y, plane) < 0 || file.rowsAreLost) return false;
    convert(std::span<const uint8_t>(scanline.get(), rowBytes), Row(page, y));
  }
  return true;
}

bool DecodeBilevel(TiffFile& file, const InputPalette& palette, const PageImage& page) {
  // Rows are packed to whole bytes, so 10 pixels take 2. A grey page gets its two levels directly.
  // A colour page first gets the indexes 0 and 1 in the front of the row, which the palette then
  // widens in place.
  return ReadScanlines(file, 0, (page.width + 7) / 8, page, [&](auto packed, auto row) {
    if (Channels(page) == 1) return ExpandBilevelRow(packed, palette[0][0], palette[1][0], row);
    ExpandBilevelRow(packed, 0, 1, row.first(page.width));
    ApplyPaletteToRow(palette, page.width, row);
  });
}

bool DecodeEightBitSamples(TiffFile& file, const TiffDirectory& directory, const PageImage& page) {
  // Such samples are already the page's bytes. The others, min-is-white or palette indexes, are
  // copied to the front of the row and then replaced through the palette.
  const bool isFinal = directory.samplesPerPixel > 1 || directory.photometric == PHOTOMETRIC_MINISBLACK;
  const size_t rowBytes = page.width * (directory.separatePlanes ? 1 : directory.samplesPerPixel);
  return ReadScanlines(file, 0, rowBytes, page, [&](auto samples, auto row) {
    std::ranges::copy(samples, row.begin());
    if (!isFinal) ApplyPaletteToRow(directory.palette, page.width, row);
  });
}

// Passes over the whole page once for each plane, filling one channel of every pixel. A fourth
// plane, such as alpha, is not read.
bool DecodeColourPlanes(TiffFile& file, const PageImage& page) {
  for (int plane = 0; plane < 3; ++plane) {
    const auto interleave = [&](auto samples, auto row) { InterleavePlaneRow(samples, plane, row); };
    if (!ReadScanlines(file, plane, page.width, page, interleave)) return false;
  }
  return true;
}

// Without this, libtiff hands out the luma and chroma of a JPEG-compressed page.
void AskJpegCodecForRgb(TIFF* tiff, const TiffDirectory& directory) {
  if (directory.photometric != PHOTOMETRIC_YCBCR) return;
  if (TagOr<uint16_t>(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) != COMPRESSION_JPEG) return;
  TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
}

bool DecodeDirectory(TiffFile& file, const TiffDirectory& directory, const PageImage& page) {
  const bool isGrey =
      directory.photometric == PHOTOMETRIC_MINISWHITE || directory.photometric == PHOTOMETRIC_MINISBLACK;
  // Grey is taken only as a single sample in one plane; grey with alpha is refused.
  if (isGrey && (directory.separatePlanes || directory.samplesPerPixel != 1)) return false;
  if (directory.bitsPerSample == 1 && directory.samplesPerPixel == 1) {
    return !directory.separatePlanes && DecodeBilevel(file, directory.palette, page);
  }
  if (directory.bitsPerSample != 8) return false;
  if (directory.samplesPerPixel == 1) return DecodeEightBitSamples(file, directory, page);
  // Amounts of ink would come out as a negative, and without the black plane that holds the text.
  if (directory.photometric == PHOTOMETRIC_SEPARATED) return false;
  if (directory.separatePlanes) {
    // If the page does not have three channels, only plane 0 is read, which drops the alpha of a
    // two-sample page.
    return Channels(page) == 3 ? DecodeColourPlanes(file, page) : DecodeEightBitSamples(file, directory, page);
  }
  // This has to precede the decoding: for subsampled chroma, libtiff reports the scanline size of
  // full RGB rows only after the mode is set, and ReadScanlines compares that size.
  AskJpegCodecForRgb(file.tiff, directory);
  // Interleaved samples are copied to the row unchanged, so a fourth one would not fit the three
  // channels.
  return directory.samplesPerPixel == 3 && DecodeEightBitSamples(file, directory, page);
}

}  // namespace

// A file of too many pages is refused whole, so that nobody takes a part of it for the document.
void ProbeTiff(ByteReader input, PageInfoTable& table) {
  const TiffFile file(input);
  const tdir_t count = file.tiff ? TIFFNumberOfDirectories(file.tiff) : 0;
  if (count > kMaxInputPages) return;
  for (tdir_t i = 0; i < count; ++i) {
    // The file opens at directory 0, so only later ones need a move. A directory that cannot be
    // reached leaves its entry as it was but still counts, which keeps the indexes in step with
    // the file.
    if (i == 0 || TIFFSetDirectory(file.tiff, i)) table.pages[i] = ReadDirectory(file.tiff).page;
  }
  table.pageCount = count;
}

bool DecodeTiffPage(ByteReader input, int pageIndex, const PageImage& page) {
  TiffFile file(input);
  // Whether the page is tiled is a property of the current directory, so the question comes after
  // the move. Scanline reads work on strips only.
  if (!file.tiff || (pageIndex > 0 && !TIFFSetDirectory(file.tiff, pageIndex)) || TIFFIsTiled(file.tiff)) return false;
  const TiffDirectory directory = ReadDirectory(file.tiff);
  // The caller's page was laid out beforehand, and the decoders write rows by its width and
  // height, so it must match the directory as read now.
  return DescribesPage(directory.page, page) && DecodeDirectory(file, directory, page);
}

}  // namespace qavlexo
