// A figure printed on a dotted ground keeps some of the dots inside it or at its foot, and the classifier reads it with
// a mark: a zero as a doubtful Q with the 0 behind it, or a doubtful commercial at, and a five as an S that ties with
// the 5. None of them is a sign of a number, and among figures each is that figure.

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

// The figure behind a doubtful reading, or 0 where there is none.
char16_t FigureOfMarkedReading(const ResultChar& glyph) {
  if (Code(glyph) == u'@') return glyph.confidence < kSure ? u'0' : 0;
  if (Code(glyph) == u'Q') return glyph.confidence < kDoubtful && HasAlternativeIn(glyph, u"0O") ? u'0' : 0;
  if (IsOneOf(glyph, u"Ss")) return glyph.confidence <= kDoubtful && HasAlternativeIn(glyph, u"5") ? u'5' : 0;
  return 0;
}

bool IsSignOfNumber(char16_t code) { return IsDigit(code) || IsOneOf(code, u".,%()-+$lI"); }

// An amount in brackets with a decimal point, as a loss is set in a table: "(0.5)".
bool IsBracketedFraction(const ResultLine& line, int first, int last) {
  if (CodeAt(line, first) != u'(' || CodeAt(line, last) != u')') return false;
  for (int i = first + 1; i < last; ++i) {
    if (IsOneOf(CodeAt(line, i), u".,")) return true;
  }
  return false;
}

// The run between spaces holds nothing but figures and the signs that go with them, and a figure, a percent sign or the
// brackets and point of an amount. A 0 or a 1 does not vouch for a five, as the O, I and l of a word such as "ISO" come
// as those figures.
bool VouchesFor(char16_t code, char16_t figure) {
  return code == u'%' || (IsDigit(code) && (figure == u'0' || !IsOneOf(code, u"01")));
}

// The s of a plural such as "1990s" stands among figures too, but no higher than a small letter: a five is as tall as
// the figures beside it.
bool IsOvertoppedByFigure(const ResultChar& glyph, const ResultChar& other) {
  return IsDigit(other) && glyph.top - other.top > Height(other) / 5;
}

bool StandsAmongFigures(const ResultLine& line, int index, char16_t figure) {
  const auto isSpace = [&](int i) { return CodeAt(line, i) == u' '; };
  int first = index, last = index;
  while (first > 0 && !isSpace(first - 1)) --first;
  while (last + 1 < line.charCount && !isSpace(last + 1)) ++last;
  bool vouched = IsBracketedFraction(line, first, last);
  for (int i = first; i <= last; ++i) {
    if (i == index) continue;
    const char16_t code = CodeAt(line, i);
    if (!IsSignOfNumber(code) && !FigureOfMarkedReading(line.chars[i])) return false;
    if (figure == u'5' && IsOvertoppedByFigure(line.chars[index], line.chars[i])) return false;
    vouched |= VouchesFor(code, figure);
  }
  return vouched;
}

}  // namespace

void ReadMarkedFigures(ResultLine& line) {
  for (int i = 0; i < line.charCount; ++i) {
    const char16_t figure = FigureOfMarkedReading(line.chars[i]);
    if (figure && StandsAmongFigures(line, i, figure)) Recode(line.chars[i], figure);
  }
}

}  // namespace qavlexo::correction
