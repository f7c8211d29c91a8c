// The frame of a PNG file, for the readers that do without libpng.
#pragma once

#include <optional>

#include "imageio/byte_reader.h"

namespace qavlexo {

struct PngHeader {
  uint32_t width;
  uint32_t height;
  int bitDepth;
  int colourType;
  bool isPlain;  // the right checksum, the standard compression and filters, and no interlacing
};

struct PngChunk {
  uint32_t length;
  uint32_t type;
};

// Reads the signature and the header chunk, and leaves `input` at the next chunk.
std::optional<PngHeader> ReadPngHeader(ByteReader& input);

// Leaves `input` at the chunk's data, which its checksum follows.
std::optional<PngChunk> ReadPngChunkStart(ByteReader& input);

// From the chunk's data on to the next chunk.
[[nodiscard]] bool SkipPngChunk(ByteReader& input, const PngChunk& chunk);

// Reads the chunk's data, which `data` is as long as, and moves on to the next chunk. False for a wrong checksum.
[[nodiscard]] bool ReadPngChunkData(ByteReader& input, const PngChunk& chunk, std::span<uint8_t> data);

}  // namespace qavlexo
