// A zero printed on a dotted ground keeps some of the dots beside it, and the classifier, seeing a mark at the foot of
// a ring, may rank the Q first with a doubt and the 0 behind it. A Q is no sign of a number: among figures, it is that
// 0.

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

bool IsSignOfNumber(char16_t code) { return IsDigit(code) || IsOneOf(code, u".,%()-+$lI"); }

// The run between spaces holds nothing but figures and the signs that go with them, and a figure or a percent sign.
bool StandsAmongFigures(const ResultLine& line, int index) {
  const auto isSpace = [&](int i) { return CodeAt(line, i) == u' '; };
  int first = index, last = index;
  while (first > 0 && !isSpace(first - 1)) --first;
  while (last + 1 < line.charCount && !isSpace(last + 1)) ++last;
  bool vouched = false;
  for (int i = first; i <= last; ++i) {
    if (i == index) continue;
    const char16_t code = CodeAt(line, i);
    if (!IsSignOfNumber(code)) return false;
    vouched |= IsDigit(code) || code == u'%';
  }
  return vouched;
}

bool IsDoubtfulQOfZero(const ResultChar& glyph) {
  if (Code(glyph) != u'Q' || glyph.confidence >= kDoubtful) return false;
  for (int i = 1; i < glyph.candidateCount; ++i) {
    if (IsOneOf(glyph.codes[i], u"0O")) return true;
  }
  return false;
}

}  // namespace

void ReadDoubtfulRingsAsZeros(ResultLine& line) {
  for (int i = 0; i < line.charCount; ++i) {
    if (IsDoubtfulQOfZero(line.chars[i]) && StandsAmongFigures(line, i)) Recode(line.chars[i], u'0');
  }
}

}  // namespace qavlexo::correction
