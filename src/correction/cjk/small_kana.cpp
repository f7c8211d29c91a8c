// A small kana stands on the foot of a line, and at the right side of a column.

#include "correction/cjk/cjk_context.h"
#include "correction/cjk/kana_sizes.h"
#include "correction/cjk/passes.h"

namespace qavlexo::correction {
namespace {

// The code of each small form is one less.
constexpr std::u16string_view kKanaWithSmallForm = u"あいうえおつやゆよアイウエオツヤユヨ";

constexpr int kReferenceReach = 3;

// How far the character ends short of the side of `reference` at which small kana stand.
int DistanceFromFoot(const Place& at, const BoxRect& reference) {
  return at.line.vertical ? reference.right - at.glyph.right : reference.bottom - at.glyph.bottom;
}

bool StandsAtFoot(const Place& at, const BoxRect& reference, int partsOfOwnSize) {
  return partsOfOwnSize * DistanceFromFoot(at, reference) <= Thickness(at.line, at.glyph);
}

bool IsSizeReference(const ResultLine& line, const BoxRect& box) {
  return Height(box) >= Thickness(line) / 2 && Width(box) <= 2 * Height(box) && Height(box) <= 2 * Width(box);
}

// The thickest kana of the script near the character, if it is thicker than the character itself.
const ResultChar* FindLargerKana(const Place& at, CodeTest isOfScript) {
  const ResultChar* largest = &at.glyph;
  for (int offset = -kReferenceReach; offset <= kReferenceReach; ++offset) {
    const ResultChar& other = Neighbour(at, offset);
    if (!isOfScript(Code(other)) || !IsSizeReference(at.line, other)) continue;
    if (Thickness(at.line, other) > Thickness(at.line, *largest)) largest = &other;
  }
  return largest != &at.glyph ? largest : nullptr;
}

// The less the reference exceeds the character, the more exactly their feet must agree.
bool IsSmallBeside(const Place& at, const ResultChar& reference) {
  const int size = Thickness(at.line, at.glyph);
  const int larger = Thickness(at.line, reference);
  const bool isHiraganaColumn = at.line.vertical && IsHiragana(Code(at.glyph));
  const bool isKatakanaColumn = at.line.vertical && !isHiraganaColumn;
  const bool isHalfAsLargeAgain = isHiraganaColumn ? 2 * larger >= 3 * size : 2 * larger > 3 * size;
  return (larger >= 2 * size && StandsAtFoot(at, reference, 4)) ||
         (isHalfAsLargeAgain && StandsAtFoot(at, reference, 6)) ||
         (3 * larger > 4 * size && StandsAtFoot(at, reference, 10)) ||
         (isKatakanaColumn && 5 * larger > 6 * size && StandsAtFoot(at, reference, 20));
}

bool IsSmallInLine(const Place& at) {
  const int width = Width(at.glyph);
  const int height = Height(at.glyph);
  const bool isHiraganaColumn = at.line.vertical && IsHiragana(Code(at.glyph));
  const bool isSmall = isHiraganaColumn ? 3 * width < 2 * Thickness(at.line) : 2 * height < Thickness(at.line);
  return isSmall && width > height && width < 2 * height && StandsAtFoot(at, at.line, 4);
}

bool IsSmallTsu(const Place& at, CodeTest isOfScript) {
  const ResultChar* reference = FindLargerKana(at, isOfScript);
  return reference ? IsSmallBeside(at, *reference) : IsSmallInLine(at);
}

bool IsSmallKana(const Place& at) {
  const char16_t code = Code(at.glyph);
  const char16_t previous = Code(at.previous);
  if (code == u'つ' && IsJapaneseIdeograph(previous) && IsSmallTsu(at, IsHiragana)) return true;
  if (code == u'ツ' && IsKatakana(previous) && IsSmallTsu(at, IsKatakanaOrLongVowel)) return true;
  return GapTowards(at, kBackwards) < Thickness(at.line) / 2 && TestKanaBigramSize(at.glyph, at.previous);
}

void ChooseKanaSize(const Place& at) {
  if (!IsFirst(at) && IsOneOf(at.glyph, kKanaWithSmallForm) && IsSmallKana(at)) --at.glyph.codes[0];
}

}  // namespace

void FixSmallKanaBySize(ResultLine& line) { ForEachPlace(line, ChooseKanaSize); }

}  // namespace qavlexo::correction
