// From an image type to the probe and the decoder of its format.
#include "base/block_pool.h"
#include "base/strings.h"
#include "imageio/formats.h"
#include "imageio/imageio.h"
#include "imageio/input.h"

namespace qavlexo {
namespace {

struct TypeExtension {
  std::string_view extension;
  ImageType type;
};

constexpr TypeExtension kTypeExtensions[] = {
    {"bmp", QAVLEXO_IMAGE_BMP},      {"tif", QAVLEXO_IMAGE_TIFF},     {"tiff", QAVLEXO_IMAGE_TIFF},
    {"png", QAVLEXO_IMAGE_PNG},      {"jpg", QAVLEXO_IMAGE_JPEG},     {"jpeg", QAVLEXO_IMAGE_JPEG},
    {"j2k", QAVLEXO_IMAGE_JPEG2000}, {"jp2", QAVLEXO_IMAGE_JPEG2000}, {"jpt", QAVLEXO_IMAGE_JPEG2000},
    {"j2c", QAVLEXO_IMAGE_JPEG2000}, {"jpc", QAVLEXO_IMAGE_JPEG2000}, {"jpf", QAVLEXO_IMAGE_JPEG2000},
    {"jpx", QAVLEXO_IMAGE_JPEG2000}, {"jps", QAVLEXO_IMAGE_JPEG2000}, {"pdf", QAVLEXO_IMAGE_PDF},
};

// Entry 0 is written in either case; the count tells whether it can be used. A probe that failed
// returns a page without channels, which gives a count of 0.
void RecordOnlyPage(const PageInfo& page, PageInfoTable& table) {
  table.pages[0] = page;
  table.pageCount = Channels(page) == 0 ? 0 : 1;
}

// The reader is a copy, so a probe moves only its own cursor. A type without a case leaves the
// table as it came.
void ProbeFormat(ImageType type, ByteReader input, PageInfoTable& table) {
  switch (type) {
    case QAVLEXO_IMAGE_BMP:
      return RecordOnlyPage(ProbeBmp(input), table);
    case QAVLEXO_IMAGE_TIFF:
      return ProbeTiff(input, table);
    case QAVLEXO_IMAGE_PNG:
      return RecordOnlyPage(ProbePng(input), table);
    case QAVLEXO_IMAGE_JPEG:
      return RecordOnlyPage(ProbeJpeg(input), table);
    case QAVLEXO_IMAGE_JPEG2000:
      return RecordOnlyPage(ProbeJpeg2000(input), table);
    case QAVLEXO_IMAGE_PDF:
      return ProbePdfImages(input, table);
  }
}

Status ProbeInput(ImageType type, ByteReader input, PageInfoTable& table) {
  // Cleared before anything else, since an empty input or a type without a probe writes nothing,
  // and pages of an earlier probe would then pass for this one's.
  table = {};
  if (input.size > 0) ProbeFormat(type, input, table);
  return table.pageCount > 0 ? Status::kOk : Status::kUnreadableInput;
}

}  // namespace

ImageType GetImageTypeByExtension(std::string_view path) {
  // True when the last dot is the first character, so a bare ".png" has no type, while "a.png"
  // goes on to the table.
  const bool isHiddenName = path.rfind('.') == 0;
  if (isHiddenName) return 0;
  const std::string extension = LowerExtension(path);
  for (const TypeExtension& known : kTypeExtensions) {
    if (known.extension == extension) return known.type;
  }
  return 0;
}

Status ProbeImagePages(ImageType type, const std::string& path, PageInfoTable& table) {
  // An unknown extension gives 0, which matches no case in ProbeFormat and so ends as
  // kUnreadableInput.
  if (type == kTypeFromExtension) type = GetImageTypeByExtension(path);
  // Declared here because the reader points to it and it must stay alive until the probe returns.
  SharedInputFile file;
  return ProbeInput(type, OpenByteReaderFile(path, file), table);
}

Status ProbeImagePages(ImageType type, std::span<const uint8_t> data, PageInfoTable& table) {
  return ProbeInput(type, OpenByteReaderMemory(data), table);
}

bool DecodeImagePage(ImageType type, ByteReader input, const PageInfoTable& table, int pageIndex, const PageImage& page,
                     WorkMemory poolMemory) {
  // Must stand before the decoders run, since they take their buffers from the block pool, and it
  // lasts until this function returns.
  const ScopedBlockPool pool(poolMemory);
  // An index at or past the probed count fails here, before the PDF case uses it to pick a stream.
  if (!pool.ready || pageIndex >= table.pageCount) return false;
  switch (type) {
    case QAVLEXO_IMAGE_BMP:
      return DecodeBmpPage(input, page);
    case QAVLEXO_IMAGE_TIFF:
      // TIFF and PDF need to know which page is meant; the other formats record one page at most.
      return DecodeTiffPage(input, pageIndex, page);
    case QAVLEXO_IMAGE_PNG:
      return DecodePngPage(input, page);
    case QAVLEXO_IMAGE_JPEG:
      return DecodeJpegPage(input, page);
    case QAVLEXO_IMAGE_JPEG2000:
      return DecodeJpeg2000Page(input, page);
    case QAVLEXO_IMAGE_PDF:
      return DecodePdfImagePage(input, table.pdfStreams[pageIndex], page);
  }
  return false;
}

}  // namespace qavlexo
