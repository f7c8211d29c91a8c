// The digits of the EAN and UPC family. `width` is always that of a recent digit: seven modules.
#pragma once

#include "barcode/linear/decoders.h"

namespace qavlexo::linear {

constexpr int kEanDigitRuns = 4;

struct EanDigit {
  char character;
  bool inSetB;  // the right half's digits measure as set A
};

struct EanDigits {
  std::string text;
  unsigned parity = 0;  // one bit for each digit, the first highest: set for set B
};

inline void Append(EanDigits& digits, EanDigit digit) {
  digits.text += digit.character;
  digits.parity = digits.parity << 1 | digit.inSetB;
}

constexpr int EanQuietZone(int width) { return 5 * width / 7; }

// 0 to 3 for two to five modules. Less than two wraps around to a huge value.
constexpr uint32_t MeasureEanEdge(int distance, int width) {
  return ((14 * uint32_t(distance) + 1) / uint32_t(width) - 3) / 2;
}

// Whether every two neighbours among these runs span two modules.
bool IsEanGuard(Runs guard, int width);

std::optional<EanDigit> ReadEanDigit(Runs runs, int position, int width);

Decoded DecodeEan5AddOn(Runs runs);
Decoded DecodeEan2AddOn(Runs runs);

}  // namespace qavlexo::linear
