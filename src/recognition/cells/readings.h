// Looking at a cell's reading, and giving it one by rule.
#pragma once

#include <algorithm>
#include <string_view>

#include "base/strings.h"
#include "recognition/cells/char_cell.h"

namespace qavlexo {

// From here on a reading is believed even where the cell's size speaks against it.
constexpr int kVerySureConfidence = 70;
// From here on a reading ends further attempts on its cell.
constexpr int kSureConfidence = 50;
// The least that both pieces of an accepted split, and a reading forced by a rule, are given.
constexpr int kFairConfidence = 25;

constexpr bool IsVerySure(const CharCell& cell) { return cell.confidence >= kVerySureConfidence; }
constexpr bool IsSure(const CharCell& cell) { return cell.confidence >= kSureConfidence; }
constexpr bool IsFair(const CharCell& cell) { return cell.confidence >= kFairConfidence; }

// Of the best candidate.
constexpr bool Reads(const CharCell& cell, char16_t code) { return cell.codes[0] == code; }
constexpr bool ReadsOneOf(const CharCell& cell, std::u16string_view set) { return IsOneOf(cell.codes[0], set); }

// Of the two best candidates, in this order or in either.
constexpr bool ReadsPair(const CharCell& cell, char16_t first, char16_t second) {
  return cell.codes[0] == first && cell.codes[1] == second;
}
constexpr bool ReadsEitherOrder(const CharCell& cell, char16_t one, char16_t other) {
  return ReadsPair(cell, one, other) || ReadsPair(cell, other, one);
}

constexpr void RaiseConfidence(CharCell& cell, int least) { cell.confidence = std::max<int>(cell.confidence, least); }

// Makes these the only candidates.
constexpr void SetReading(CharCell& cell, char16_t code, int confidence) {
  cell.codes = {code};
  cell.candidateCount = 1;
  cell.confidence = confidence;
}
constexpr void SetReadingPair(CharCell& cell, char16_t first, char16_t second, int confidence) {
  cell.codes = {first, second};
  cell.candidateCount = 2;
  cell.confidence = confidence;
}

// Replaces the best candidate and keeps the others.
constexpr void SetFirstCode(CharCell& cell, char16_t code, int confidence) {
  cell.codes[0] = code;
  cell.confidence = confidence;
}

}  // namespace qavlexo
