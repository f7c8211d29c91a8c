// A line whose letters are all of one height: all capitals, all digits, or all small letters without ascenders.

#include "correction/case/line_rules.h"
#include "correction/case/twins.h"
#include "correction/glyphs/cyrillic_pieces.h"

namespace qavlexo::correction {
namespace {

// Shapes that reach full capital height, and so can vouch for a neighbour level with them.
constexpr std::u16string_view kTallOrPLike = u"1IPYl\u0420\u0423\u04AE\u04B0";   // and Р У Ү Ұ
constexpr std::u16string_view kOShapes = u"0Oo\u041E\u043E";                     // and О о
// These start at the x-height and hang below the line, so their tops, not their heights, are
// compared.
constexpr std::u16string_view kDescenderSmalls = u"py\u0440\u0443\u04AF\u04B1";  // and р у ү ұ

// What the characters that cannot be small say about the line's one peak.
struct PeakEvidence {
  int capitalCount;
  bool isCapitalHeight;
};

PeakEvidence WeighEvidence(const ResultLine& line, const HeightModes& modes) {
  int capitals = 0, capitalHeights = 0, digits = 0, digitHeights = 0;
  for (const ResultChar& glyph : Chars(line)) {
    const char16_t code = Code(glyph);
    // Twins are left out because their case is still open, and accented capitals because the mark
    // adds to the height. For a like reason 0 and 1 are missing from the digits below: they are
    // easily confused with letters.
    if (IsUpperLetter(code) && !IsCaseAmbiguous(code) && !HasAccentAbove(code) && glyph.confidence > 0) {
      ++capitals;
      capitalHeights += Height(glyph);
    } else if (IsBetween(code, u'2', u'9')) {
      ++digits;
      digitHeights += Height(glyph);
    }
  }
  const auto meanIsAtPeak = [&](int sum, int count) {
    // A mean height of 32 against a peak of 29 with step 5 counts as capital height. The count is
    // tested first, which also guards the division.
    return count > 0 && std::abs(sum / count - modes.line.low) <= modes.step;
  };
  return {capitals, meanIsAtPeak(capitalHeights, capitals) || meanIsAtPeak(digitHeights, digits)};
}

bool IsTwinBelowCapitalSize(const MeasuredChar& at) {
  // Tops are compared as well as heights: a twin of nearly full height that starts more than half
  // a step below the tall letter's top is still not a capital.
  return IsCaseAmbiguous(Code(at.glyph)) &&
         (HeightDifference(at.glyph, at.tall) > at.step || at.glyph.top > at.tall.top + at.step / 2);
}

bool SettleZeroAmongCapitals(const MeasuredChar& at) {
  if (Code(at.glyph) != u'0' || IsTwinBelowCapitalSize(at) || IsDigit(at.previous)) return false;
  // In "B00K" the first 0 is followed by another and then by a letter, so it becomes O; the second
  // then has no digit before it and follows. In "A007" the 7 keeps both.
  const bool isDoubleO = Code(at.next) == u'0' && !IsDigit(Neighbour(at, 2));
  return (!IsDigit(at.next) || isDoubleO) && Settle(at.glyph, CapitalOOfPage());
}

bool JoinYeruWithPrevious(const MeasuredChar& at, char16_t yeru) {
  // The current character is the second piece and the bowl is the one before it, which must itself
  // have a character in front.
  return at.index >= 2 && JoinYeru(at.line, at.index - 1, yeru, at.step);
}

bool SettleAccentedByTall(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  const int fifth = Height(at.tall) / 5;
  if (IsSmallShortUByTall(glyph, at.tall, fifth - 1, at.step)) return Settle(glyph, cyrillic::kSmallShortU);
  const bool hasLowCaron = PageIs(LanguageId::kLithuanian) && IsOneOf(glyph, u"Šš");
  // For a tall letter 40 high the threshold is 10, but 8 for the Lithuanian Š.
  if (IsAccentedCapital(glyph, at.tall, hasLowCaron ? fifth : Height(at.tall) / 4, at.step)) {
    return Settle(glyph, RaiseFirstCode);
  }
  return IsAccentedSmallLetter(glyph, at.tall, at.step) && Settle(glyph, LowerCase);
}

bool SettleByTall(const MeasuredChar& at) {
  if (SettleZeroAmongCapitals(at)) return true;
  // On CJK pages a tall letter settles nothing but a zero; the rest goes on to
  // LowerUnlessProvenCapital.
  if (IsCjkPage()) return false;

  ResultChar& glyph = at.glyph;
  // Chosen before the stroke below may be recoded, since the test depends on the character's
  // present code.
  const char16_t yeru = IsTwinBelowCapitalSize(at) ? cyrillic::kSmallYeru : cyrillic::kCapitalYeru;
  if (IsNarrowStroke(Code(glyph)) && Height(glyph) <= Height(at.tall) - at.step) {
    // Returning true without a change keeps the stroke as it is, so that no later rule lowers a 1
    // in a number.
    if (IsBesideDigit(at)) return true;
    if (IsTurkishPage()) return Settle(glyph, u'ı');
    if (PageHasCyrillicDottedI()) Recode(glyph, cyrillic::kSmallDottedI);
  }
  if (JoinYeruWithPrevious(at, yeru)) return true;
  if (HasAccentAbove(Code(glyph))) return SettleAccentedByTall(at);
  if (HasHookBelow(Code(glyph)) && IsCaseAmbiguous(Code(glyph))) return SettleHookedTwinByTall(at);
  return IsShortOnBaseline(glyph, at.tall, at.step) && Settle(glyph, LowerCase);
}

bool SettleShortStroke(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (!IsNarrowStroke(Code(glyph)) || IsOneOf(glyph, u"[]") || Height(glyph) > Height(at.x) + at.step / 5) return false;
  if (IsBesideDigit(at)) return true;
  if (IsTurkishPage()) return Settle(glyph, u'ı');
  if (PageHasCyrillicDottedI()) Recode(glyph, cyrillic::kSmallDottedI);
  // Where the page has yeru, the stroke may be its second piece, so it is left for
  // JoinYeruWithPrevious, which SettleByXHeight tries next.
  if (PageHasYeru()) return false;
  // The i gets a quarter of the old confidence: 20 becomes 5.
  return PageHasCyrillicDottedI() || Settle(glyph, u'i', glyph.confidence / 4);
}

bool HangsFromXHeight(const MeasuredChar& at) {
  // The top is near the x-height and the bottom at least a step below the baseline, as in a small
  // p.
  return TopOffset(at.glyph, at.x) <= at.step && at.glyph.bottom >= at.x.bottom + at.step;
}

bool SettleTwinOfXHeight(const MeasuredChar& at) {
  return IsCaseAmbiguous(Code(at.glyph)) && Height(at.glyph) <= Height(at.x) + at.step && Settle(at.glyph, LowerCase);
}

bool SettleByXHeight(const MeasuredChar& at, const PeakEvidence& evidence) {
  if (SettleShortStroke(at) || JoinYeruWithPrevious(at, cyrillic::kSmallYeru) || SettleHangingY(at)) return true;
  if (IsSmallShortUByXHeight(at.glyph, at.x, at.step)) return Settle(at.glyph, cyrillic::kSmallShortU);
  if (IsPLikeCapital(Code(at.glyph)) && HangsFromXHeight(at)) return Settle(at.glyph, LowerCase);
  // A reference needs a confidence of at least 12, so this concerns those from 12 to below 15.
  // Among more than five sure capitals such an x-height letter is not believed, and the twin is
  // kept as it is instead of being lowered.
  const bool referenceIsMisreadCapital = IsRussianPage() && evidence.capitalCount > 5 && at.x.confidence < 15;
  return SettleHangingEf(at) || referenceIsMisreadCapital || SettleTwinOfXHeight(at);
}

bool SettleByXHeightCjk(const MeasuredChar& at) {
  if (Code(at.glyph) == u'P' && HangsFromXHeight(at)) return Settle(at.glyph, LowerCase);
  return SettleHangingY(at) || SettleTwinOfXHeight(at);
}

bool StandsAbovePeak(const MeasuredChar& at) {
  const bool isMarked = HasAccentAbove(Code(at.glyph)) || HasHookBelow(Code(at.glyph));
  // With a peak of 30 and step 5, a plain character stands above it from height 36, a marked one
  // from 51, as the mark adds height of its own.
  return Height(at.glyph) > at.peaks.low + (isMarked ? 4 : 1) * at.step;
}

bool KeepsZeroADigit(const MeasuredChar& at, const ResultChar& other) {
  if (IsOneOf(other, u"lI")) return IsLevelWith(at.glyph, other, at.step / 4);
  // Another 0 proves nothing outside CJK pages, since it may be a misread O itself.
  return IsDigit(other) && (Code(other) != u'0' || IsCjkPage()) && Height(at.glyph) >= Height(other) - at.step;
}

bool IsFigureOrSign(char16_t code) {
  // The O shapes count as figures because a zero may have been read as one; code 0 stops the
  // search at the end of the line.
  return code != u' ' && code != 0 && ((!IsLetter(code) && !IsCjkCharacter(code)) || IsOneOf(code, kOShapes));
}

// In "$0.00" or "100" the 0 has no letter to belong with, and the line may have no digit 2 to 9 to vouch for it.
bool IsInWordOfFigures(const Place& at) {
  const auto endsWord = [&](int index) { return CodeAt(at.line, index) == u' ' || !Exists(CharAt(at.line, index)); };
  // Both searches must end at a space or the end of the line. In "R0" the backward one stops at
  // the R, so the 0 gets no protection here.
  return endsWord(SkipOver(at.line, at.index, kBackwards, IsFigureOrSign)) &&
         endsWord(SkipOver(at.line, at.index, kForwards, IsFigureOrSign));
}

bool HangsBelow(const MeasuredChar& at, const ResultChar& other) {
  return IsLetterOrDigit(Code(other)) && other.confidence > kDoubtful && at.glyph.bottom >= other.bottom + at.step;
}

bool ProvesCapital(const MeasuredChar& at, const ResultChar& other) {
  const ResultChar& glyph = at.glyph;
  // With step 7, a glyph whose top is at 100 is proven by a p whose top is at 112: it rises well
  // above the x-height.
  if (IsOneOf(other, kDescenderSmalls)) return other.top >= glyph.top + at.step;
  return IsOneOf(other, kTallOrPLike) && IsLevelWith(glyph, other, at.step) && glyph.top <= other.top + at.step / 5 &&
         glyph.bottom >= other.bottom - at.step / 5;
}

bool IsAsTallAsCjkNeighbour(const MeasuredChar& at, int direction) {
  const ResultChar& other = NearNeighbour(at, direction);
  return IsCjkCharacter(Code(other)) && Height(other) - at.step / 4 < Height(at.glyph);
}

// The classifier reports the capital, so a twin that nothing speaks for is taken for the far commoner small letter.
void LowerUnlessProvenCapital(const MeasuredChar& at, const PeakEvidence& evidence) {
  ResultChar& glyph = at.glyph;
  if (!IsCaseAmbiguous(Code(glyph)) || StandsAbovePeak(at)) return;
  // A 0 is treated as a twin of the letter O, so figures must be picked out before the lowering at
  // the end.
  if (Code(glyph) == u'0' &&
      (KeepsZeroADigit(at, at.previous) || KeepsZeroADigit(at, at.next) || IsInWordOfFigures(at))) {
    return;
  }
  if (IsPOrStemmedU(Code(glyph))) {
    // Height cannot tell p from P, as the descender makes up for the missing rise. Only hanging
    // below a neighbour decides, and without that the capital stays.
    if (HangsBelow(at, at.previous) || HangsBelow(at, at.next)) LowerFirstCode(glyph);
    return;
  }
  if (evidence.isCapitalHeight && std::abs(Height(glyph) - at.peaks.low) <= at.step) return;
  if (ProvesCapital(at, at.previous) || ProvesCapital(at, at.next)) return;
  if (IsCjkPage() && (IsAsTallAsCjkNeighbour(at, kForwards) || IsAsTallAsCjkNeighbour(at, kBackwards))) return;
  LowerCase(glyph);
}

bool SettleByReference(const MeasuredChar& at, const PeakEvidence& evidence) {
  // An x-height letter takes precedence: when there is one, the tall letter is not consulted, even
  // if no rule settles the character.
  if (!HasXHeightReference(at)) return HasTallReference(at) && SettleByTall(at);
  return IsCjkPage() ? SettleByXHeightCjk(at) : SettleByXHeight(at, evidence);
}

}  // namespace

void CorrectLineOfOneHeight(ResultLine& line, const HeightModes& modes) {
  // Weighed once before the walk, so that characters recoded on the way do not change the evidence
  // for those after them.
  const PeakEvidence evidence = WeighEvidence(line, modes);
  ExamineEachChar(line, modes, [&](const MeasuredChar& at) {
    if (!JoinHangulI(at) && !SettleByReference(at, evidence)) LowerUnlessProvenCapital(at, evidence);
  });
}

}  // namespace qavlexo::correction
