// Old-style figures stand at x-height, the 0 as round as an o and the 2 much like a z, and the case rules, finding
// them small, give them the codes of those letters.

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

constexpr std::u16string_view kLettersLikeFigures = u"oOzZ";
constexpr std::u16string_view kTheirFigures = u"0022";

int EndOfRun(const ResultLine& line, int start) {
  int end = start;
  while (end < line.charCount && IsLetterOrDigit(CodeAt(line, end))) ++end;
  return end;
}

// Two figures or more, and no letter that no figure resembles: "1790" with its 0 read as an o, but not "2nd" or "No".
bool IsNumberOfOldStyleFigures(const ResultLine& line, int start, int end) {
  int figures = 0;
  for (int i = start; i < end; ++i) {
    const char16_t code = CodeAt(line, i);
    if (IsDigit(code)) {
      ++figures;
    } else if (!IsOneOf(code, kLettersLikeFigures)) {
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
        const size_t letter = kLettersLikeFigures.find(CodeAt(line, i));
        if (letter != kLettersLikeFigures.npos) SetCandidates(line.chars[i], {kTheirFigures[letter]});
      }
    }
    start = end + 1;
  }
}

}  // namespace qavlexo::correction
