// Numbers set in parentheses, as the amounts of tables and the reference numbers, codes and counts of forms and lists
// ("(7.2)", "(046213)"). In small or grainy print a parenthesis that loses part of its ink, or gains some, is taken for
// a brace, a bracket, an angle or a sign that is none, and the two ends of one number then disagree.
#include <optional>

#include "correction/lookalikes/figures_read_as_letters.h"

namespace qavlexo::correction {
namespace {

constexpr std::u16string_view kOpenings = u"({[<\u20AC";  // € is a brace whose middle ran into its arms
constexpr std::u16string_view kClosings = u")}]>";

// A code of one or two figures is as often a note's mark or a list's, which is left to the rules for them.
constexpr int kFewestFigures = 3;

struct Bracketed {
  int open;
  int close;
  int figures = 0;
  int letters = 0;   // letters that figures resemble, other than the strokes that stand for a 1
  bool bare = true;  // nothing but figures and their look-alikes: no gap, point or sign
};

// Figures, their look-alikes, and the gaps, points and strokes of a number; no sign that may be an end, so that a set
// or an interval inside parentheses, as in "({1, 2})", is closed by its own kind.
bool IsInNumber(char16_t code) {
  const bool isEnd = kOpenings.find(code) != kOpenings.npos || kClosings.find(code) != kClosings.npos;
  return !isEnd && (IsInBracketedNumber(code) || IsFigureOrLookAlike(code));
}

std::optional<Bracketed> BracketedNumberAt(const ResultLine& line, int open) {
  if (kOpenings.find(CodeAt(line, open)) == kOpenings.npos || !StandsApart(line, open - 1)) return std::nullopt;
  Bracketed number{open, open + 1};
  for (; number.close < line.charCount && IsInNumber(CodeAt(line, number.close)); ++number.close) {
    const char16_t code = CodeAt(line, number.close);
    if (IsDigit(code)) {
      ++number.figures;
    } else if (!IsInBracketedNumber(code)) {
      ++number.letters;
    }
    number.bare &= IsFigureOrLookAlike(code);
  }
  if (number.close >= line.charCount || kClosings.find(CodeAt(line, number.close)) == kClosings.npos ||
      !StandsApart(line, number.close + 1)) {
    return std::nullopt;
  }
  if (number.figures == 0 || number.figures <= number.letters) return std::nullopt;
  return number;
}

// An end that may be the parenthesis misread: a doubtful one, or one with the parenthesis among its readings. A square
// bracket is the end of an interval such as "(0, 1]" as well, so only a doubtful one with the parenthesis among its
// readings stands for it.
bool MayStandFor(const ResultChar& end, char16_t parenthesis) {
  if (Code(end) == parenthesis) return true;
  const bool hasReading = HasAlternativeIn(end, std::u16string_view(&parenthesis, 1));
  const bool doubtful = end.confidence < kSure;
  return IsOneOf(end, u"[]") ? hasReading && doubtful : hasReading || doubtful;
}

// A parenthesis opened before the number and not yet closed is closed by the number's closing parenthesis, as in
// "(about €150)"; the opening end is then what it reads.
bool IsClosingAnEarlierParenthesis(const ResultLine& line, int open) {
  const int before = FindNearest(line, open, kBackwards, [](const ResultChar& c) { return IsOneOf(c, u"()"); });
  return before >= 0 && CodeAt(line, before) == u'(';
}

// The ends of a number that disagree are its parentheses. Parentheses agree, and so do angles, which also mark
// numbers. Each end that is no parenthesis must be doubtful or have the parenthesis among its readings. One whose
// reading names the parenthesis vouches for a number of any length opposite a parenthesis; without that, where a
// brace never pairs with a parenthesis, as in a set "{1, 2}", only a bare run of three figures or more is a number
// in parentheses. Its letters are then the figures they resemble.
bool IsParenthesisedNumber(const ResultLine& line, const Bracketed& number) {
  const ResultChar& open = line.chars[number.open];
  const ResultChar& close = line.chars[number.close];
  if ((Code(open) == u'(' && Code(close) == u')') || (Code(open) == u'<' && Code(close) == u'>')) return false;
  if (!MayStandFor(open, u'(') || !MayStandFor(close, u')')) return false;
  if (Code(open) != u'(' && IsClosingAnEarlierParenthesis(line, number.open)) return false;
  const bool openVouches = Code(close) == u')' && HasAlternativeIn(open, u"(");
  const bool closeVouches = Code(open) == u'(' && HasAlternativeIn(close, u")");
  return openVouches || closeVouches || (number.bare && number.figures >= kFewestFigures);
}

}  // namespace

void ReadBracketsOfNumbers(ResultLine& line) {
  for (int open = 0; open < line.charCount; ++open) {
    const auto number = BracketedNumberAt(line, open);
    if (!number || !IsParenthesisedNumber(line, *number)) continue;
    if (Code(line.chars[number->open]) != u'(') SetCandidates(line.chars[number->open], {u'(', CodeAt(line, open)});
    if (Code(line.chars[number->close]) != u')') {
      SetCandidates(line.chars[number->close], {u')', CodeAt(line, number->close)});
    }
    ReadLookAlikesAsFigures(line, number->open + 1, number->close);
    open = number->close;
  }
}

}  // namespace qavlexo::correction
