// Old-style figures stand at x-height, the 0 as round as an o and the 2 much like a z, and the case rules, finding
// them small, give them the codes of those letters.

#include "correction/lookalikes/figures_read_as_letters.h"

namespace qavlexo::correction {
namespace {

// Of the letters that figures resemble, those of the old-style figures.
constexpr std::u16string_view kOldStyleLetters = u"oOzZ";

int EndOfRun(const ResultLine& line, int start) {
  int end = start;
  while (end < line.charCount && IsLetterOrDigit(CodeAt(line, end))) ++end;
  return end;
}

// Weights in ounces are written against their number, as "12oz", and the o and z after the figures are the unit's,
// whether or not the case rules took the o for a 0.
bool EndsInOunces(const ResultLine& line, int start, int end) {
  return end - start >= 3 && IsDigit(CodeAt(line, end - 3)) && IsOneOf(CodeAt(line, end - 2), u"oO0") &&
         IsOneOf(CodeAt(line, end - 1), u"zZ");
}

// Two figures or more, and no letter that no figure resembles: "1790" with its 0 read as an o, but not "2nd" or "No".
bool IsNumberOfOldStyleFigures(const ResultLine& line, int start, int end) {
  if (EndsInOunces(line, start, end)) return false;
  int figures = 0;
  for (int i = start; i < end; ++i) {
    const char16_t code = CodeAt(line, i);
    if (IsDigit(code)) {
      ++figures;
    } else if (!IsOneOf(code, kOldStyleLetters)) {
      return false;
    }
  }
  return figures >= 2 && figures < end - start;
}

}  // namespace

void ReadOldStyleFigures(ResultLine& line) {
  for (int start = 0; start < line.charCount;) {
    const int end = EndOfRun(line, start);
    if (IsNumberOfOldStyleFigures(line, start, end)) {
      for (int i = start; i < end; ++i) {
        if (IsOneOf(CodeAt(line, i), kOldStyleLetters)) SetCandidates(line.chars[i], {FigureOf(CodeAt(line, i))});
      }
    }
    start = end + 1;
  }
}

}  // namespace qavlexo::correction
