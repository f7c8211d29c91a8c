// Fills the page buffers: check the descriptor, read the pixels, crop them and build the grey page.
#include <algorithm>

#include "base/arithmetic.h"
#include "base/strings.h"
#include "imageio/imageio.h"
#include "imageio/input.h"
#include "imageio/pixel_rows.h"

namespace qavlexo {
namespace {

constexpr int kCropMultiple = 4;

int BitsPerPixel(const PageDescriptor& page) { return page.bitsPerSample * page.channels; }

// Widened before multiplying, so that the product is not computed in a narrower type.
size_t PaddedArea() { return size_t(g_paddedWidth) * g_paddedHeight; }

RawGeometry GeometryOf(const PageDescriptor& page) {
  return {page.rawLayout, page.width, page.height, page.bitsPerSample, page.channels, page.rowStride};
}

// The colour buffer as it is filled, before the crop.
PageImage UncroppedImage(const PageDescriptor& page) {
  // Pages of 1 or 2 bits also take a whole byte per pixel here, as grey.
  const int channels = BitsPerPixel(page) == 24 ? 3 : 1;
  return {page.colourBuffer.data(), page.width, page.height, page.width * channels, 8 * channels};
}

// Runs before any pixel is read, on the size before the crop, since the buffers first receive the
// whole page.
Status CheckPageToLoad(const PageDescriptor& page) {
  if (page.resolution > kMaxResolution) return Status::kResolutionTooHigh;
  if (page.resolution < kMinResolution) return Status::kResolutionTooLow;
  const int bits = BitsPerPixel(page);
  if (bits != 1 && bits != 2 && bits != 8 && bits != 24) return Status::kUnsupportedImage;
  if (std::min(page.width, page.height) < kMinPageSide) return Status::kPageTooSmall;
  const size_t area = size_t(page.width) * page.height;
  // Both tests treat width and height alike, so a page gets the same answer when turned by a
  // quarter.
  if (std::max(page.width, page.height) > LongerPaddedSide() || area > PaddedArea()) return Status::kPageTooLarge;
  // A 1000 x 1000 page of 24 bits needs 3,000,000 bytes of colour and 1,000,000 of grey; at 8 bits
  // or fewer, 1,000,000 of each.
  if (page.colourBuffer.size() < area * Channels(UncroppedImage(page)) || page.greyBuffer.size() < area) {
    return Status::kWorkAreaTooSmall;
  }
  return IsImageType(page.imageType) ? Status::kOk : Status::kUnsupportedImage;
}

bool HasRawExtension(std::string_view path) {
  constexpr std::string_view kExtension = ".raw";
  // The name must be longer than the extension: "a.raw" passes, a bare ".raw" does not.
  return path.size() > kExtension.size() && LowerString(path).ends_with(kExtension);
}

Status ReadRawPage(ByteReader input, const PageDescriptor& page, WorkMemory scratch) {
  const PageImage image = UncroppedImage(page);
  // The bit total alone is ambiguous: 2 bits in each of 4 channels also make 8, but the buffer
  // would hold one channel, so the page is refused.
  if (!CheckImageGeometry(GeometryOf(page)) || page.channels != Channels(image)) return Status::kUnsupportedImage;
  return ImportRawPixels(input, GeometryOf(page), image, scratch) ? Status::kOk : Status::kUnreadableInput;
}

Status ReadEncodedPage(ByteReader input, const PageInfoTable& table, int pageIndex, const PageDescriptor& page,
                       WorkMemory poolMemory) {
  const PageImage image = UncroppedImage(page);
  // The image has 8 or 24 bits, so a descriptor of 1 or 2 bits fails here before anything is
  // decoded. A bilevel page in an encoded format has to be described as 8-bit grey.
  const bool decoded = image.bitsPerPixel == BitsPerPixel(page) &&
                       DecodeImagePage(page.imageType, input, table, pageIndex, image, poolMemory);
  return decoded ? Status::kOk : Status::kUnreadableInput;
}

// Row by row, so that each is still in the cache when its grey row is made.
void CropAndBuildGreyPage(PageDescriptor& page) {
  // Taken before the descriptor changes, because the rows are still laid out for the old width. A
  // width of 1003 becomes 1000, while a colour row read from the buffer still spans 3009 bytes.
  const PageImage uncropped = UncroppedImage(page);
  page.width = RoundDown(page.width, kCropMultiple);
  page.height = RoundDown(page.height, kCropMultiple);
  // Set before the loop, whose views of the page are built from the updated descriptor.
  page.bitsPerSample = 8;
  page.channels = Channels(uncropped);
  const bool isYCbCr = page.yCbCr || page.imageType == QAVLEXO_IMAGE_RAW_YCBCR;
  for (int y = 0; y < page.height; ++y) {
    const std::span<uint8_t> row = Row(SourceImage(page), y);
    const std::span<uint8_t> grey = Row(GreyPage(page), y);
    // Cutting rows off the bottom moves none of the others, so only a changed width needs the
    // copy.
    if (page.width != uncropped.width) CopyBytes(row.data(), Row(uncropped, y).data(), row.size());
    // Tested first, so a page of one channel is copied as grey even when it is marked as YCbCr.
    if (page.channels == 1) {
      std::ranges::copy(row, grey.begin());
    } else if (isYCbCr) {
      ConvertYCbCrRow(row, grey);
    } else {
      ConvertRgbRowToGrey(row, grey);
    }
  }
  page.yCbCr = false;
}

Status LoadCheckedPage(ByteReader input, const PageInfoTable& table, int pageIndex, PageDescriptor& page,
                       WorkMemory workMemory) {
  const Status status = IsRawType(page.imageType) ? ReadRawPage(input, page, workMemory)
                                                  : ReadEncodedPage(input, table, pageIndex, page, workMemory);
  // After a failed read the descriptor keeps its size, sample format and YCbCr flag.
  if (!Failed(status)) CropAndBuildGreyPage(page);
  return status;
}

}  // namespace

Status LoadPageImage(const std::string& path, const PageInfoTable& table, int pageIndex, PageDescriptor& page,
                     WorkMemory workMemory) {
  if (pageIndex < 0) return Status::kBadArgument;
  if (const Status status = CheckPageToLoad(page); Failed(status)) return status;
  // Wrong arguments, descriptors and extensions are all reported before the file is opened.
  if (IsRawType(page.imageType) && !HasRawExtension(path)) return Status::kWrongExtension;
  // Declared here so that it lasts until the page is loaded, as the reader made from it is used
  // throughout.
  SharedInputFile file;
  return LoadCheckedPage(OpenByteReaderFile(path, file), table, pageIndex, page, workMemory);
}

Status LoadMemoryPage(std::span<const uint8_t> data, const PageInfoTable& table, int pageIndex, PageDescriptor& page,
                      WorkMemory workMemory) {
  // The bound itself is refused: with a padded area of 1,000,000 pixels, 2,999,999 bytes pass and
  // 3,000,000 do not. Encoded data has no such bound here.
  const bool isOversizedRaw = IsRawType(page.imageType) && data.size() >= 3 * PaddedArea();
  if (data.empty() || isOversizedRaw || pageIndex < 0) return Status::kBadArgument;
  if (const Status status = CheckPageToLoad(page); Failed(status)) return status;
  return LoadCheckedPage(OpenByteReaderMemory(data), table, pageIndex, page, workMemory);
}

}  // namespace qavlexo
