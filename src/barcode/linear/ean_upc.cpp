#include "barcode/linear/ean_digits.h"

namespace qavlexo::linear {
namespace {

constexpr size_t kMaxDigitsPerHalf = 20;

// By the two edge distances. 1 and 7, and 2 and 8, share theirs; the last four rows are the darker of those twins.
constexpr EanDigit kDigitsByEdges[] = {{'6', true}, {'0', false}, {'4', true},  {'3', false}, {'9', false},
                                       {'8', true}, {'1', false}, {'5', true},  {'9', true},  {'2', false},
                                       {'7', true}, {'5', false}, {'6', false}, {'0', true},  {'4', false},
                                       {'3', true}, {'8', false}, {'1', true},  {'2', true},  {'7', false}};

// The left half's parities carry a digit that is not printed as bars.
constexpr std::array<unsigned, 10> kEan13FirstDigitParities = {0, 11, 13, 14, 19, 25, 28, 21, 22, 26};
constexpr std::array<unsigned, 10> kUpcECheckDigitParities = {56, 52, 50, 49, 44, 38, 35, 42, 41, 37};

enum class Ending { kNone, kUpcE, kEndGuard };

struct Halves {
  EanDigits left;
  EanDigits right;
  Ending ending = Ending::kNone;
};

bool IsGuardAt(Runs runs, int position, int count, int width) {
  return position + count < std::ssize(runs) && IsEanGuard(runs.subspan(position, count), width);
}

bool IsClosingGuardAt(Runs runs, int position, int count, int width) {
  return IsGuardAt(runs, position, count, width) && runs[position + count] > EanQuietZone(width);
}

// From the first digit, at `position`.
Halves ReadHalves(Runs runs, int position, int width) {
  Halves halves;
  for (EanDigits* half = &halves.left; position < std::ssize(runs) - 3 && half->text.size() < kMaxDigitsPerHalf;) {
    const bool inLeftHalf = half == &halves.left;
    if (!halves.left.text.empty() && IsClosingGuardAt(runs, position, inLeftHalf ? 6 : 3, width)) {
      halves.ending = inLeftHalf ? Ending::kUpcE : Ending::kEndGuard;
      break;
    }
    if (inLeftHalf && !halves.left.text.empty() && IsGuardAt(runs, position, 5, width)) {
      half = &halves.right;
      position += 5;
      continue;
    }
    const std::optional<EanDigit> digit = ReadEanDigit(runs, position, width);
    if (!digit || (digit->inSetB && !inLeftHalf)) break;
    Append(*half, *digit);
    width = Sum(runs, position, kEanDigitRuns);
    position += kEanDigitRuns;
  }
  return halves;
}

// A UPC-E symbol stands for a UPC-A number of number system 0 whose run of zeros was left out; its last digit says
// where the zeros go. Without the check digit.
std::string ExpandUpcE(const std::string& digits) {
  const char last = digits[5];
  if (last <= '2') return '0' + digits.substr(0, 2) + last + "0000" + digits.substr(2, 3);
  if (last == '3') return '0' + digits.substr(0, 3) + "00000" + digits.substr(3, 2);
  if (last == '4') return '0' + digits.substr(0, 4) + "00000" + digits.substr(4, 1);
  return '0' + digits.substr(0, 5) + "0000" + last;
}

// The parities carry the check digit, and a misread bar can change a digit without changing them, so the digit
// they carry must also be the one that the number's own digits give.
Decoded InterpretUpcE(const EanDigits& digits) {
  const std::optional<int> check = IndexOf(kUpcECheckDigitParities, digits.parity);
  if (digits.text.size() != 6 || !check) return std::nullopt;
  const char checkDigit = char('0' + *check);
  if (!HasMod10Check(ExpandUpcE(digits.text) + checkDigit, 3, 1)) return std::nullopt;
  return LinearSymbol{SymbologyCode::kUpcE, digits.text + checkDigit};
}

Decoded InterpretEan(const EanDigits& left, const EanDigits& right) {
  if (left.text.size() != right.text.size()) return std::nullopt;
  const std::string printed = left.text + right.text;
  if (printed.size() == 8 && left.parity == 0 && HasMod10Check(printed, 3, 1))
    return LinearSymbol{SymbologyCode::kEan8, printed};
  const std::optional<int> first = IndexOf(kEan13FirstDigitParities, left.parity);
  if (printed.size() != 12 || !first) return std::nullopt;
  const std::string all = char('0' + *first) + printed;
  if (!HasMod10Check(all, 1, 3)) return std::nullopt;
  return *first == 0 ? LinearSymbol{SymbologyCode::kUpcA, printed} : LinearSymbol{SymbologyCode::kEan13, all};
}

}  // namespace

bool IsEanGuard(Runs guard, int width) {
  return std::ranges::adjacent_find(guard, [=](int a, int b) { return MeasureEanEdge(a + b, width) != 0; }) ==
         guard.end();
}

std::optional<EanDigit> ReadEanDigit(Runs runs, int position, int width) {
  if (position >= std::ssize(runs) - kEanDigitRuns) return std::nullopt;
  const Runs elements = runs.subspan(position, kEanDigitRuns);
  const uint32_t outer = MeasureEanEdge(elements[2] + elements[3], width);
  const uint32_t inner = MeasureEanEdge(elements[1] + elements[2], width);
  if (outer > 3 || inner > 3) return std::nullopt;
  const uint32_t row = 4 * outer + inner;
  const int twinLimit = row == 5 || row == 10 ? 3 : row == 6 || row == 9 ? 4 : 0;
  const bool isDarkerTwin = twinLimit > 0 && 7 * (elements[1] + elements[3]) > twinLimit * width;
  return kDigitsByEdges[isDarkerTwin ? 16 + (row >> 1 & 3) : row];
}

// An add-on is read only where the line holds no main symbol.
Decoded DecodeEanUpc(Runs runs) {
  for (int start = 1; start < std::ssize(runs) - 7; start += 2) {
    const int width = Sum(runs, start + 3, kEanDigitRuns);
    if (runs[start - 1] < EanQuietZone(width) || !IsGuardAt(runs, start, 3, width)) continue;
    const Halves halves = ReadHalves(runs, start + 3, width);
    if (halves.ending == Ending::kNone) continue;
    if (Decoded symbol =
            halves.ending == Ending::kUpcE ? InterpretUpcE(halves.left) : InterpretEan(halves.left, halves.right))
      return symbol;
  }
  if (Decoded symbol = DecodeEan5AddOn(runs)) return symbol;
  return DecodeEan2AddOn(runs);
}

}  // namespace qavlexo::linear
