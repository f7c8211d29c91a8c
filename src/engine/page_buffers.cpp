/*
 * Allocates the memory of one page at a time and keeps its sizes in globals. One heap block holds
 * the work area with the padded grey page behind it, and the colour buffer is a second allocation
 * unless the host's plane serves. WorkBytes reads g_outputOption, so the output options must be
 * stored before the allocation. The accessors and CheckPageBuffers work from the same globals,
 * which FreePageBuffers resets and each new allocation replaces.
 */
#include "engine/page_buffers.h"

#include <new>

#include "base/arithmetic.h"
#include "engine/state.h"
#include "page/image_description.h"

namespace qavlexo {
namespace {

constexpr size_t kMinWorkBytes = 10 << 20;
constexpr size_t kMaxSmallPageWorkBytes = 21'297'152;
constexpr size_t kLayeringBytes = 2 << 20;
// Without it a quarter turn of A4 at 300 dpi would only just fit.
constexpr size_t kHeadroomBytes = 1 << 20;
constexpr size_t kFixedWorkBytes = sizeof(PageLayout) + kMaxLayoutRegions * sizeof(LayoutRegion) +
                                   kMaxLayoutRules * sizeof(LayoutRule) + kMaxLayoutCells * sizeof(LayoutCell) +
                                   kHeadroomBytes;

std::unique_ptr<std::byte[]> g_workBuffer;
std::unique_ptr<uint8_t[]> g_colourBuffer;  // null while the host's plane serves
size_t g_workSize = 0;
bool g_largePage = false;

// Adds 4 to 7 pixels: a side of 100 becomes 104, and one of 101 becomes 108.
int Padded(int side) { return RoundUp(side + 4, 4); }
size_t PaddedPixels() { return size_t(g_paddedWidth) * g_paddedHeight; }

Status CheckPaddedSize(int width, int height) {
  if (std::min(width, height) < kMinPageSide) return Status::kPageTooSmall;
  // The product is formed only when both sides are within kMaxPageSide.
  return std::max(width, height) > kMaxPageSide || width * height > kMaxPagePixels ? Status::kPageTooLarge
                                                                                   : Status::kOk;
}

// A large page gets 1.5 bytes a pixel instead of 6: 1,000,000 padded pixels take 1,500,000 bytes
// rather than 6,000,000, before the fixed part. The rounding to 8 also sets where the grey page
// starts.
size_t WorkBytes(size_t pixels, bool largePage) {
  size_t bytes = (largePage ? 3 * pixels / 2 : 6 * pixels) + kFixedWorkBytes;
  if (g_outputOption.format == QAVLEXO_FORMAT_PDF && g_outputOption.layered) bytes += 2 * pixels + kLayeringBytes;
  return RoundUp(std::max(bytes, kMinWorkBytes), 8);
}

Status AllocPageBlock(PageDescriptor& page) {
  FreePageBuffers();
  // Freeing comes first and the spans are emptied with it, so a page refused further down does not
  // keep pointing into the old block.
  page.colourBuffer = page.greyBuffer = {};
  if (!IsImageType(page.imageType) || (page.channels != 1 && page.channels != 3)) return Status::kUnsupportedImage;
  const int width = Padded(page.width);
  const int height = Padded(page.height);
  if (const Status status = CheckPaddedSize(width, height); Failed(status)) return status;

  const size_t pixels = size_t(width) * height;
  // Judged by the unpadded sides, unlike the sizes: a width of 1003 counts as 1000 here but as
  // 1008 in `pixels`.
  g_largePage = RoundDown(page.width, 4) * RoundDown(page.height, 4) > kLargePagePixels;
  const size_t workSize = WorkBytes(pixels, g_largePage);
  g_workBuffer.reset(new (std::nothrow) std::byte[workSize + pixels]);
  if (!g_workBuffer) return Status::kOutOfMemory;
  g_workSize = workSize;
  g_paddedWidth = width;
  g_paddedHeight = height;
  page.greyBuffer = {reinterpret_cast<uint8_t*>(g_workBuffer.get() + workSize), pixels};
  return Status::kOk;
}

bool CanServeAsColourBuffer(const ImageDescription& image) {
  return IsRawType(image.imageType) && image.planeCount == 1 && (image.channels == 3 || image.bitsPerSample == 8) &&
         image.planeSizes[0] >= size_t{image.width} * image.height * image.channels;
}

}  // namespace

Status AllocPageBuffers(PageDescriptor& page) {
  if (const Status status = AllocPageBlock(page); Failed(status)) return status;
  // PaddedPixels reads the sides that AllocPageBlock has just stored. If this allocation fails,
  // the work block stays until FreePageBuffers runs.
  const size_t size = page.channels * PaddedPixels();
  g_colourBuffer.reset(new (std::nothrow) uint8_t[size]);
  if (!g_colourBuffer) return Status::kOutOfMemory;
  page.colourBuffer = {g_colourBuffer.get(), size};
  return Status::kOk;
}

Status AllocMemoryPageBuffers(PageDescriptor& page, const ImageDescription& image) {
  if (!CanServeAsColourBuffer(image)) return AllocPageBuffers(page);
  if (const Status status = AllocPageBlock(page); Failed(status)) return status;
  // The plane still belongs to the host and must outlive the page's use of it. Its rows are as the
  // host laid them out, without the padding.
  page.colourBuffer = {static_cast<uint8_t*>(image.planes[0]), image.planeSizes[0]};
  return Status::kOk;
}

// Spans handed out earlier, in a descriptor or as work memory, dangle after this.
void FreePageBuffers() {
  g_workBuffer.reset();
  g_colourBuffer.reset();
  g_workSize = 0;
  g_paddedWidth = g_paddedHeight = 0;
}

WorkMemory PageWorkArea() { return {g_workBuffer.get(), g_workSize}; }
WorkMemory PageBlock() { return {g_workBuffer.get(), g_workSize + PaddedPixels()}; }

Status CheckPageBuffers() {
  if (!g_workBuffer) return Status::kMissingBuffer;
  if (const Status status = CheckPaddedSize(g_paddedWidth, g_paddedHeight); Failed(status)) return status;
  // The ceiling depends on the mode that the last allocation chose; the floor is one padded page
  // or kMinWorkBytes, whichever is more.
  const size_t most = g_largePage ? 5 * PaddedPixels() + kLayeringBytes : kMaxSmallPageWorkBytes;
  return InRange(g_workSize, std::max(PaddedPixels(), kMinWorkBytes), most) ? Status::kOk : Status::kWorkAreaTooSmall;
}

}  // namespace qavlexo
