// PNG of every colour type and depth, reduced to 8-bit grey or RGB. Alpha is dropped and gamma is not applied.
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>

#include "base/block_pool.h"
#include "imageio/formats.h"
#include "imageio/png_chunks.h"
#include "imageio/png_plain_grey.h"

namespace qavlexo {
namespace {

constexpr char kNameInMessages[] = "xxx.png";

int PageBits(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 8;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_PALETTE:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 24;
  }
  return 0;
}

// The density counts only when it is given per metre and is equal on both axes; otherwise, and for
// data cut short, the answer is 0.
double ReadDensityChunk(ByteReader& input) {
  std::array<uint8_t, 9> data;
  if (!ReadAllBytes(input, data)) return 0;
  const uint32_t horizontal = BigEndianAt(data, 0, 4), vertical = BigEndianAt(data, 4, 4);
  return data[8] == PNG_RESOLUTION_METER && horizontal == vertical ? DotsPerInch(horizontal) + 0.5 : 0;
}

// Works on its own copy of the reader, which must stand at the start of a chunk, and stops at the
// first IDAT because the standard puts pHYs before it.
double FindResolution(ByteReader input) {
  while (const std::optional<PngChunk> chunk = ReadPngChunkStart(input)) {
    if (chunk->type == FourLetterCode("pHYs")) return ReadDensityChunk(input);
    if (chunk->type == FourLetterCode("IDAT") || !SkipPngChunk(input, *chunk)) break;
  }
  return 0;
}

// libpng requires that an error handler does not return; the jump lands in ReadPngRowsOrFail,
// which then answers false.
[[noreturn]] void HandlePngError(png_structp png, const char* message) {
  std::fprintf(stderr, "ERROR(libpng): %s - %s\n", message, kNameInMessages);
  png_longjmp(png, 1);
}

void HandlePngWarning(png_structp, const char* message) {
  std::fprintf(stderr, "WARNING(libpng): %s - %s\n", message, kNameInMessages);
}

void* AllocForPng(png_structp, png_alloc_size_t bytes) { return AllocPoolBlock(bytes); }
void FreeForPng(png_structp, void* block) { FreePoolBlock(block); }

void ReadForPng(png_structp png, uint8_t* destination, size_t count) {
  if (!ReadAllBytes(*static_cast<ByteReader*>(png_get_io_ptr(png)), {destination, count})) png_error(png, "Read Error");
}

// libpng leaves this function by longjmp, so nothing in it may need a destructor.
bool ReadPngRows(png_structp png, png_infop info, const PageImage& page) {
  // No ancillary chunk changes our pixels, and a few hundred text chunks would use up the slots of the pool.
  constexpr int kAllAncillaryChunks = -1;
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllAncillaryChunks);
  png_read_info(png, info);
  const PageInfo found = DescribePage(png_get_image_width(png, info), png_get_image_height(png, info),
                                      PageBits(png_get_color_type(png, info)), 0);
  if (!DescribesPage(found, page)) return false;

  // Palettes become RGB and shallower grey becomes 8 bits. Expanding also turns a tRNS chunk into
  // alpha, which the next call removes again.
  png_set_expand(png);
  png_set_strip_alpha(png);
  png_set_strip_16(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // png_read_row writes this many bytes without knowing the size of its buffer, so a mismatch has
  // to stop here.
  if (png_get_rowbytes(png, info) != Row(page, 0).size()) return false;
  // An interlaced image takes seven passes, each adding pixels to what the earlier ones left in
  // the rows, so the page must keep its content between them.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < page.height; ++y) png_read_row(png, Row(page, y).data(), nullptr);
  }
  // Reads on to the end chunk, so that a file cut off after its last row fails too.
  png_read_end(png, nullptr);
  return true;
}

bool ReadPngRowsOrFail(png_structp png, png_infop info, const PageImage& page) {
  // The jump is valid only while the function that called setjmp is still running, which is why
  // ReadPngRows is called from here.
  if (setjmp(png_jmpbuf(png))) return false;
  return ReadPngRows(png, info, page);
}

bool ReadPngImage(ByteReader input, const PageImage& page) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, HandlePngError, HandlePngWarning, nullptr,
                                             AllocForPng, FreeForPng);
  png_infop info = png_create_info_struct(png);
  png_set_read_fn(png, &input, ReadForPng);
  // Without a png there is no info either, so this one test covers both allocations.
  const bool decoded = info && ReadPngRowsOrFail(png, info, page);
  png_destroy_read_struct(&png, &info, nullptr);
  return decoded;
}

}  // namespace

PageInfo ProbePng(ByteReader input) {
  const std::optional<PngHeader> header = ReadPngHeader(input);
  if (!header) return {};
  return DescribePage(header->width, header->height, PageBits(header->colourType), FindResolution(input));
}

bool DecodePngPage(ByteReader input, const PageImage& page) {
  // Each decoder gets its own copy of the reader, so libpng starts from the beginning, and it
  // writes again any rows that the short cut had filled before giving up.
  return DecodePlainGreyPng(input, page) || ReadPngImage(input, page);
}

}  // namespace qavlexo
