/*
 * Reads the five-digit and two-digit add-ons of EAN and UPC symbols from a scan line. Both
 * searches look for a quiet zone and a guard, read the digits, ask for a quiet zone behind the
 * last one, and compare the digits' sets with those the number calls for. A mismatch in the sets
 * ends the search; earlier failures move on to the next bar.
 */
#include <cmath>

#include "barcode/linear/ean_digits.h"

namespace qavlexo::linear {
namespace {

constexpr int kGuardRuns = 3;
constexpr int kDigitPitch = kEanDigitRuns + 2;  // with the separator

// Indexed by the check value, in the bit order of EanDigits: value 0 wants the first two digits in
// set B.
constexpr unsigned kEan5Parities[] = {0b11000, 0b10100, 0b10010, 0b10001, 0b01100,
                                      0b00110, 0b00011, 0b01010, 0b01001, 0b00101};

// An add-on has no closing guard. Without this, a stretch of another symbol could pass for one.
bool EndsInQuietZone(Runs runs, int lastDigit, int width) {
  return runs[lastDigit + kEanDigitRuns] >= EanQuietZone(width);
}

// The gap between a main symbol and its add-on is 7 to 12 modules; a lone add-on has a true quiet zone.
bool FollowsOtherBars(Runs runs, int quietZone, int width) { return runs[quietZone] < 3 * width; }

// Here `quietZone` is the index of the run before the guard, not a width.
LinearSymbol AddOn(SymbologyCode code, std::string text, Runs runs, int quietZone, int width) {
  return {code, std::move(text), true, FollowsOtherBars(runs, quietZone, width)};
}

std::optional<EanDigits> ReadFiveDigits(Runs runs, int position, int width) {
  EanDigits digits;
  while (const std::optional<EanDigit> digit = ReadEanDigit(runs, position, width)) {
    Append(digits, *digit);
    if (digits.text.size() == 5) return EndsInQuietZone(runs, position, width) ? std::optional(digits) : std::nullopt;
    // The size is tested first because subspan must stay within the runs.
    if (position + kDigitPitch > std::ssize(runs) || !IsEanGuard(runs.subspan(position + kEanDigitRuns, 2), width))
      break;
    width = Sum(runs, position, kEanDigitRuns);
    position += kDigitPitch;
  }
  return std::nullopt;
}

// For "12345" the sum is 3 + 18 + 9 + 36 + 15 = 81, so the value is 1 and the first and third
// digits must be in set B.
int Ean5CheckValue(std::string_view digits) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 9);
  return sum % 10;
}

// Two digits are little evidence, so their guards must be right to a tenth of a module.
bool MeasuresExactly(Runs elements, std::initializer_list<int> modules, int width) {
  const double module = width / 7.0;
  return std::ranges::equal(elements, modules,
                            [=](int run, int count) { return std::abs(run - count * module) <= module / 10; });
}

std::optional<EanDigit> ReadEan2AddOnDigit(Runs runs, int position, int width) {
  // This matters for the second digit, as `width` is the first one's own: for 70, the second must
  // measure 56 to 84.
  if (5 * std::abs(Sum(runs, position, kEanDigitRuns) - width) > width) return std::nullopt;
  return ReadEanDigit(runs, position, width);
}

}  // namespace

Decoded DecodeEan5AddOn(Runs runs) {
  for (int start = 1; start + kGuardRuns + 4 * kDigitPitch + kEanDigitRuns < std::ssize(runs); start += 2) {
    const int width = Sum(runs, start + kGuardRuns, kEanDigitRuns);
    // The guard's last bar is two modules wide; halved, it fits a test that wants two modules for
    // every two neighbours.
    const int guard[] = {runs[start], runs[start + 1], runs[start + 2] / 2};
    if (runs[start - 1] < EanQuietZone(width) || !IsEanGuard(guard, width)) continue;
    const std::optional<EanDigits> digits = ReadFiveDigits(runs, start + kGuardRuns, width);
    if (!digits) continue;
    if (digits->parity != kEan5Parities[Ean5CheckValue(digits->text)]) break;
    return AddOn(SymbologyCode::kEan5, digits->text, runs, start - 1, width);
  }
  return std::nullopt;
}

Decoded DecodeEan2AddOn(Runs runs) {
  for (int position = 1 + kGuardRuns; position + kDigitPitch + kEanDigitRuns < std::ssize(runs); position += 2) {
    const int width = Sum(runs, position, kEanDigitRuns);
    if (runs[position - kGuardRuns - 1] < EanQuietZone(width) ||
        !MeasuresExactly(runs.subspan(position - kGuardRuns, kGuardRuns), {1, 1, 2}, width) ||
        !MeasuresExactly(runs.subspan(position + kEanDigitRuns, 2), {1, 1}, width)) {
      continue;
    }
    const std::optional<EanDigit> first = ReadEan2AddOnDigit(runs, position, width);
    const std::optional<EanDigit> second = ReadEan2AddOnDigit(runs, position + kDigitPitch, width);
    // The closing quiet zone keeps the first two digits of a five-digit add-on from passing for a
    // whole one.
    if (!first || !second || !EndsInQuietZone(runs, position + kDigitPitch, width)) continue;
    const int value = 10 * (first->character - '0') + (second->character - '0');
    // For 34 the remainder is 2, so the first digit must be in set B and the second in set A.
    if (value % 4 != 2 * first->inSetB + second->inSetB) break;
    return AddOn(SymbologyCode::kEan2, {first->character, second->character}, runs, position - kGuardRuns - 1, width);
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
