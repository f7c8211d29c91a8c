#include <cmath>

#include "barcode/linear/decoders.h"
#include "barcode/linear/patterns.h"
#include "base/bounded_list.h"

namespace qavlexo::linear {
namespace {

constexpr int kModules = 11;
constexpr int kMaxSymbols = 232;
constexpr auto kSignatures = KeysOf<int>(kCode128Patterns, EdgeSignature);

enum Value {
  kFirstFunction = 96,
  kShift = 98,
  kToSetC = 99,
  kToSetB = 100,
  kToSetA = 101,
  kFnc1 = 102,
  kStartA = 103,
  kStartC = 105,
  kStop = 106
};
enum class CodeSet { kA, kB, kC };

using Values = BoundedList<int>;

bool IsStart(int value) { return value >= kStartA && value <= kStartC; }

// The stop seen from its far end has no row, so a line read in the wrong direction fails at once.
std::optional<int> ReadCode128Symbol(const std::array<int, 6>& elements) {
  const std::optional<int> value = IndexOf(kSignatures, EdgeSignature(elements, kModules));
  if (!value) return std::nullopt;
  const std::string_view pattern = kCode128Patterns[*value];
  const int barModules = pattern[0] + pattern[2] + pattern[4] - 3 * '0';
  const double measured = double(elements[0] + elements[2] + elements[4]) * kModules / Sum(elements);
  return std::abs(measured - barModules) < 1.75 ? value : std::nullopt;
}

// Collects the values from the start symbol to the check symbol.
Attempt ReadSymbols(Runs runs, int position, int quietZone, Values& values) {
  for (; const auto elements = TakeElements<6>(runs, position); position += 6) {
    const std::optional<int> value = ReadCode128Symbol(*elements);
    if (!value || (values.count == 0 && !IsStart(*value))) return Attempt::kGiveUp;
    if (*value == kStop && position + 7 < std::ssize(runs) && runs[position + 7] >= quietZone) return Attempt::kRead;
    if (!Append(values, *value)) return Attempt::kGiveUp;
  }
  return Attempt::kTryNextStart;
}

bool HasSoundChecksum(const Values& values) {
  int sum = values[0];
  for (int i = 1; i < values.count - 1; ++i) sum += i * values[i];
  return values.count > 3 && sum % 103 == values[values.count - 1];
}

char CharacterOf(int value, bool inSetA) { return char(inSetA && value >= 64 ? value - 64 : value + ' '); }

// Function characters and NUL are left out.
std::string TextOf(std::span<const int> values) {
  std::string text;
  CodeSet set = CodeSet::kA;
  bool shifted = false;
  for (const int value : values) {
    if (set == CodeSet::kC && value < 100) {
      text += {char('0' + value / 10), char('0' + value % 10)};
    } else if (value < kFirstFunction) {
      if (const char character = CharacterOf(value, (set == CodeSet::kA) != shifted)) text += character;
      shifted = false;
    } else if (value == kShift) {
      shifted = true;
    } else if (value >= kToSetC && value <= kToSetA) {
      set = CodeSet(kToSetA - value);
    } else if (IsStart(value)) {
      set = CodeSet(value - kStartA);
    }
  }
  return text;
}

// Reads on from the start candidates at and after `first`, until one reads or a symbol after a quiet zone does not:
// where that happens, `stoppedAt` is its start.
struct Reading128 {
  Decoded symbol;
  int stoppedAt;
};

Reading128 ReadFromStart(Runs runs, int first) {
  for (int start = first; start < std::ssize(runs) - 6; start += 2) {
    const int quietZone = 10 * Sum(runs, start, 6) / kModules;
    if (runs[start - 1] < quietZone) continue;
    std::array<int, kMaxSymbols> slots;
    Values values{slots};
    const Attempt attempt = ReadSymbols(runs, start, quietZone, values);
    if (attempt == Attempt::kTryNextStart) continue;
    if (attempt == Attempt::kGiveUp || !HasSoundChecksum(values)) return {std::nullopt, start};
    return {LinearSymbol{values[1] == kFnc1 ? SymbologyCode::kGs1128 : SymbologyCode::kCode128,
                         TextOf(Items(values).first(values.count - 1))},
            start};
  }
  return {std::nullopt, int(std::ssize(runs))};
}

}  // namespace

Decoded DecodeCode128(Runs runs) { return ReadFromStart(runs, 1).symbol; }

// A start that does not read gives up the line. But the image's edge counts as a quiet zone, so the first bar of
// every line is tried as a start: a box line, a letter or the edge of a label before the symbol then hides it. So the
// candidates behind a failed one are tried too; what one of them reads passes the same checksum.
Decoded DecodeCode128PastStrayBars(Runs runs) {
  Reading128 reading = ReadFromStart(runs, 1);
  while (!reading.symbol && reading.stoppedAt < std::ssize(runs) - 6)
    reading = ReadFromStart(runs, reading.stoppedAt + 2);
  return reading.symbol;
}

}  // namespace qavlexo::linear
