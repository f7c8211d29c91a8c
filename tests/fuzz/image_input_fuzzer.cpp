// Offers its input to the probe of every encoded format, and decodes the first pages that one of them finds. Any
// folder of image files serves as a corpus.
#include <tiffio.h>
#include <zlib.h>

#include <vector>

#include "base/block_pool.h"
#include "imageio/imageio.h"
#include "imageio/input.h"

namespace qavlexo {
namespace {

constexpr int kPagesToDecode = 3;
constexpr int64_t kMostPixels = 1'000'000;

// Mutations would hardly ever get past the checksums.
void RepairPngChecksums(std::span<uint8_t> file) {
  if (file.size() < 8 || BigEndianAt(file, 0, 4) != FourLetterCode("\x89PNG")) return;
  for (std::span<uint8_t> rest = file.subspan(8); rest.size() >= 12;) {
    const size_t length = BigEndianAt(rest, 0, 4);
    if (length > rest.size() - 12) return;
    const uint32_t checksum = crc32(0, &rest[4], 4 + length);
    for (int i = 0; i < 4; ++i) rest[8 + length + i] = checksum >> (24 - 8 * i);
    rest = rest.subspan(12 + length);
  }
}

void ProbeAndDecode(ImageType type, std::span<const uint8_t> data) {
  static std::vector<std::byte> pool(2 * kMinBlockPoolBytes);
  PageInfoTable table;
  if (Failed(ProbeImagePages(type, data, table))) return;
  for (int index = 0; index < std::min(table.pageCount, kPagesToDecode); ++index) {
    const PageInfo& info = table.pages[index];
    const int64_t area = int64_t{info.width} * info.height;
    if (area == 0 || area > kMostPixels) continue;
    std::vector<uint8_t> pixels(area * Channels(info));
    const PageImage page{pixels.data(), info.width, info.height, info.width * Channels(info), 8 * Channels(info)};
    (void)DecodeImagePage(type, OpenByteReaderMemory(data), table, index, page, pool);
  }
}

}  // namespace
}  // namespace qavlexo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  std::vector<uint8_t> file(data, data + size);
  qavlexo::RepairPngChecksums(file);
  for (ImageType type = QAVLEXO_IMAGE_BMP; type <= QAVLEXO_IMAGE_PDF; ++type) qavlexo::ProbeAndDecode(type, file);
  return 0;
}
