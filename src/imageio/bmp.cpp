// BMP files with the 40-byte information header: 1, 8 and 24 bits uncompressed, and 8 bits run-length encoded.
#include <algorithm>
#include <optional>

#include "base/block_pool.h"
#include "imageio/formats.h"
#include "imageio/pixel_rows.h"

namespace qavlexo {
namespace {

constexpr size_t kHeadersBytes = 54;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr int kRowAlignment = 4;

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRunLength8 = 1;

// In run-length data a count of 0 is followed by one of these, or by the length of a group of literal indices.
constexpr uint8_t kEndOfRow = 0;
constexpr uint8_t kEndOfImage = 1;
constexpr uint8_t kPositionJump = 2;

struct BmpHeader {
  PageInfo page;
  uint32_t dataOffset;
  uint32_t depth;
  uint32_t compression;
  InputPalette palette;  // black beyond the entries of the file
};

uint32_t PaletteCount(uint32_t depth, uint32_t coloursUsed) {
  if (depth >= 24) return 0;
  if (coloursUsed != 0) return coloursUsed;
  return depth < 16 ? 1 << depth : 0;
}

// Whether every entry is grey; empty when the palette is cut short.
std::optional<bool> ReadPalette(ByteReader& input, uint32_t count, InputPalette& palette) {
  std::array<uint8_t, 4> entry;
  if (count > BytesLeft(input) / entry.size()) return std::nullopt;
  bool isGrey = count > 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!ReadAllBytes(input, entry)) return std::nullopt;
    const PaletteColour colour{entry[2], entry[1], entry[0]};
    if (i < palette.size()) palette[i] = colour;
    isGrey = isGrey && IsGreyColour(colour);
  }
  return isGrey;
}

std::optional<BmpHeader> ReadBmpHeader(ByteReader& input) {
  std::array<uint8_t, kHeadersBytes> bytes;
  if (!ReadAllBytes(input, bytes) || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const auto word = [&](size_t offset) { return LittleEndianAt(bytes, offset, 4); };
  const uint32_t infoHeaderBytes = word(14), horizontalDensity = word(38), verticalDensity = word(42);
  const uint32_t width = word(18), height = word(22), coloursUsed = word(46);
  if (infoHeaderBytes != kInfoHeaderBytes) return std::nullopt;

  BmpHeader header{.dataOffset = word(10), .depth = LittleEndianAt(bytes, 28, 2), .compression = word(30)};
  const std::optional<bool> isGrey = ReadPalette(input, PaletteCount(header.depth, coloursUsed), header.palette);
  if (!isGrey) return std::nullopt;
  const int bits = header.depth == 1 ? 1 : *isGrey ? 8 : 24;
  // Read as unsigned, the negative height of a top-down file is out of range.
  header.page =
      DescribePage(width, height, bits, horizontalDensity == verticalDensity ? DotsPerInch(verticalDensity) : 0);
  return header;
}

// Hands the stored rows, bottom first, to `convert` with the page's row for each.
template <class ConvertRow>
bool ReadStoredRows(ByteReader input, const BmpHeader& header, const PageImage& page, ConvertRow convert) {
  const int rowBytes = (page.width * header.depth + 7) / 8;
  const PoolArray<uint8_t> block = AllocPoolArray<uint8_t>(RoundUp(rowBytes, kRowAlignment));
  if (!block) return false;
  const std::span<uint8_t> stored(block.get(), RoundUp(rowBytes, kRowAlignment));
  for (int y = page.height - 1; y >= 0; --y) {
    // Some writers leave out the padding of the last row.
    if (!ReadAllBytes(input, y > 0 ? stored : stored.first(rowBytes))) return false;
    convert(stored.first(rowBytes), Row(page, y));
  }
  return true;
}

bool DecodeUncompressedRows(ByteReader input, const BmpHeader& header, const PageImage& page) {
  using Bytes = std::span<uint8_t>;
  switch (header.depth) {
    case 1:
      return ReadStoredRows(input, header, page, [&](Bytes stored, Bytes row) {
        const bool clearIsPaper = header.palette[0][0] != 0;
        ExpandBilevelRow(stored, clearIsPaper ? kPaper : kInk, clearIsPaper ? kInk : kPaper, row);
      });
    case 8:
      return ReadStoredRows(input, header, page, [&](Bytes stored, Bytes row) {
        std::ranges::copy(stored, row.begin());
        ApplyPaletteToRow(header.palette, page.width, row);
      });
    case 24:
      return ReadStoredRows(input, header, page, [](Bytes stored, Bytes row) {
        for (size_t i = 0; i < row.size(); i += 3) std::reverse_copy(&stored[i], &stored[i] + 3, &row[i]);
      });
  }
  return false;
}

enum class RowEnd { kNextRow, kLastRow, kBroken };

// Runs and literal groups are cut off at the end of the row.
RowEnd DecodeRunLengthRow(ByteReader& input, std::span<uint8_t> indices) {
  for (std::array<uint8_t, 2> pair; ReadAllBytes(input, pair);) {
    const auto [count, value] = pair;
    if (count == 0 && value == kEndOfRow) return RowEnd::kNextRow;
    if (count == 0 && value == kEndOfImage) return RowEnd::kLastRow;
    if (count == 0 && value == kPositionJump) break;
    const std::span<uint8_t> written = indices.first(std::min<size_t>(count > 0 ? count : value, indices.size()));
    if (count > 0) {
      std::ranges::fill(written, value);
    } else if (!ReadAllBytes(input, written) || !SkipReaderBytes(input, RoundUp<size_t>(value, 2) - written.size())) {
      break;
    }
    indices = indices.subspan(written.size());
  }
  return RowEnd::kBroken;
}

// Pixels that the data passes over take the first colour of the palette.
bool DecodeRunLengthRows(ByteReader input, const BmpHeader& header, const PageImage& page) {
  RowEnd end = RowEnd::kNextRow;
  for (int y = page.height - 1; y >= 0; --y) {
    const std::span<uint8_t> indices = Row(page, y).first(page.width);
    std::ranges::fill(indices, 0);
    if (end == RowEnd::kNextRow) end = DecodeRunLengthRow(input, indices);
    if (end == RowEnd::kBroken) return false;
    ApplyPaletteToRow(header.palette, page.width, Row(page, y));
  }
  return true;
}

}  // namespace

PageInfo ProbeBmp(ByteReader input) {
  const std::optional<BmpHeader> header = ReadBmpHeader(input);
  return header ? header->page : PageInfo{};
}

bool DecodeBmpPage(ByteReader input, const PageImage& page) {
  const std::optional<BmpHeader> header = ReadBmpHeader(input);
  if (!header || !DescribesPage(header->page, page)) return false;
  if (header->dataOffset < kHeadersBytes || !SeekByteReader(input, header->dataOffset)) return false;
  if (header->compression == kUncompressed) return DecodeUncompressedRows(input, *header, page);
  return header->compression == kRunLength8 && header->depth == 8 && DecodeRunLengthRows(input, *header, page);
}

}  // namespace qavlexo
