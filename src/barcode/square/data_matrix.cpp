// Data Matrix ECC 200, in the square sizes with one data region.
#include <string_view>

#include "barcode/reed_solomon.h"
#include "barcode/square/corner_shapes.h"
#include "barcode/square/square.h"
#include "base/arithmetic.h"

namespace qavlexo::square {
namespace {

constexpr ReedSolomonCode kDataMatrixCode = MakeReedSolomonCode(0x12D, 1);

// The data codewords come first and the check codewords last, so the smallest size carries 8 - 5 =
// 3 data codewords.
struct SymbolSize {
  int modules;  // along a side, inside the border
  int totalCodewords;
  int checkCodewords;
};

constexpr SymbolSize kSymbolSizes[] = {{8, 8, 5},    {10, 12, 7},  {12, 18, 10}, {14, 24, 12}, {16, 32, 14},
                                       {18, 40, 18}, {20, 50, 20}, {22, 60, 24}, {24, 72, 28}};
constexpr int kMostCodewords = 72;

// Counted from the codeword's last module.
constexpr CodewordShape kRegularShape = {{{-2, -2}, {-2, -1}, {-1, -2}, {-1, -1}, {-1, 0}, {0, -2}, {0, -1}, {0, 0}}};

// A module that would lie above or left of the matrix comes back in at the opposite side.
ModulePlace WrapAround(ModulePlace place, int size) {
  // The shift at the opposite side depends on the size: none for 8, -2 for 10, 4 for 12. The row
  // is wrapped first because its shift can push the column below zero: with size 10, (-1, 1)
  // becomes (9, -1) and then (7, 9).
  const int shift = 4 - (size + 4) % 8;
  if (place.row < 0) place = {place.row + size, place.column + shift};
  if (place.column < 0) place = {place.row + shift, place.column + size};
  return place;
}

// The codewords lie along diagonals, which are read upwards and downwards in turn.
void ExtractDataMatrixCodewords(const ModuleGrid& grid, BoundedList<uint8_t>& codewords) {
  const int size = grid.size;
  ModuleGrid isRead{size};
  const auto readCodeword = [&](const CodewordShape& shape, auto placeOf) {
    uint8_t codeword = 0;
    for (const ModulePlace& module : shape) {
      const auto [row, column] = placeOf(module);
      codeword = codeword << 1 | grid(row, column);
      isRead(row, column) = true;
    }
    Append(codewords, codeword);
  };
  const auto fromCorners = [&](ModulePlace at) {
    return ModulePlace{(at.row + size) % size, (at.column + size) % size};
  };
  // The walk below also steps on places outside the matrix and on modules that a corner codeword
  // has taken, such as (12, 0) at size 14. Both are passed over here.
  const auto readRegular = [&](int row, int column) {
    if (!InRange(row, 0, size - 1) || !InRange(column, 0, size - 1) || isRead(row, column)) return;
    readCodeword(kRegularShape, [&](ModulePlace at) { return WrapAround({row + at.row, column + at.column}, size); });
  };
  // At size 8 the walk reads (4, 0), (2, 2), (0, 4) upwards, then (1, 7), (3, 5), (5, 3), (7, 1)
  // downwards, then (6, 6): the 8 codewords of the table. Their order is that of the message.
  for (int row = 4, column = 0; row < size || column < size; row += 3, column += 1) {
    // The walk comes back to column 0 at rows 4, 12, 20 and so on, so this fits the sizes 12 and
    // 20, and the next line the sizes 14 and 22.
    if (row == size && column == 0) readCodeword(kFirstCornerShape, fromCorners);
    if (row == size - 2 && column == 0 && size % 4 != 0) readCodeword(kSecondCornerShape, fromCorners);
    for (; row >= 0 && column < size; row -= 2, column += 2) readRegular(row, column);
    for (row += 1, column += 3; row < size && column >= 0; row += 2, column -= 2) readRegular(row, column);
  }
}

enum Codeword {
  kPad = 129,
  kFirstDigitPair = 130,
  kLatchC40 = 230,
  kLatchBase256 = 231,
  kUpperShift = 235,
  kLatchX12 = 238,
  kLatchText = 239,
  kLatchEdifact = 240,
  kUnlatch = 254,
};

// The two encodations that pack three values into two codewords differ only in the case of their letters.
std::optional<char> TripletCharacter(int value, int shift, bool isLowerCase) {
  constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_";
  switch (shift) {
    case 0:
      if (value == 3) return ' ';
      if (InRange(value, 4, 13)) return '0' + value - 4;
      if (InRange(value, 14, 39)) return (isLowerCase ? 'a' : 'A') + value - 14;
      return std::nullopt;
    case 1:
      return value;
    case 2:
      return InRange(value, 0, kPunctuation.size() - 1) ? std::optional(kPunctuation[value]) : std::nullopt;
    default:
      return (isLowerCase && InRange(value, 1, 26) ? '@' : '`') + value;
  }
}

// Returns the codewords that follow in ASCII.
std::span<const uint8_t> DecodeC40TextTriplets(std::span<const uint8_t> data, bool isLowerCase,
                                               BoundedList<char>& text) {
  // Kept across the pairs: a shift may be the last value of one pair and apply to the first value
  // of the next.
  int shift = 0;
  while (data.size() >= 2) {
    const int packed = 256 * data[0] + data[1] - 1;
    for (const int value : {packed / 1600, packed / 40 % 40, packed % 40}) {
      if (const std::optional<char> character = TripletCharacter(value, shift, isLowerCase)) Append(text, *character);
      shift = shift == 0 && InRange(value, 0, 2) ? value + 1 : 0;
    }
    data = data.subspan(2);
    // An unlatch is looked for only between pairs. A single codeword left at the end cannot hold a
    // triplet and goes back to the caller as ASCII.
    if (!data.empty() && data[0] == kUnlatch) return data.subspan(1);
  }
  return data;
}

bool IsUnsupportedLatch(int codeword) {
  return codeword == kLatchBase256 || codeword == kUpperShift || codeword == kLatchX12 || codeword == kLatchEdifact;
}

// Codeword 66 gives A and 142 gives the digits 12. A codeword that fits no branch adds nothing,
// but an unsupported latch ends the decoding.
bool DecodeDataMatrixData(std::span<const uint8_t> data, BoundedList<char>& text) {
  while (!data.empty() && data[0] != kPad) {
    const int codeword = data[0];
    data = data.subspan(1);
    if (IsUnsupportedLatch(codeword)) return false;
    if (codeword == kLatchC40 || codeword == kLatchText) {
      data = DecodeC40TextTriplets(data, codeword == kLatchText, text);
    } else if (InRange(codeword, 1, 128)) {
      Append(text, char(codeword - 1));
    } else if (const int pair = codeword - kFirstDigitPair; InRange(pair, 0, 99)) {
      Append(text, char('0' + pair / 10));
      Append(text, char('0' + pair % 10));
    }
  }
  return true;
}

}  // namespace

bool DecodeDataMatrix(const ModuleGrid& grid, BoundedList<char>& text) {
  const auto size = std::ranges::find(kSymbolSizes, grid.size, &SymbolSize::modules);
  if (size == std::end(kSymbolSizes)) return false;
  std::array<uint8_t, kMostCodewords> slots;
  BoundedList<uint8_t> codewords{std::span(slots).first(size->totalCodewords)};
  ExtractDataMatrixCodewords(grid, codewords);
  if (!CorrectCodewords(kDataMatrixCode, Items(codewords), size->checkCodewords)) return false;
  text.count = 0;
  // The result stays true, since the symbol itself was read, even if its text uses an encodation
  // that is not decoded here. Text gathered up to that point is dropped.
  if (!DecodeDataMatrixData(Items(codewords).first(codewords.count - size->checkCodewords), text)) text.count = 0;
  return true;
}

}  // namespace qavlexo::square
