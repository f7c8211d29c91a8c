/*
 * Uses units of date and count, and 第, as evidence that the cells beside them are digits, and
 * rereads or splits those cells. FixDateContext walks the line once; for dates FixDate looks back
 * from the unit, while FixCount looks back from a counter or forward from 第. A search stops at
 * punctuation or at a fairly read character. Splits lengthen the line, so the walk corrects its
 * index after changes made before the unit.
 */
#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {
namespace {

constexpr int kLeastUnitConfidence = 20;

bool EndsNumber(const CharCell& cell) {
  const char16_t code = cell.codes[0];
  // Punctuation ends a number at any confidence. A character must be fair to do so, as a weak one
  // may be a misread digit.
  if (IsPunctOrSymbol(code)) return true;
  return IsFair(cell) && (IsChineseIdeograph(code) || IsCjkGlyphOrSign(code) || IsKoreanGlyph(code));
}

bool IsDigitAtLeast(const CharCell& cell, int confidence) {
  return IsAsciiDigit(cell.codes[0]) && cell.confidence >= confidence;
}

bool RereadAsDigit(const CjkLine& line, CharCell& cell, int needed) {
  const CharCell digit = ReadAsAlnum(line, cell);
  if (!IsDigitAtLeast(digit, needed)) return false;
  cell = WithStatus(digit, CellStatus::kLatin);
  return true;
}

bool SplitIntoDigits(CjkLine& line, int index, int needed) {
  const CellSplit halves = ReadHalvesAsLetters(line, *CellAt(line, index));
  return IsDigitAtLeast(halves.left, needed) && IsDigitAtLeast(halves.right, needed) && StoreSplit(line, index, halves);
}

bool FindDateDigits(CjkLine& line, int index, int widestDigit) {
  CharCell& cell = *CellAt(line, index);
  if (IsAsciiDigit(cell.codes[0])) return true;
  // A digit has to beat the present reading by 10: a cell read at 25 needs a digit at 35, and so
  // does each half of a split.
  const int needed = cell.confidence + 10;
  const bool mayBeOneDigit =
      Height(cell) > line.half && (Width(cell) <= widestDigit || ReadsOneOf(cell, u"日曰") || cell.confidence < 10);
  return (mayBeOneDigit && RereadAsDigit(line, cell, needed)) || SplitIntoDigits(line, index, needed);
}

// Answers whether there is a number before the unit.
bool FixDate(CjkLine& line, int unitIndex) {
  // A copy, since splits before the unit move its cell.
  const CharCell unit = *CellAt(line, unitIndex);
  const bool isYear = Reads(unit, u'年');
  const int widestDigit = isYear && unit.confidence > kSureConfidence ? 7 * Width(unit) / 10 : 2 * line.third;
  const int farthest = std::max(line.start, unitIndex - (isYear ? 4 : 2));
  bool found = false;
  // Going backwards, a split shifts only cells that have been visited, so the indexes still to
  // come stay right.
  for (int index = unitIndex - 1; index >= farthest && !EndsNumber(*CellAt(line, index)); --index) {
    found |= FindDateDigits(line, index, widestDigit);
  }
  return found;
}

// Looks at the cells from the unit on in the direction `step`.
void FixCount(CjkLine& line, int unitIndex, int step, int reach) {
  const int widthOfTwoDigits = 4 * Width(*CellAt(line, unitIndex)) / 5;
  for (int distance = 1; distance <= reach; ++distance) {
    const int index = unitIndex + step * distance;
    CharCell* cell = CellAt(line, index);
    if (!cell || EndsNumber(*cell)) return;
    // For a unit 30 wide, only cells of 24 or more are split, and then digits of any confidence
    // will do.
    if (!RereadAsDigit(line, *cell, kFairConfidence) && Width(*cell) >= widthOfTwoDigits)
      SplitIntoDigits(line, index, 0);
  }
}

}  // namespace

void FixDateContext(CjkLine& line) {
  for (int index = line.start; index < line.end; ++index) {
    const CharCell unit = *CellAt(line, index);
    if (unit.confidence < kLeastUnitConfidence) continue;
    const int endBefore = line.end;
    if (ReadsOneOf(unit, u"年日曰月")) {
      const bool followsNumber = FixDate(line, index);
      // With the unit at 5, one split before it makes the line a cell longer and puts the unit at
      // 6. Without this step the walk would meet the same unit again.
      index += line.end - endBefore;
      if (followsNumber && Reads(unit, u'曰')) CellAt(line, index)->codes[0] = u'日';
    } else if (IsCounterIdeograph(unit.codes[0])) {
      FixCount(line, index, -1, 4);
      index += line.end - endBefore;
    } else if (Reads(unit, u'第')) {
      FixCount(line, index, +1, 2);
    }
  }
}

}  // namespace qavlexo
