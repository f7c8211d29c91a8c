// From the modules of a symbol to its corrected data codewords.
#include <bit>

#include "barcode/qr/qr.h"
#include "barcode/qr/versions.h"
#include "barcode/reed_solomon.h"

namespace qavlexo::qr {
namespace {

// A version is looked up as version - 1, and the last row gives Codewords its size, so the table
// must end exactly at the largest version.
static_assert(std::size(kVersionLayouts) == kLargestQrVersion);

// With a first root of 2 to the power 0, the first syndrome is the plain XOR of a block's
// codewords.
constexpr ReedSolomonCode kQrCode = MakeReedSolomonCode(0x11D, 0);
constexpr int kTimingLine = 6;
constexpr int kFormatLine = 8;
constexpr int kFirstVersionWithVersionField = 7;

using Codewords = std::array<uint8_t, kVersionLayouts[kLargestQrVersion - 1].totalCodewords>;

struct Format {
  int level;  // 0 to 3 for L, M, Q, H
  int mask;
};

// Five bits followed by the ten of their BCH code.
constexpr unsigned FormatWord(unsigned bits) {
  // Long division by the generator, in which subtracting is XOR. For bits = 1 the remainder starts
  // as 0x400 and becomes 0x137 at shift 0, so the word is 0x537.
  constexpr unsigned kGenerator = 0x537;
  unsigned remainder = bits << 10;
  for (int shift = 4; shift >= 0; --shift) {
    if (remainder >> (10 + shift)) remainder ^= kGenerator << shift;
  }
  return bits << 10 | remainder;
}

// Compares with all 32 possible words and accepts up to three wrong bits. Any two of these words
// differ in at least seven bits, so no more than one can match and the order of the search doesn't
// matter.
std::optional<Format> DecodeQrFormatInfo(unsigned word) {
  constexpr unsigned kFormatMask = 0x5412;
  constexpr int kLevelOfBits[] = {1, 0, 3, 2};
  for (int bits = 0; bits < 32; ++bits) {
    // The upper two bits give the level and the lower three the mask: 13, or 01 101, is level 0
    // (L) with mask 5.
    if (std::popcount(word ^ kFormatMask ^ FormatWord(bits)) < 4) return Format{kLevelOfBits[bits >> 3], bits & 7};
  }
  return std::nullopt;
}

// The symbol carries the format twice. The copy along the column is decoded only where the one
// along the row has too many wrong bits.
std::optional<Format> ReadQrFormatInfo(const ModuleGrid& grid) {
  // Negative places count from the far side.
  constexpr int kColumns[] = {0, 1, 2, 3, 4, 5, 7, -8, -7, -6, -5, -4, -3, -2, -1};
  // Index 6 is left out here as in kColumns, since the timing line crosses there. In a grid of 21,
  // -7 becomes 14.
  constexpr int kRows[] = {-1, -2, -3, -4, -5, -6, -7, 8, 7, 5, 4, 3, 2, 1, 0};
  unsigned alongRow = 0;
  unsigned alongColumn = 0;
  for (const int column : kColumns) alongRow = alongRow << 1 | grid(kFormatLine, (column + grid.size) % grid.size);
  for (const int row : kRows) alongColumn = alongColumn << 1 | grid((row + grid.size) % grid.size, kFormatLine);
  const std::optional<Format> format = DecodeQrFormatInfo(alongRow);
  return format ? format : DecodeQrFormatInfo(alongColumn);
}

// Flags the modules that carry no data. They lie symmetrically about the diagonal.
ModuleGrid MapQrFunctionModules(int version) {
  ModuleGrid map{QrModuleCount(version)};
  const auto flagWithMirrorImage = [&](int top, int left, int height, int width) {
    for (int row = top; row < top + height; ++row) {
      for (int column = left; column < left + width; ++column) map(row, column) = map(column, row) = true;
    }
  };
  // The top left finder pattern with its light border and the format modules beside it. The next
  // call does the same at the top right, and its mirror image covers the bottom left.
  flagWithMirrorImage(0, 0, 9, 9);
  flagWithMirrorImage(0, map.size - 8, 9, 8);
  const auto& centres = kVersionLayouts[version - 1].alignmentCentres;
  for (const int row : centres) {
    for (const int column : centres) {
      // Pairs of centres that fall on a finder pattern have no alignment pattern. The test below
      // also drops the zeros that fill the table and takes one of each mirrored pair. Version 2,
      // with centres 6 and 18 in a grid of 25, keeps just (18, 18), which flags rows and columns
      // 16 to 20.
      const bool isOnFinder = row == kTimingLine && (column == kTimingLine || column == map.size - 7);
      if (row > 0 && row <= column && !isOnFinder) flagWithMirrorImage(row - 2, column - 2, 5, 5);
    }
  }
  flagWithMirrorImage(kTimingLine, 0, 1, map.size);
  if (version >= kFirstVersionWithVersionField) flagWithMirrorImage(0, map.size - 11, 6, 3);
  return map;
}

// Whether the mask inverts this module.
bool TestQrMask(int mask, int row, int column) {
  // One remainder for each of the eight masks, in the order of their numbers. The mask is an index
  // here and so must lie between 0 and 7, as the three bits from the format do.
  const int sum = row + column;
  const int product = row * column;
  const int remainders[] = {sum % 2,
                            row % 2,
                            column % 3,
                            sum % 3,
                            (row / 2 + column / 3) % 2,
                            product % 2 + product % 3,
                            (product % 2 + product % 3) % 2,
                            (sum % 2 + product % 3) % 2};
  return remainders[mask] == 0;
}

// Walks strips two columns wide from the right edge to the left, alternately up and down, and
// packs the unmasked data modules into bytes, highest bit first.
Codewords ReadQrCodewords(const ModuleGrid& grid, int mask) {
  const ModuleGrid isFunctionModule = MapQrFunctionModules(QrVersionOf(grid.size));
  Codewords codewords{};
  int bitCount = 0;
  uint8_t bits = 0;
  bool upwards = true;
  for (int right = grid.size - 1; right > 0; right -= 2, upwards = !upwards) {
    // The timing column belongs to no strip. In a grid of 21 the strips start at 20, 18 and so on
    // to 8, then at 5, 3 and 1; without this step column 0 would never be read.
    if (right == kTimingLine) --right;
    for (int i = 0; i < grid.size; ++i) {
      const int row = upwards ? grid.size - 1 - i : i;
      for (const int column : {right, right - 1}) {
        if (isFunctionModule(row, column)) continue;
        // Older bits fall off the top of the byte, so it needs no reset between codewords.
        bits = bits << 1 | (grid(row, column) != TestQrMask(mask, row, column));
        // Bits left over at the end that don't fill a byte are dropped.
        if (++bitCount % 8 == 0) codewords[bitCount / 8 - 1] = bits;
      }
    }
  }
  return codewords;
}

// Sorts the interleaved codewords into their blocks, and appends each block's corrected data to `data`.
bool CorrectQrErrors(std::span<const uint8_t> codewords, BlockLayout layout, BoundedList<uint8_t>& data) {
  // Version 5 at level Q has 62 data codewords of 134 in 4 blocks: shortLength is 15, shortBlocks
  // is 2 and checkCount is 18, so blocks 0 and 1 hold 15 data codewords and blocks 2 and 3 hold
  // 16.
  const int shortLength = layout.dataCodewords / layout.blocks;
  const int shortBlocks = layout.blocks - layout.dataCodewords % layout.blocks;
  const int checkCount = (std::ssize(codewords) - layout.dataCodewords) / layout.blocks;
  for (int index = 0; index < layout.blocks; ++index) {
    std::array<uint8_t, 255> slots;
    BoundedList<uint8_t> block{slots};
    for (int i = 0; i < shortLength; ++i) Append(block, codewords[i * layout.blocks + index]);
    // The extra codewords of the longer blocks follow the full rounds: in that example block 2
    // takes codeword 60 and block 3 takes 61, and the check codewords start at 62.
    if (index >= shortBlocks) Append(block, codewords[shortLength * layout.blocks + index - shortBlocks]);
    for (int i = 0; i < checkCount; ++i) Append(block, codewords[layout.dataCodewords + i * layout.blocks + index]);
    // One block beyond repair fails the whole symbol, though `data` may already hold the blocks
    // before it.
    if (!CorrectCodewords(kQrCode, Items(block), checkCount)) return false;
    for (const uint8_t codeword : Items(block).first(block.count - checkCount)) Append(data, codeword);
  }
  return true;
}

}  // namespace

// The format comes first because it names the mask to read through and the level that sets the
// blocks. A failure before DecodeQrSegments leaves `text` as it was.
bool DecodeQrGrid(const ModuleGrid& grid, BoundedList<char>& text) {
  const std::optional<Format> format = ReadQrFormatInfo(grid);
  if (!format) return false;
  const int version = QrVersionOf(grid.size);
  const VersionLayout& layout = kVersionLayouts[version - 1];
  const Codewords codewords = ReadQrCodewords(grid, format->mask);
  Codewords slots;
  BoundedList<uint8_t> data{slots};
  // The array has the size of the largest version, so it is cut to this version's length, from
  // which CorrectQrErrors derives the number of check codewords.
  return CorrectQrErrors(std::span(codewords).first(layout.totalCodewords), layout.levels[format->level], data) &&
         DecodeQrSegments(Items(data), version, text);
}

}  // namespace qavlexo::qr
