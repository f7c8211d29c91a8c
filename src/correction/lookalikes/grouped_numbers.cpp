// Numbers set out in groups: thousands parted by stops or commas ("12.450", "3,417"), dates of stops ("4.11.1946"), and
// amounts and times of two places ("2.50", "13.30"). On a typewriter's worn or heavy strike a figure of such a number
// often comes as a letter: the open 0 as a C or an e, the 5 as an S, the 6 and the 8 as an e or a B, the 1 as an i,
// with the figure among the letter's other readings; and a 0 that the case rules found small as an o. The groups keep
// their lengths, and where each group holds figures and at most one such letter, the letters are those figures. A word
// that mixes letters and figures on purpose ("4th", "A4", "3k") has no groups, or a letter that the classifier was sure
// of and that no figure resembles.
#include <array>
#include <optional>

#include "correction/lookalikes/figures_read_as_letters.h"

namespace qavlexo::correction {
namespace {

constexpr int kMaxGroups = 4;

struct GroupedNumber {
  std::array<int, kMaxGroups + 1> starts{};  // each group's first character, then one past the last group's end
  int groups = 0;
  char16_t separator = 0;
};

bool IsGroupSeparator(char16_t code) { return code == u'.' || code == u','; }

int GroupLength(const GroupedNumber& number, int group) {
  return number.starts[group + 1] - number.starts[group] - (group + 1 < number.groups);
}

// The groups of letters and figures from `start`, each parted from the next by one stop or comma, all by the same.
std::optional<GroupedNumber> GroupsAt(const ResultLine& line, int start) {
  if (!StandsApart(line, start - 1)) return std::nullopt;
  GroupedNumber number;
  int at = start;
  while (true) {
    if (number.groups == kMaxGroups) return std::nullopt;
    number.starts[number.groups++] = at;
    while (at < line.charCount && IsLetterOrDigit(CodeAt(line, at))) ++at;
    if (at == number.starts[number.groups - 1]) return std::nullopt;
    const bool continues =
        at + 1 < line.charCount && IsGroupSeparator(CodeAt(line, at)) && IsLetterOrDigit(CodeAt(line, at + 1));
    if (!continues) break;
    // Thousands and a fraction together ("1,234.56") are read here no further.
    if (number.separator != 0 && number.separator != CodeAt(line, at)) return std::nullopt;
    number.separator = CodeAt(line, at);
    ++at;
  }
  number.starts[number.groups] = at;
  if (number.groups < 2 || !StandsApart(line, at)) return std::nullopt;
  return number;
}

// Thousands: one to three figures, then groups of three.
bool IsThousandsShape(const GroupedNumber& number) {
  if (GroupLength(number, 0) > 3) return false;
  for (int group = 1; group < number.groups; ++group) {
    if (GroupLength(number, group) != 3) return false;
  }
  return true;
}

// A day, a month and a year of two or four figures, parted by stops.
bool IsDateShape(const GroupedNumber& number) {
  const auto isDayOrMonth = [&](int group) { return GroupLength(number, group) <= 2; };
  const int year = GroupLength(number, 2);
  return number.groups == 3 && number.separator == u'.' && isDayOrMonth(0) && isDayOrMonth(1) &&
         (year == 2 || year == 4);
}

// An amount or a time of two places.
bool IsTwoPlacesShape(const GroupedNumber& number) {
  return number.groups == 2 && GroupLength(number, 0) <= 3 && GroupLength(number, 1) == 2;
}

// The figure that a letter inside such a number stands for: the figure whose shape it shares, or the figure that the
// classifier, unsure of the letter, read next. 0 where there is none.
char16_t FigureBehind(const ResultChar& glyph) {
  const char16_t code = Code(glyph);
  if (kLettersLikeFigures.find(code) != kLettersLikeFigures.npos) return FigureOf(code);
  if (glyph.confidence >= kSure) return 0;
  const int figure = FindAlternative(glyph, [](char16_t other) { return IsDigit(other); });
  return figure > 0 ? glyph.codes[figure] : 0;
}

// Every group holds figures, and at most one letter, which stands for a figure; the figures outnumber the letters.
bool HoldsFiguresBehindItsLetters(const ResultLine& line, const GroupedNumber& number) {
  int figures = 0;
  int letters = 0;
  for (int group = 0; group < number.groups; ++group) {
    int groupFigures = 0;
    int groupLetters = 0;
    for (int i = number.starts[group]; i < number.starts[group] + GroupLength(number, group); ++i) {
      const ResultChar& glyph = line.chars[i];
      if (IsDigit(glyph)) {
        ++groupFigures;
      } else if (FigureBehind(glyph)) {
        ++groupLetters;
      } else {
        return false;
      }
    }
    if (groupFigures == 0 || groupLetters > 1) return false;
    figures += groupFigures;
    letters += groupLetters;
  }
  return letters > 0 && figures > letters;
}

// A letter the classifier was sure of, closing the number, was written against it: a unit after an amount ("1.5l",
// "2.5m", "23.5C"), a scale or a clause letter after thousands or a date's two-figure year ("$1.25B", "0.25s",
// "3.12b", "5.2.1b"). Those numbers still show the lengths of grouped figures. A ring that closes a group of three or a
// two-figure year is no unit or clause letter but the open 0 ("10.00C"), and no letter follows a year of four figures.
bool EndsInWrittenLetter(const ResultLine& line, const GroupedNumber& number) {
  const ResultChar& last = line.chars[number.starts[number.groups] - 1];
  if (IsDigit(last) || last.confidence < kSure) return false;
  if (IsTwoPlacesShape(number)) return true;
  if (IsDateShape(number) && GroupLength(number, 2) == 4) return false;
  return FigureOf(Code(last)) != u'0';
}

bool IsGroupedNumberOfMisreadFigures(const ResultLine& line, const GroupedNumber& number) {
  const bool shaped = IsThousandsShape(number) || IsDateShape(number) || IsTwoPlacesShape(number);
  return shaped && !EndsInWrittenLetter(line, number) && HoldsFiguresBehindItsLetters(line, number);
}

int EndOfRun(const ResultLine& line, int start) {
  int end = start;
  while (end < line.charCount && !IsSpace(line.chars[end])) ++end;
  return end;
}

}  // namespace

void ReadFiguresOfGroupedNumbers(ResultLine& line) {
  for (int start = 0; start < line.charCount; ++start) {
    if (!IsLetterOrDigit(CodeAt(line, start))) continue;
    const auto number = GroupsAt(line, start);
    if (number && IsGroupedNumberOfMisreadFigures(line, *number)) {
      for (int i = start; i < number->starts[number->groups]; ++i) {
        ResultChar& glyph = line.chars[i];
        if (!IsDigit(glyph) && !IsGroupSeparator(Code(glyph))) SetCandidates(glyph, {FigureBehind(glyph), Code(glyph)});
      }
    }
    start = EndOfRun(line, start);
  }
}

}  // namespace qavlexo::correction
