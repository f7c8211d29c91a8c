// Offers its input to the probe of every encoded format, and decodes the first pages that one of them finds. Any
// folder of image files serves as a corpus.
#include <tiffio.h>
#include <zlib.h>

#include <vector>

#include "fuzz/probe_and_decode.h"

namespace qavlexo {
namespace {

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
