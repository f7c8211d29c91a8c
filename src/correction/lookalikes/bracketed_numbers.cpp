// Numbers set in brackets, as the reference numbers, codes and counts of forms and lists ("(046213)"). In small or
// grainy print a bracket that loses part of its ink is taken for its neighbour among the brackets, a brace or an angle,
// or a sign that is none; the two ends of one number then disagree. Brackets that disagree around a number, or braces
// around one, stand for parentheses, and the number's letters for the figures they resemble where the figures
// outnumber them.
#include <optional>

#include "correction/lookalikes/figures_read_as_letters.h"

namespace qavlexo::correction {
namespace {

constexpr std::u16string_view kOpenings = u"({<\u20AC";  // € is a brace whose middle ran into its arms
constexpr std::u16string_view kClosings = u")}>";

// A code of one or two figures in brackets is as often a note's mark or a list's, which is left to the rules for them.
constexpr int kFewestFigures = 3;

struct Bracketed {
  int open;
  int close;
  int figures = 0;
  int letters = 0;
};

bool StandsApart(const ResultLine& line, int index) {
  return index < 0 || index >= line.charCount || !IsLetterOrDigit(CodeAt(line, index));
}

std::optional<Bracketed> BracketedNumberAt(const ResultLine& line, int open) {
  if (kOpenings.find(CodeAt(line, open)) == kOpenings.npos || !StandsApart(line, open - 1)) return std::nullopt;
  Bracketed number{open, open + 1};
  for (; number.close < line.charCount && IsFigureOrLookAlike(CodeAt(line, number.close)); ++number.close) {
    (IsDigit(CodeAt(line, number.close)) ? number.figures : number.letters) += 1;
  }
  if (number.close >= line.charCount || kClosings.find(CodeAt(line, number.close)) == kClosings.npos ||
      !StandsApart(line, number.close + 1)) {
    return std::nullopt;
  }
  return number;
}

// Parentheses agree, and so do angles, which also mark numbers; braces around a number are parentheses misread.
bool AreParenthesesMisread(char16_t open, char16_t close) {
  return !(open == u'(' && close == u')') && !(open == u'<' && close == u'>');
}

bool IsMisreadNumber(const ResultLine& line, const Bracketed& number) {
  return number.figures >= kFewestFigures && number.figures > number.letters &&
         AreParenthesesMisread(CodeAt(line, number.open), CodeAt(line, number.close));
}

}  // namespace

void ReadBracketsOfNumbers(ResultLine& line) {
  for (int open = 0; open < line.charCount; ++open) {
    const auto number = BracketedNumberAt(line, open);
    if (!number || !IsMisreadNumber(line, *number)) continue;
    SetCandidates(line.chars[number->open], {u'(', CodeAt(line, number->open)});
    SetCandidates(line.chars[number->close], {u')', CodeAt(line, number->close)});
    ReadLookAlikesAsFigures(line, number->open + 1, number->close);
    open = number->close;
  }
}

}  // namespace qavlexo::correction
