/*
 * Walks a PNG file chunk by chunk: a start gives length and type, and the caller then either skips
 * the data or reads it with its checksum. Both ways leave the reader at the next chunk, so the
 * calls must alternate. The header is read through the same steps, after the signature.
 */
#include "imageio/png_chunks.h"

#include <libdeflate.h>

#include <array>

namespace qavlexo {
namespace {

constexpr std::array<uint8_t, 8> kSignature{137, 'P', 'N', 'G', 13, 10, 26, 10};
constexpr size_t kHeaderDataBytes = 13;
constexpr size_t kChecksumBytes = 4;

uint32_t ChunkChecksum(uint32_t type, std::span<const uint8_t> data) {
  const std::array<uint8_t, 4> letters{uint8_t(type >> 24), uint8_t(type >> 16), uint8_t(type >> 8), uint8_t(type)};
  const uint32_t checksum = libdeflate_crc32(0, letters.data(), letters.size());
  // libdeflate answers a null buffer with the initial checksum, which would lose the type's share
  // for a chunk without data, such as IEND.
  return data.empty() ? checksum : libdeflate_crc32(checksum, data.data(), data.size());
}

}  // namespace

std::optional<PngHeader> ReadPngHeader(ByteReader& input) {
  std::array<uint8_t, kSignature.size()> signature;
  if (!ReadAllBytes(input, signature) || signature != kSignature) return std::nullopt;
  const std::optional<PngChunk> chunk = ReadPngChunkStart(input);
  if (!chunk || chunk->type != FourLetterCode("IHDR") || chunk->length != kHeaderDataBytes) return std::nullopt;
  // Data cut short gives no header at all, whereas a wrong checksum below still gives one that is
  // merely not plain.
  if (BytesLeft(input) < kHeaderDataBytes) return std::nullopt;
  std::array<uint8_t, kHeaderDataBytes> data{};
  const bool isIntact = ReadPngChunkData(input, *chunk, data);
  return PngHeader{.width = BigEndianAt(data, 0, 4),
                   .height = BigEndianAt(data, 4, 4),
                   .bitDepth = data[8],
                   .colourType = data[9],
                   .isPlain = isIntact && BigEndianAt(data, 10, 3) == 0};
}

std::optional<PngChunk> ReadPngChunkStart(ByteReader& input) {
  std::array<uint8_t, 8> bytes;
  if (!ReadAllBytes(input, bytes)) return std::nullopt;
  return PngChunk{BigEndianAt(bytes, 0, 4), BigEndianAt(bytes, 4, 4)};
}

bool SkipPngChunk(ByteReader& input, const PngChunk& chunk) {
  // Widened first, because a length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits.
  return SkipReaderBytes(input, uint64_t{chunk.length} + kChecksumBytes);
}

bool ReadPngChunkData(ByteReader& input, const PngChunk& chunk, std::span<uint8_t> data) {
  std::array<uint8_t, kChecksumBytes> checksum;
  // The checksum is compared last, so after a mismatch the reader already stands at the next
  // chunk.
  return ReadAllBytes(input, data) && ReadAllBytes(input, checksum) &&
         BigEndianAt(checksum, 0, checksum.size()) == ChunkChecksum(chunk.type, data);
}

}  // namespace qavlexo
