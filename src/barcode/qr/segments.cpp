// The data stream of a symbol: segments of a mode, a count and that many characters.
#include <string_view>

#include "barcode/qr/qr.h"

namespace qavlexo::qr {
namespace {

enum Mode { kTerminator = 0, kNumeric = 1, kAlphanumeric = 2, kStructuredAppend = 3, kBytes = 4, kHanzi = 13 };

constexpr int kFirstVersionWithLongCounts = 10;

struct BitStream {
  std::span<const uint8_t> data;
  size_t position = 0;
};

// Behind the data there are zeros, so a full symbol needs no terminator.
int ReadQrBits(BitStream& stream, int count) {
  int value = 0;
  for (; count > 0; --count, ++stream.position) {
    const size_t index = stream.position / 8;
    value = value << 1 | (index < stream.data.size() ? stream.data[index] >> (7 - stream.position % 8) & 1 : 0);
  }
  return value;
}

bool HasOverrun(const BitStream& stream) { return stream.position > 8 * stream.data.size(); }

// Characters that are packed several at a time, as the digits of a number.
struct Packing {
  std::string_view alphabet;
  int groupLength;
  int bitsByLength[4];
};

constexpr Packing kNumericPacking = {"0123456789", 3, {0, 4, 7, 10}};
constexpr Packing kAlphanumericPacking = {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 2, {0, 6, 11}};

bool DecodePackedCharacters(BitStream& stream, const Packing& packing, int count, BoundedList<char>& text) {
  for (; count > 0; count -= packing.groupLength) {
    const int length = std::min(count, packing.groupLength);
    size_t value = ReadQrBits(stream, packing.bitsByLength[length]);
    for (int i = 0; i < length; ++i, value /= packing.alphabet.size()) {
      if (!InsertAt(text, text.count - i, packing.alphabet[value % packing.alphabet.size()])) return false;
    }
    if (value > 0) return false;
  }
  return true;
}

bool DecodeQrBytes(BitStream& stream, int count, BoundedList<char>& text) {
  for (; count > 0; --count) {
    if (!Append(text, char(ReadQrBits(stream, 8)))) return false;
  }
  return true;
}

// Gives the two bytes of each character in GB 2312, whose five unused rows the symbol leaves out.
bool DecodeQrHanzi(BitStream& stream, int count, BoundedList<char>& text) {
  for (; count > 0; --count) {
    const int value = ReadQrBits(stream, 13);
    const int row = value / 96;
    if (!Append(text, char(row + (row < 10 ? 0xA1 : 0xA6))) || !Append(text, char(value % 96 + 0xA1))) return false;
  }
  return true;
}

bool DecodeSegment(BitStream& stream, int mode, int version, BoundedList<char>& text) {
  const auto readCount = [&](int shortBits, int longBits) {
    return ReadQrBits(stream, version < kFirstVersionWithLongCounts ? shortBits : longBits);
  };
  switch (mode) {
    case kNumeric:
      return DecodePackedCharacters(stream, kNumericPacking, readCount(10, 12), text);
    case kAlphanumeric:
      return DecodePackedCharacters(stream, kAlphanumericPacking, readCount(9, 11), text);
    case kStructuredAppend:
      stream.position += 16;  // the symbol's place in its series, the length of the series and a parity
      return true;
    case kBytes:
      return DecodeQrBytes(stream, readCount(8, 16), text);
    case kHanzi:
      stream.position += 4;  // the subset
      return DecodeQrHanzi(stream, readCount(8, 10), text);
    default:
      return false;
  }
}

}  // namespace

bool DecodeQrSegments(std::span<const uint8_t> data, int version, BoundedList<char>& text) {
  BitStream stream{data};
  text.count = 0;
  for (int mode; (mode = ReadQrBits(stream, 4)) != kTerminator;) {
    if (!DecodeSegment(stream, mode, version, text) || HasOverrun(stream)) return false;
  }
  return true;
}

}  // namespace qavlexo::qr
