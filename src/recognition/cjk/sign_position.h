// Quotes, commas, periods and hyphens have much the same shapes; their height in the line tells them apart.
#pragma once

#include <string_view>

#include "recognition/cells/char_cell.h"

namespace qavlexo {

constexpr std::u16string_view kQuoteSigns = u"\"'‘’“”";
constexpr std::u16string_view kStopSigns = u",.:;、。，";

// For a sign at one side of its line: one that belongs there is confirmed, one that belongs at the other side becomes
// `substitute`. False for any other.
bool FixSignOfOneSide(CharCell& sign, std::u16string_view belonging, std::u16string_view misplaced,
                      char16_t substitute);

// Of a cell that has more than one.
void DropFirstCandidate(CharCell& cell);

// Holds the sign against the row in the middle of the line, give or take a fifth of the line's size. Answers whether
// that confirmed or changed it.
bool FixQuoteByPosition(CharCell& sign, int middle, int fifth);

}  // namespace qavlexo
