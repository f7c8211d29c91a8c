// What Code 39 and Code 93 share: their characters, and the pairs that extend them to all of ASCII.
#pragma once

#include <optional>
#include <string_view>

namespace qavlexo::linear {

// In the order of their check values.
constexpr std::string_view kAlphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

struct ShiftedRange {
  char shift;
  char firstLetter;
  char lastLetter;
  char firstCode;
};

constexpr ShiftedRange kShiftedRanges[] = {{'%', 'U', 'U', 0},   {'$', 'A', 'Z', 1},   {'%', 'A', 'E', 27},
                                           {'/', 'A', 'L', '!'}, {'/', 'O', 'O', '/'}, {'/', 'Z', 'Z', ':'},
                                           {'%', 'F', 'J', ';'}, {'%', 'V', 'V', '@'}, {'%', 'K', 'O', '['},
                                           {'%', 'W', 'W', '`'}, {'+', 'A', 'Z', 'a'}, {'%', 'P', 'T', '{'}};

constexpr std::optional<char> MapShiftPair(char shift, char letter) {
  for (const ShiftedRange& range : kShiftedRanges) {
    if (shift == range.shift && letter >= range.firstLetter && letter <= range.lastLetter) {
      return char(range.firstCode + letter - range.firstLetter);
    }
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
