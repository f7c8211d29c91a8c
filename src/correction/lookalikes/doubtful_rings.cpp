// A zero printed on a dotted ground keeps some of the dots inside it or at its foot, and the classifier reads a ring
// with a mark: a doubtful Q with the 0 behind it, or a doubtful commercial at. Neither is a sign of a number, and among
// figures each is that 0.

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

bool IsMarkedRingOfZero(const ResultChar& glyph) {
  if (Code(glyph) == u'@') return glyph.confidence < kSure;
  if (Code(glyph) != u'Q' || glyph.confidence >= kDoubtful) return false;
  for (int i = 1; i < glyph.candidateCount; ++i) {
    if (IsOneOf(glyph.codes[i], u"0O")) return true;
  }
  return false;
}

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
    if (!IsSignOfNumber(code) && !IsMarkedRingOfZero(line.chars[i])) return false;
    vouched |= IsDigit(code) || code == u'%';
  }
  return vouched;
}

}  // namespace

void ReadDoubtfulRingsAsZeros(ResultLine& line) {
  for (int i = 0; i < line.charCount; ++i) {
    if (IsMarkedRingOfZero(line.chars[i]) && StandsAmongFigures(line, i)) Recode(line.chars[i], u'0');
  }
}

}  // namespace qavlexo::correction
