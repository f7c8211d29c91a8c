// Raw pixels in the three layouts. Rows are written top to bottom, and each only after it has been read, which is what
// lets a host's plane be converted where it lies.
#include <array>

#include "imageio/input.h"
#include "imageio/pixel_rows.h"

namespace qavlexo {
namespace {

using PlaneReaders = std::array<ByteReader, 3>;

bool HasPackedBits(const RawGeometry& raw) { return raw.bitsPerSample == 1 || raw.bitsPerSample == 2; }
bool HasThreePlanes(const RawGeometry& raw) { return raw.channels == 3 && raw.layout != QAVLEXO_RAW_INTERLEAVED; }
// Counts the padding of each row, the last one included.
uint64_t PlaneBytes(const RawGeometry& raw) { return uint64_t(raw.rowStride) * raw.height; }

bool ReadRowAt(ByteReader& input, uint64_t offset, std::span<uint8_t> row) {
  return SeekByteReader(input, offset) && ReadAllBytes(input, row);
}

// Where the page would overwrite `source` before it is read, continues from a copy in `scratch`.
bool MoveOutOfTheWay(ByteReader& source, WorkMemory& scratch) {
  // The scratch memory is passed by reference, so what is carved here stays taken and later
  // buffers cannot overlap the copy.
  const std::span<uint8_t> copy = CarveArray<uint8_t>(scratch, source.size);
  if (AnyMissing(copy) || !ReadAllBytes(source, copy)) return false;
  source = OpenByteReaderMemory(copy);
  return true;
}

bool CopyRows(ByteReader input, const RawGeometry& raw, const PageImage& page) {
  for (int y = 0; y < page.height; ++y) {
    // Seeking to each row passes over the padding that a stride wider than the page's row leaves.
    if (!ReadRowAt(input, uint64_t(y) * raw.rowStride, Row(page, y))) return false;
  }
  return true;
}

// The largest value is ink.
void ExpandTwoBitRow(std::span<const uint8_t> packed, std::span<uint8_t> row) {
  // The values 0, 1, 2 and 3 become 255, 170, 85 and 0, with the first pixel in the highest bits:
  // the byte 0x1B gives these four in that order.
  for (size_t x = 0; x < row.size(); ++x) row[x] = 255 - 85 * (packed[x / 4] >> (6 - 2 * (x % 4)) & 3);
}

bool ExpandRows(ByteReader input, const RawGeometry& raw, const PageImage& page, WorkMemory scratch) {
  // Expanding in place would destroy unread input: 800 pixels of one bit are read from 100 bytes
  // but written to 800, over the rows that follow.
  if (input.memory == page.pixels && !MoveOutOfTheWay(input, scratch)) return false;
  const std::span<uint8_t> packed = CarveArray<uint8_t>(scratch, raw.rowStride);
  if (AnyMissing(packed)) return false;
  for (int y = 0; y < page.height; ++y) {
    // Reads the whole stride, padding included, so the next row follows without a seek.
    if (!ReadAllBytes(input, packed)) return false;
    if (raw.bitsPerSample == 1) {
      // A set bit is ink here, the reverse of the order that the PNG decoder passes.
      ExpandBilevelRow(packed, kPaper, kInk, Row(page, y));
    } else {
      ExpandTwoBitRow(packed, Row(page, y));
    }
  }
  return true;
}

bool InterleaveRows(PlaneReaders planes, uint64_t rowStep, const PageImage& page, WorkMemory scratch) {
  const std::span<uint8_t> buffer = CarveArray<uint8_t>(scratch, 3 * page.width);
  if (AnyMissing(buffer)) return false;
  const ImageView samples = PackedView(buffer.data(), page.width, 3);
  for (int y = 0; y < page.height; ++y) {
    // All three rows are read before any sample is written, because in a conversion in place the
    // page's row can cover the very bytes they come from.
    for (int plane = 0; plane < 3; ++plane) {
      if (!ReadRowAt(planes[plane], y * rowStep, Row(samples, plane))) return false;
    }
    for (int plane = 0; plane < 3; ++plane) InterleavePlaneRow(Row(samples, plane), plane, Row(page, y));
  }
  return true;
}

// For packed planes of 10 rows of 100 bytes, converted in place, the page has filled 2700 bytes
// when the third plane's last row is read at 2900. The second plane would be overtaken: its row 6
// lies at 1600, when 1800 bytes are already written.
bool InterleaveWholePlanes(ByteReader input, const RawGeometry& raw, const PageImage& page, WorkMemory scratch) {
  PlaneReaders planes;
  for (int plane = 0; plane < 3; ++plane)
    planes[plane] = SliceByteReader(input, plane * PlaneBytes(raw), PlaneBytes(raw));
  // The third plane can stay: the rows being written never catch up with it.
  if (input.memory == page.pixels && !(MoveOutOfTheWay(planes[0], scratch) && MoveOutOfTheWay(planes[1], scratch))) {
    return false;
  }
  return InterleaveRows(planes, raw.rowStride, page, scratch);
}

bool InterleavePlaneRows(ByteReader input, const RawGeometry& raw, const PageImage& page, WorkMemory scratch) {
  PlaneReaders planes;
  for (int plane = 0; plane < 3; ++plane) planes[plane] = SliceByteReader(input, plane * raw.rowStride, input.size);
  // Row y of a plane lies at (3 * y + plane) * rowStride, of which the slice supplies the plane's
  // part and this step the rest: with a stride of 100, row 2 of plane 1 is at 700.
  return InterleaveRows(planes, 3 * raw.rowStride, page, scratch);
}

}  // namespace

bool ImportRawPixels(ByteReader input, const RawGeometry& raw, const PageImage& page, WorkMemory scratch) {
  // The size must match exactly, padding included, which the row readers rely on. Three planes
  // count only for three channels, so a grey image in a planar layout is copied as a single plane.
  if (input.size != PlaneBytes(raw) * (HasThreePlanes(raw) ? 3 : 1)) return false;
  if (HasPackedBits(raw)) return ExpandRows(input, raw, page, scratch);
  if (!HasThreePlanes(raw)) return CopyRows(input, raw, page);
  return raw.layout == QAVLEXO_RAW_PLANAR ? InterleaveWholePlanes(input, raw, page, scratch)
                                          : InterleavePlaneRows(input, raw, page, scratch);
}

}  // namespace qavlexo
