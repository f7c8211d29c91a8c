/*
 * Serves bytes from a shared file or from memory through one kind of cursor. Opening covers the
 * whole input, slicing narrows a reader to a stretch, and a read adds origin and position to find
 * the absolute place. Readers of one file share its stream, so a read seeks first whenever the
 * remembered position is not the one it needs.
 */
#include "imageio/byte_reader.h"

#include <algorithm>
#include <cstring>

namespace qavlexo {
namespace {

size_t ReadFileAt(SharedInputFile& file, uint64_t position, std::span<uint8_t> destination) {
  if (position != file.position && std::fseek(file.stream.get(), static_cast<long>(position), SEEK_SET) != 0) return 0;
  const size_t count = std::fread(destination.data(), 1, destination.size(), file.stream.get());
  // Counts what was really read, so a short read still leaves the record in step with the stream.
  file.position = position + count;
  return count;
}

}  // namespace

ByteReader OpenByteReaderFile(const std::string& path, SharedInputFile& file) {
  const std::optional<uint64_t> size = FileLength(path);
  if (!size) return {};
  file = {OpenPathFile("rb", path)};
  return file.stream ? ByteReader{.file = &file, .size = *size} : ByteReader{};
}

ByteReader OpenByteReaderMemory(std::span<const uint8_t> bytes) {
  return {.memory = bytes.data(), .size = bytes.size()};
}

ByteReader SliceByteReader(const ByteReader& reader, uint64_t offset, uint64_t length) {
  // Clamped first, so that the subtraction below cannot wrap: with size 100, offset 120 becomes
  // 100 and the slice is empty.
  offset = std::min(offset, reader.size);
  return {.file = reader.file,
          .memory = reader.memory,
          .origin = reader.origin + offset,
          .size = std::min(length, reader.size - offset)};
}

bool SeekByteReader(ByteReader& reader, uint64_t position) {
  if (position > reader.size) return false;
  reader.position = position;
  return true;
}

bool SkipReaderBytes(ByteReader& reader, uint64_t count) {
  // Comparing with what is left comes before the addition, which a huge count could otherwise wrap
  // to a small position.
  return count <= BytesLeft(reader) && SeekByteReader(reader, reader.position + count);
}

size_t ReadSomeBytes(ByteReader& reader, std::span<uint8_t> destination) {
  size_t count = std::min<uint64_t>(destination.size(), BytesLeft(reader));
  if (count == 0) return 0;
  const uint64_t start = reader.origin + reader.position;
  if (reader.file) {
    count = ReadFileAt(*reader.file, start, destination.first(count));
  } else {
    std::memmove(destination.data(), reader.memory + start, count);
  }
  reader.position += count;
  return count;
}

// A short read returns false, yet the cursor has moved past the bytes that were read.
bool ReadAllBytes(ByteReader& reader, std::span<uint8_t> destination) {
  return ReadSomeBytes(reader, destination) == destination.size();
}

uint32_t BigEndianAt(std::span<const uint8_t> bytes, size_t offset, size_t length) {
  uint32_t value = 0;
  for (const uint8_t byte : bytes.subspan(offset, length)) value = value << 8 | byte;
  return value;
}

uint32_t LittleEndianAt(std::span<const uint8_t> bytes, size_t offset, size_t length) {
  uint32_t value = 0;
  // Runs from the last byte down, so bytes 34 12 (hex) give 0x1234.
  for (size_t i = length; i-- > 0;) value = value << 8 | bytes[offset + i];
  return value;
}

}  // namespace qavlexo
