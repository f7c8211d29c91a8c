#include "correction/glyphs/cyrillic_pieces.h"

#include <algorithm>

namespace qavlexo::correction {
namespace {

constexpr std::u16string_view kNarrowStrokes = u"!1I[]il\u0406\u0456";  // and І і
constexpr std::u16string_view kSoftSigns = u"bЪЬъь";
// What the classifier makes of an upright with heavy serifs; all Cyrillic.
constexpr std::u16string_view kStrokeLike = u"НПТХнптхҚқ";

// Many words end in a soft sign, and some of them end an exclamation.
bool IsClosingMark(const ResultLine& line, int index) {
  const ResultChar& glyph = CharAt(line, index);
  return IsPunctuation(Code(glyph)) && glyph.confidence > kSure && !IsLetterOrDigit(CodeAt(line, index + 1));
}

}  // namespace

bool IsNarrowStroke(char16_t code) { return IsOneOf(code, kNarrowStrokes); }

bool IsYeruInTwoPieces(const ResultLine& line, int index) {
  const ResultChar& bowl = CharAt(line, index);
  const ResultChar& stroke = CharAt(line, index + 1);
  if (!PageHasYeru() || !IsOneOf(bowl, kSoftSigns) || IsClosingMark(line, index + 1)) return false;
  return IsNarrowStroke(Code(stroke)) || (IsOneOf(stroke, kStrokeLike) && Width(stroke) < 2 * Width(bowl) / 3);
}

bool IsInNumber(const ResultLine& line, int index) {
  const int before = SkipOver(line, index, kBackwards, IsDigit);
  const int after = SkipOver(line, index, kForwards, IsDigit);
  if (!IsLetter(CodeAt(line, before)) && !IsLetter(CodeAt(line, after))) return true;
  return std::ranges::any_of(CharsOf(line, {before + 1, after - 1}),
                             [](const ResultChar& digit) { return !IsOneOf(digit, u"1036"); });
}

}  // namespace qavlexo::correction
