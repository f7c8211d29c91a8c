// MSI: a digit is four bits, and a bit is a bar and a space of three modules together.
#include "barcode/linear/decoders.h"

namespace qavlexo::linear {
namespace {

constexpr size_t kMaxDigits = 126;
constexpr int kDigitRuns = 8;
constexpr unsigned kStartFlags = 0b10;
constexpr unsigned kStopFlags = 0b010;
constexpr std::array<unsigned, 10> kDigitFlags = {0b01010101, 0b01010110, 0b01011001, 0b01011010, 0b01100101,
                                                  0b01100110, 0b01101001, 0b01101010, 0b10010101, 0b10010110};

std::optional<unsigned> ReadMsiFlags(Runs runs, int position, int count, int modules) {
  if (position + count >= std::ssize(runs)) return std::nullopt;
  const Runs elements = runs.subspan(position, count);
  const auto areUnlike = [](int run, int next) { return 10 * run < 3 * next || 2 * run > 7 * next; };
  if (std::ranges::adjacent_find(elements, areUnlike) != elements.end()) return std::nullopt;
  return WideFlags(elements, {Sum(elements), modules}, 0.5f);
}

bool AreAlike(int width, int other) { return 5 * width > 4 * other && 5 * width < 6 * other; }

// Six modules. Without a check digit, only the quiet zones keep parts of a Plessey symbol from reading as MSI.
bool IsQuiet(int run, int bitWidth) { return run >= 2 * bitWidth; }

bool IsStopAt(Runs runs, int position, int startWidth) {
  if (ReadMsiFlags(runs, position, 3, 4) != kStopFlags) return false;
  const int bitWidth = Sum(runs, position, 2);
  return AreAlike(bitWidth, Sum(runs, position - 2, 2)) && AreAlike(startWidth, bitWidth) &&
         AreAlike(4 * bitWidth, Sum(runs, position - kDigitRuns, kDigitRuns)) && IsQuiet(runs[position + 3], bitWidth);
}

}  // namespace

Decoded DecodeMsi(Runs runs) {
  for (int start = 1; start < std::ssize(runs) - 2; start += 2) {
    const int startWidth = Sum(runs, start, 2);
    if (!IsQuiet(runs[start - 1], startWidth) || ReadMsiFlags(runs, start, 2, 3) != kStartFlags) continue;
    std::string digits;
    int position = start + 2;
    for (; const auto digit = IndexOf(kDigitFlags, ReadMsiFlags(runs, position, kDigitRuns, 12));
         position += kDigitRuns) {
      digits += char('0' + *digit);
    }
    if (digits.size() > kMaxDigits) break;
    if (digits.size() > 2 && IsStopAt(runs, position, startWidth)) return LinearSymbol{SymbologyCode::kMsi, digits};
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
