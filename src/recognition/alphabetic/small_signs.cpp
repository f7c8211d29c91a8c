/*
 * Tests the current cell and its neighbours by position and size, and joins two raised marks into
 * one double quote. Rows grow downward, so a smaller top or bottom is higher on the page. Most
 * tests leave the line alone; the joining step changes it, and relies on the raised and twin tests
 * having passed for both cells first.
 */
#include "recognition/alphabetic/small_signs.h"

#include <cstdlib>

#include "recognition/alphabetic/line_band.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/punctuation_fixes.h"

namespace qavlexo {
namespace {

// Takes pointers so that a missing neighbour at either end of the line simply gives false.
bool AreRaisedTwins(const AlphaLine& line, const CharCell* first, const CharCell* second) {
  return first && second && IsRaisedSign(line, *first) && IsRaisedSign(line, *second) &&
         AreTwinSigns(line, *first, *second);
}

bool StandsOnBaseline(const AlphaLine& line, const CharCell& letter) {
  return IsShort(line, letter) ||
         (IsTall(line, letter) && !IsDescenderGlyph(letter.codes[0]) && !SpansWholeBand(letter));
}

// A small 'p' is read as its capital.
bool IsSmallP(const AlphaLine& line, const CharCell& letter) {
  // A small letter starts lower than a capital by about the difference of their heights: with
  // capHeight 30 and xHeight 20, at least 8 rows below the band's top.
  return Reads(letter, u'P') && letter.top - line.band.top >= line.capHeight - line.xHeight - 2;
}

bool LiesBetweenRows(const CharCell& cell, int top, int bottom) { return cell.top > top && cell.bottom < bottom; }

}  // namespace

bool IsRaisedSign(const AlphaLine& line, const CharCell& cell) {
  return cell.bottom <= line.band.middle || (IsLanguage(LanguageId::kGerman) && cell.top >= line.band.middle);
}

bool AreTwinSigns(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  const auto alike = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return CellGap(first, second) <= line.gapFloor && alike(first.top, second.top) &&
         alike(Height(first), Height(second)) && alike(Width(first), Width(second));
}

bool StartsTwinsAtMidHeight(const AlphaLine& line) {
  const CharCell* next = Next(line);
  return next && IsAtMidHeight(Current(line), line.band) && AreTwinSigns(line, Current(line), *next);
}

bool LanguageUsesGuillemets() {
  using enum LanguageId;
  return IsLanguage(kFrench) || IsLanguage(kRussian) || IsLanguage(kItalian) || IsLanguage(kSpanish) ||
         IsLanguage(kPortuguese);
}

CharCell MakeDoubleQuote(const CharCell& first, const CharCell& second) {
  CharCell quote = MergeCells(first, second);
  SetReading(quote, u'"', kSureConfidence);
  return quote;
}

bool JoinRaisedTwins(AlphaLine& line) {
  const CharCell& cell = Current(line);
  // The next cell has precedence: once it is a twin, the previous one is not tried, even if the
  // join fails.
  if (AreRaisedTwins(line, &cell, Next(line))) return TakeWithNext(line, MakeDoubleQuote(cell, *Next(line)));
  return AreRaisedTwins(line, Previous(line), &cell) && TakeWithPrevious(line, MakeDoubleQuote(*Previous(line), cell));
}

bool IsShapedLikeItalianHyphen(const AlphaLine& line) {
  const CharCell& cell = Current(line);
  // The box must be nearly square, which a flat hyphen's is not. With gapFloor 3 and xHeight 20,
  // 12 high by 10 wide passes.
  return IsLanguage(LanguageId::kItalian) && Previous(line) && !Next(line) &&
         std::abs(Height(cell) - Width(cell)) < line.gapFloor && 2 * Height(cell) > line.xHeight;
}

bool IsPlacedLikeItalianHyphen(const AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* letter = Previous(line);
  if (!letter || IsPunctOrSymbol(letter->codes[0])) return false;
  // A 'p' descends, so its x-height zone is measured down from its top, not up from its bottom.
  return (StandsOnBaseline(line, *letter) && LiesBetweenRows(cell, letter->bottom - line.xHeight, letter->bottom)) ||
         (IsSmallP(line, *letter) && LiesBetweenRows(cell, letter->top, letter->top + line.xHeight));
}

}  // namespace qavlexo
