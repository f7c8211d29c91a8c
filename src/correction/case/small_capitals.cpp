/*
 * Recognises a line set in small capitals with full-size initials by holding letter heights
 * against the line's two peaks, and rewrites the codes of such a line as capitals.
 * LooksAllCapitals just reads the line. FixAllCapitals changes it in place and tests no heights,
 * so the decision has to come first.
 */
#include "correction/case/case.h"

namespace qavlexo::correction {
namespace {

// With peaks 20 and 30 and a step of 9 the limit is 3: a height of 23 is at the low peak, 24 at
// neither.
bool IsAtPeak(int height, int peak, int otherPeak, int step) {
  const int distance = std::abs(height - peak);
  return distance < std::abs(height - otherPeak) && distance <= step / 3;
}

bool IsSmallCapital(const ResultChar& glyph, const HeightModes& modes) {
  const char16_t code = Code(glyph);
  return IsUpperLetter(code) && !IsCaseAmbiguous(code) && !IsSameShapeCapital(code) &&
         (Height(glyph) < modes.line.low || IsAtPeak(Height(glyph), modes.line.low, modes.line.high, modes.step));
}

bool IsFullCapital(const ResultChar& glyph, const HeightModes& modes) {
  return IsUpperLetter(Code(glyph)) &&
         (Height(glyph) > modes.line.high || IsAtPeak(Height(glyph), modes.line.high, modes.line.low, modes.step));
}

}  // namespace

bool LooksAllCapitals(const ResultLine& line, const HeightModes& modes) {
  if (modes.line.count < 2) return false;
  int smallLetters = 0, smallCapitals = 0, initials = 0;
  for (int i = 0; i < line.charCount; ++i) {
    const ResultChar& glyph = line.chars[i];
    const bool beginsWord = i == 0 || IsSpace(line.chars[i - 1]);
    smallLetters += IsRoundXHeightLetter(Code(glyph));
    smallCapitals += !beginsWord && IsSmallCapital(glyph, modes);
    initials += beginsWord && IsFullCapital(glyph, modes);
  }
  return smallCapitals > 2 && initials > 0 && smallLetters < 3;
}

void FixAllCapitals(ResultLine& line) {
  for (int i = 0; i < line.charCount; ++i) {
    ResultChar& glyph = line.chars[i];
    // A 0 right after a digit stays a figure, as in "10", while one after a letter becomes a
    // capital O.
    if (!IsDigit(CodeAt(line, i - 1))) {
      Replace(glyph, u"0", CapitalOOfPage());
      Replace(glyph, u"li", CapitalIOfPage());
    }
    RaiseFirstCode(glyph);
  }
}

}  // namespace qavlexo::correction
