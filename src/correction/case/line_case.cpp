/*
 * Walks a line of several height peaks and settles each character against the nearest x-height or
 * tall letter, handing a line of one peak to CorrectLineOfOneHeight. Outside CJK a second walk
 * follows, for decisions that depend on neighbours already settled. A line without height samples
 * is left alone.
 */
#include "correction/case/case.h"
#include "correction/case/line_rules.h"
#include "correction/case/twins.h"
#include "correction/glyphs/cyrillic_pieces.h"

namespace qavlexo::correction {
namespace {

// Besides the digits: what may itself be a misread digit.
constexpr std::u16string_view kNeighboursOfASix = u"![]\u0406\u0417\u041E\u0431";  // and І З О б

void ReadSlimLAsSmall(ResultChar& glyph) {
  // An L 30 high becomes l at a width of 10, but stays L at 11.
  if (Height(glyph) >= 3 * Width(glyph)) Replace(glyph, u"L", u'l');
}

void MeasureChar(const MeasuredChar& at) {
  ReadSlimLAsSmall(at.glyph);
  // A join removes a character, so `at` no longer describes the line. ExamineEachChar then
  // examines the same place again.
  if (JoinSerifToY(at)) return;
  // An x-height letter is its own reference, so it counts as having none and is measured against a
  // tall one.
  HasXHeightReference(at) ? MeasureAgainstXHeight(at) : MeasureAgainstTall(at);
}

void MeasureCharCjk(const MeasuredChar& at) {
  ReadSlimLAsSmall(at.glyph);
  if (JoinHangulI(at) || JoinSerifToY(at)) return;
  HasXHeightReference(at) ? MeasureAgainstXHeightCjk(at) : MeasureAgainstTallCjk(at);
}

bool StandsAmongTallLetters(const Place& at) {
  const auto isTallOrEnd = [](const ResultChar& other) {
    // The end of the line counts as tall, which is why a line of one character has to be excluded
    // below.
    return !Exists(other) || (IsTallLetter(Code(other)) && other.confidence >= kSure);
  };
  return at.line.charCount > 1 && isTallOrEnd(at.previous) && isTallOrEnd(at.next);
}

bool IsSixInCyrillicWord(const Place& at) {
  return IsCyrillicPage() && Code(at.glyph) == u'6' && Exists(at.previous) && !IsBesideDigit(at) &&
         !IsOneOf(at.previous, kNeighboursOfASix) && !IsOneOf(at.next, kNeighboursOfASix) &&
         !IsInNumber(at.line, at.index);
}

// What can only be told once the neighbours on both sides have their case.
void ReviewChar(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (SettleAccentedTwinByTall(at) || SettleHookedTwinByTall(at)) return;
  if (StandsAmongTallLetters(at)) {
    ReadDigitAsCapitalCyrillic(glyph);
    Replace(glyph, u"0", u'O');
    if (!PageHasCyrillicDottedI()) return;
    Replace(glyph, u"il", cyrillic::kSmallDottedI);
    Replace(glyph, u"I", cyrillic::kCapitalDottedI);
  } else if (IsSixInCyrillicWord(at)) {
    Recode(glyph, cyrillic::kSmallBe);
  }
}

}  // namespace

// German and Turkish faces set these dots at any height.
bool HasUnreliableDots(char16_t code) {
  return PageIs(LanguageId::kGerman, LanguageId::kTurkish) && IsOneOf(code, u"ÖÜöü\u0407\u0457");  // and Ї ї
}

bool IsCurrencySignInText(const Place& at, char16_t sign, LanguageId language) {
  // Looking three places ahead keeps the sign in "$ 5", where a space comes before the digit.
  return Code(at.glyph) == sign && PageIs(language) && !IsDigit(at.next) && !IsDigit(Neighbour(at, 2)) &&
         !IsDigit(Neighbour(at, 3));
}

void CorrectCaseByHeight(ResultLine& line, const HeightModes& modes) {
  if (modes.line.count == 0) return;
  if (modes.line.count == 1) return CorrectLineOfOneHeight(line, modes);
  ExamineEachChar(line, modes, MeasureChar);
  // This must be a separate walk: during the first, the next character has not had its turn yet.
  ExamineEachChar(line, modes, ReviewChar);
}

void CorrectCaseByHeightCjk(ResultLine& line, const HeightModes& modes) {
  if (modes.line.count == 1) CorrectLineOfOneHeight(line, modes);
  if (modes.line.count > 1) ExamineEachChar(line, modes, MeasureCharCjk);
}

}  // namespace qavlexo::correction
