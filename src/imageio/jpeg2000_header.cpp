/*
 * Works out the page size, depth, resolution and colour handling of a JPEG 2000 input from its
 * headers, without decoding samples. The input is tried as a bare code stream first and then as a
 * JP2 file, whose boxes are searched for the embedded code stream, the colours and the resolution.
 * Both ways share one code stream parser and leave the final range check to DescribePage. Most
 * helpers take a reader by value and so leave the caller's cursor alone; ReadBox and ReadComponent
 * advance it, which is how a sequence is walked.
 */
#include "imageio/jpeg2000_header.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "imageio/formats.h"

namespace qavlexo {
namespace {

constexpr uint32_t kStartAndSizeMarkers = 0xFF4FFF51;
constexpr int kLeastTileBytes = 14;  // its two markers and the fields between them

constexpr uint8_t kEnumeratedColourMethod = 1;
constexpr uint32_t kSrgbColours = 16;
constexpr uint32_t kGreyColours = 17;
constexpr uint32_t kSyccColours = 18;

struct Component {
  int precision;
  int horizontalStep;
  int verticalStep;
  bool operator==(const Component&) const = default;
};

// One axis of the reference grid.
struct GridAxis {
  int64_t end;
  int64_t start;
  int64_t tileSize;
  int64_t tileStart;
};

struct CodeStream {
  int64_t width;  // of the first component
  int64_t height;
  uint32_t componentCount;
  std::array<Component, 3> components;
};

struct Jp2Box {
  uint32_t type;
  ByteReader content;
};

int64_t DivideUp(int64_t value, int64_t divisor) { return (value + divisor - 1) / divisor; }

// A positive tile size keeps TileCount from dividing by zero, and the order of tile start, start
// and end makes both the extent and the tile count at least 1.
bool IsSound(const GridAxis& axis) {
  return axis.tileSize > 0 && axis.tileStart <= axis.start && axis.start < axis.end;
}
// Counts the multiples of the step from start up to, but without, end: with start 1, end 101 and
// step 2 that is 51 - 1 = 50.
int64_t SampleCount(const GridAxis& axis, int step) { return DivideUp(axis.end, step) - DivideUp(axis.start, step); }
int64_t TileCount(const GridAxis& axis) { return DivideUp(axis.end - axis.tileStart, axis.tileSize); }

std::optional<Component> ReadComponent(ByteReader& input) {
  std::array<uint8_t, 3> bytes;
  if (!ReadAllBytes(input, bytes) || bytes[1] == 0 || bytes[2] == 0) return std::nullopt;
  // The low seven bits hold the precision less one, so 0x87 gives 8; the top bit is dropped. Steps
  // of 0 were refused above because SampleCount divides by them.
  return Component{(bytes[0] & 0x7F) + 1, bytes[1], bytes[2]};
}

std::optional<CodeStream> ReadCodeStreamHeader(ByteReader input) {
  std::array<uint8_t, 42> bytes;
  if (!ReadAllBytes(input, bytes) || BigEndianAt(bytes, 0, 4) != kStartAndSizeMarkers) return std::nullopt;
  const auto word = [&](size_t offset) { return BigEndianAt(bytes, offset, 4); };
  const GridAxis across{word(8), word(16), word(24), word(32)}, down{word(12), word(20), word(28), word(36)};
  CodeStream stream{.componentCount = BigEndianAt(bytes, 40, 2)};
  if (!IsSound(across) || !IsSound(down) || stream.componentCount == 0) return std::nullopt;
  // Bounds the tiles by the bytes they would need at least. Dividing avoids a product that could
  // overflow: 1400 bytes have room for 100 tiles, so with 3 tiles down at most 33 may lie across.
  const bool hasRoomForItsTiles = TileCount(across) <= int64_t(input.size / kLeastTileBytes) / TileCount(down);
  if (!hasRoomForItsTiles) return std::nullopt;
  // The cursor now stands at the component records. Only the first three are read, while
  // componentCount keeps the number the header claims.
  for (size_t i = 0; i < std::min<size_t>(stream.componentCount, stream.components.size()); ++i) {
    const std::optional<Component> component = ReadComponent(input);
    if (!component) return std::nullopt;
    stream.components[i] = *component;
  }
  stream.width = SampleCount(across, stream.components[0].horizontalStep);
  stream.height = SampleCount(down, stream.components[0].verticalStep);
  return stream;
}

bool HasThreeLikeComponents(const CodeStream& stream) {
  return stream.componentCount == 3 && std::ranges::count(stream.components, stream.components[0]) == 3;
}

// Luma at full resolution, with chroma of 4:4:4, 4:2:2 or 4:2:0.
bool HasUsualChromaSampling(const CodeStream& stream) {
  // Steps across and down of 1 and 1, 2 and 1, or 2 and 2 pass. Steps of 1 across and 2 down do
  // not, as the vertical step may not exceed the horizontal one.
  const auto& [luma, blue, red] = stream.components;
  return luma.horizontalStep == 1 && luma.verticalStep == 1 && blue.horizontalStep == red.horizontalStep &&
         blue.verticalStep == red.verticalStep && blue.horizontalStep <= 2 && blue.verticalStep <= blue.horizontalStep;
}

// For sRGB and grey the declared colours alone decide, whatever the component count. A result of 0
// makes DescribePage report an unreadable page.
int PageBits(uint32_t colours, const CodeStream& stream) {
  if (colours == kSrgbColours) return 24;
  if (colours == kGreyColours) return 8;
  if (colours != kSyccColours) return 0;
  return stream.componentCount < 3 ? 8 : HasUsualChromaSampling(stream) ? 24 : 0;
}

// A length of 0 means all the rest, and one of 1 that a 64-bit length follows. A box is cut to what the input holds.
std::optional<Jp2Box> ReadBox(ByteReader& input) {
  const uint64_t start = input.position;
  std::array<uint8_t, 8> bytes;
  if (!ReadAllBytes(input, bytes)) return std::nullopt;
  const uint32_t type = BigEndianAt(bytes, 4, 4);
  uint64_t length = BigEndianAt(bytes, 0, 4);
  if (length == 0) {
    length = input.size - start;
  } else if (length == 1) {
    // Reuses the buffer, which is possible because the type has been taken from it already.
    if (!ReadAllBytes(input, bytes)) return std::nullopt;
    length = uint64_t{BigEndianAt(bytes, 0, 4)} << 32 | BigEndianAt(bytes, 4, 4);
  }
  const uint64_t headerBytes = input.position - start;
  // The length includes the header of 8 or 16 bytes, so a smaller one would wrap the subtraction
  // below. A length of 20 with a short header leaves 12 bytes of content.
  if (length < headerBytes) return std::nullopt;
  const Jp2Box box{type, SliceByteReader(input, input.position, length - headerBytes)};
  // Advances by the size after the cut, not by the claimed length, so the position stays within
  // the input.
  input.position += box.content.size;
  return box;
}

// The content of the first box of a type; empty when there is none.
ByteReader FindBox(ByteReader boxes, uint32_t type) {
  // Ends for any input, since each box read takes at least its 8 header bytes and fewer than that
  // stop the loop.
  while (const std::optional<Jp2Box> box = ReadBox(boxes)) {
    if (box->type == type) return box->content;
  }
  return {};
}

// 0 for colours that a profile describes.
uint32_t ReadEnumeratedColours(ByteReader colourBox) {
  std::array<uint8_t, 7> bytes;
  return ReadAllBytes(colourBox, bytes) && bytes[0] == kEnumeratedColourMethod ? BigEndianAt(bytes, 3, 4) : 0;
}

double ReadCaptureResolution(ByteReader resolutionBoxes) {
  std::optional<Jp2Box> box = ReadBox(resolutionBoxes);
  std::array<uint8_t, 10> bytes;
  if (!box || box->type != FourLetterCode("resc") || !ReadAllBytes(box->content, bytes)) return 0;
  const auto dpiOfAxis = [&](int axis) {
    // Each axis has a numerator and a denominator of two bytes, the pairs at 0 and 4, and a signed
    // exponent at 8 or 9, where 0xFE means -2. The value is per metre: 11811 / 1 with exponent 0
    // is 299.9994 dpi and rounds to 300.
    const double numerator = BigEndianAt(bytes, 4 * axis, 2), denominator = BigEndianAt(bytes, 4 * axis + 2, 2);
    const int exponent = int8_t(bytes[8 + axis]);
    return denominator == 0 ? 0 : std::trunc(DotsPerInch(numerator / denominator * std::pow(10, exponent)) + 0.5);
  };
  // Compared after rounding, so tiny differences between the axes do not matter; truly different
  // ones give 0, for unknown.
  return dpiOfAxis(0) == dpiOfAxis(1) ? dpiOfAxis(0) : 0;
}

bool AgreesWithImageHeader(const CodeStream& stream, ByteReader imageHeaderBox) {
  std::array<uint8_t, 8> bytes;
  // The height comes before the width in this box.
  return ReadAllBytes(imageHeaderBox, bytes) && BigEndianAt(bytes, 0, 4) == stream.height &&
         BigEndianAt(bytes, 4, 4) == stream.width;
}

std::optional<Jpeg2000Header> ReadJp2Header(ByteReader input) {
  // Moves the cursor past the signature, so both searches of the top level below start at the box
  // after it.
  const std::optional<Jp2Box> signature = ReadBox(input);
  if (!signature || signature->type != FourLetterCode("jP  ")) return std::nullopt;
  const ByteReader headerBoxes = FindBox(input, FourLetterCode("jp2h"));
  // A missing box comes back as an empty reader, on which the header read fails, so no separate
  // check is needed.
  const std::optional<CodeStream> stream = ReadCodeStreamHeader(FindBox(input, FourLetterCode("jp2c")));
  if (!stream || !AgreesWithImageHeader(*stream, FindBox(headerBoxes, FourLetterCode("ihdr")))) return std::nullopt;
  const uint32_t colours = ReadEnumeratedColours(FindBox(headerBoxes, FourLetterCode("colr")));
  const double dpi = ReadCaptureResolution(FindBox(headerBoxes, FourLetterCode("res ")));
  return Jpeg2000Header{.page = DescribePage(stream->width, stream->height, PageBits(colours, *stream), dpi),
                        .isJp2File = true,
                        .isSycc = colours == kSyccColours,
                        .componentCount = stream->componentCount};
}

}  // namespace

std::optional<Jpeg2000Header> ReadJpeg2000Header(ByteReader input) {
  const std::optional<CodeStream> stream = ReadCodeStreamHeader(input);
  // The first attempt worked on a copy, so this one starts at the same place.
  if (!stream) return ReadJp2Header(input);
  // A bare code stream is given no colour space or resolution here: three components alike in
  // precision and steps count as colour, anything else as grey, and the resolution is 0.
  return Jpeg2000Header{
      .page = DescribePage(stream->width, stream->height, HasThreeLikeComponents(*stream) ? 24 : 8, 0),
      .componentCount = stream->componentCount};
}

}  // namespace qavlexo
