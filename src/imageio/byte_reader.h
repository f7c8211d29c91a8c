// One way to read an input, be it a file or bytes in memory. No input is ever held whole, so the
// size of a file is no reason to refuse it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/files.h"

namespace qavlexo {

// An open file that several readers share. It remembers where the stream stands, so that reading
// in order costs no seeks.
struct SharedInputFile {
  File stream;
  uint64_t position = 0;
};

// A stretch of an input and a cursor in it. It owns nothing, and a copy has a cursor of its own.
struct ByteReader {
  SharedInputFile* file = nullptr;  // null for memory
  const uint8_t* memory = nullptr;
  uint64_t origin = 0;  // of the stretch, in the file or the memory
  uint64_t size = 0;
  uint64_t position = 0;  // from the origin, never beyond the size
};

// Opens `file`, which must outlive the reader. What is no regular file, or cannot be opened, reads as empty.
ByteReader OpenByteReaderFile(const std::string& path, SharedInputFile& file);
ByteReader OpenByteReaderMemory(std::span<const uint8_t> bytes);

// A reader over `length` bytes from `offset`, cut to what `reader` holds.
ByteReader SliceByteReader(const ByteReader& reader, uint64_t offset, uint64_t length);

inline uint64_t BytesLeft(const ByteReader& reader) { return reader.size - reader.position; }

// Both fail, and leave the cursor alone, for a place beyond the end.
[[nodiscard]] bool SeekByteReader(ByteReader& reader, uint64_t position);
[[nodiscard]] bool SkipReaderBytes(ByteReader& reader, uint64_t count);

// Returns how many bytes were read. `destination` may overlap the memory being read.
size_t ReadSomeBytes(ByteReader& reader, std::span<uint8_t> destination);
[[nodiscard]] bool ReadAllBytes(ByteReader& reader, std::span<uint8_t> destination);

// The number that up to four bytes at `offset` hold.
uint32_t BigEndianAt(std::span<const uint8_t> bytes, size_t offset, size_t length);
uint32_t LittleEndianAt(std::span<const uint8_t> bytes, size_t offset, size_t length);

// The type of a PNG chunk or a JP2 box, as `BigEndianAt` reads it.
constexpr uint32_t FourLetterCode(const char (&letters)[5]) {
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) code = code << 8 | static_cast<uint8_t>(letters[i]);
  return code;
}

}  // namespace qavlexo
