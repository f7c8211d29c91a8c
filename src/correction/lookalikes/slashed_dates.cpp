// Dates written with strokes between their figures ("4/17/2019", "17/4/19"). In small or grainy print a figure of such
// a date often loses part of its ink and the classifier names the letter it now resembles. The strokes and the number
// of figures in each part are not to be mistaken, and with more figures than letters in it the whole is a date: its
// letters are figures.
#include <array>
#include <optional>

#include "correction/lookalikes/figures_read_as_letters.h"

namespace qavlexo::correction {
namespace {

constexpr int kDateParts = 3;

// The day and the month take one or two figures, and the year two or four.
bool IsLengthOfPart(int part, int length) {
  return part < kDateParts - 1 ? length == 1 || length == 2 : length == 2 || length == 4;
}

// The value of a part once its letters are read as figures.
int ValueOf(const ResultLine& line, int start, int end) {
  int value = 0;
  for (int i = start; i < end; ++i) value = 10 * value + (FigureOf(CodeAt(line, i)) - u'0');
  return value;
}

struct DateParts {
  std::array<int, kDateParts + 1> starts{};  // each part's first character, then the end of the last
  int figures = 0;
  int letters = 0;
};

// The parts of a date starting at `start`, when it is one. A date stands apart from the word before it and after it: a
// letter or a figure against it makes it part of a code such as "A4/12/33B".
std::optional<DateParts> DateAt(const ResultLine& line, int start) {
  if (!StandsApart(line, start - 1)) return std::nullopt;
  DateParts date;
  int at = start;
  for (int part = 0; part < kDateParts; ++part) {
    if (part > 0) {
      if (at >= line.charCount || CodeAt(line, at) != u'/') return std::nullopt;
      ++at;
    }
    date.starts[part] = at;
    while (at < line.charCount && IsFigureOrLookAlike(CodeAt(line, at))) {
      (IsDigit(CodeAt(line, at)) ? date.figures : date.letters) += 1;
      ++at;
    }
    if (!IsLengthOfPart(part, at - date.starts[part])) return std::nullopt;
  }
  date.starts[kDateParts] = at;
  if (!StandsApart(line, at)) return std::nullopt;
  return date;
}

// A month and a day, in either order: the figures vouch for the letters only where they make a date of the calendar.
bool IsDayAndMonth(int first, int second) {
  const auto isMonth = [](int value) { return value >= 1 && value <= 12; };
  const auto isDay = [](int value) { return value >= 1 && value <= 31; };
  return (isMonth(first) && isDay(second)) || (isDay(first) && isMonth(second));
}

bool BeginsWithDayAndMonth(const ResultLine& line, const DateParts& date) {
  return IsDayAndMonth(ValueOf(line, date.starts[0], date.starts[1] - 1),
                       ValueOf(line, date.starts[1], date.starts[2] - 1));
}

bool IsDateOfMisreadFigures(const ResultLine& line, const DateParts& date) {
  return date.letters > 0 && date.figures > date.letters && BeginsWithDayAndMonth(line, date);
}

bool IsSlash(char16_t code) { return code == u'/'; }

// The slash itself, of a small or grainy print, comes as a weak 1 or stem with the slash among its other readings.
bool MayBeSlash(const ResultChar& glyph) {
  return IsOneOf(glyph, u"1lIi") && glyph.confidence < kSure && FindAlternative(glyph, IsSlash) > 0;
}

// The end of the run of figures, their look-alikes and strokes from `start`.
int EndOfRun(const ResultLine& line, int start) {
  int end = start;
  while (end < line.charCount && (IsFigureOrLookAlike(CodeAt(line, end)) || CodeAt(line, end) == u'/')) ++end;
  return end;
}

// A run of figures with one stroke, which one of its doubtful strokes read as a slash makes a date: a day and a month
// and a year, "7/2812019" for "7/28/2019". Where two of them would do so, the run is left as it was.
void ReadMissingSlashOfDate(ResultLine& line, int start) {
  const int end = EndOfRun(line, start);
  int found = -1;
  for (int i = start + 1; i + 1 < end; ++i) {
    if (!MayBeSlash(line.chars[i])) continue;
    const char16_t read = CodeAt(line, i);
    Recode(line.chars[i], u'/');
    const auto date = DateAt(line, start);
    const bool makesDate = date && date->starts[kDateParts] == end && BeginsWithDayAndMonth(line, *date);
    Recode(line.chars[i], read);
    if (!makesDate) continue;
    if (found >= 0) return;
    found = i;
  }
  if (found >= 0) MoveCandidateToFront(line.chars[found], FindAlternative(line.chars[found], IsSlash));
}

}  // namespace

void ReadFiguresOfSlashedDates(ResultLine& line) {
  for (int start = 0; start < line.charCount; ++start) {
    if (!IsFigureOrLookAlike(CodeAt(line, start)) || !StandsApart(line, start - 1)) continue;
    if (!DateAt(line, start)) ReadMissingSlashOfDate(line, start);
    const auto date = DateAt(line, start);
    if (date && IsDateOfMisreadFigures(line, *date)) ReadLookAlikesAsFigures(line, start, date->starts[kDateParts]);
    start = EndOfRun(line, start);
  }
}

}  // namespace qavlexo::correction
