// In a line of several heights: a character that has no other x-height letter to be measured against.

#include "correction/case/line_rules.h"
#include "correction/case/twins.h"

namespace qavlexo::correction {
namespace {

void ReadSignAsLetter(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  const bool isTall = HeightDifference(glyph, at.tall) <= at.step / 4 && TopOffset(glyph, at.tall) <= at.step / 5;
  if (IsCurrencySignInText(at, u'€', LanguageId::kUkrainian)) {
    Recode(glyph, isTall ? cyrillic::kCapitalYe : cyrillic::kSmallYe);
  }
  if (IsCurrencySignInText(at, u'£', LanguageId::kEnglish) && isTall) Recode(glyph, u'f');
  if (Code(glyph) == cyrillic::kCapitalDottedI && !IsBesideDigit(at) &&
      Height(glyph) < Height(at.tall) - 3 * at.step / 2) {
    Recode(glyph, cyrillic::kSmallDottedI);
  }
}

bool SettleYBelowTall(const MeasuredChar& at) {
  return Code(at.glyph) == u'Y' && at.glyph.bottom >= at.tall.bottom + at.step &&
         at.glyph.top >= at.tall.top + at.step && Settle(at.glyph, u'y');
}

bool SettleBySize(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  const bool isTwin = IsCaseAmbiguous(Code(glyph));
  if (Height(glyph) >= Height(at.tall) - at.step / 3 && IsLevelWith(glyph, at.tall, at.step)) {
    if (IsCyrillicPage() && !IsBesideDigit(at)) Replace(glyph, u"0", cyrillic::kCapitalO);
    return isTwin && Settle(glyph, RaiseFirstCode);
  }
  if (Height(glyph) > Height(at.tall)) return false;
  const bool isLowerOnBaseline = BottomOffset(glyph, at.tall) <= at.step && glyph.top >= at.tall.top;
  const bool isSmall =
      (IsLanguageLetter(Code(glyph)) && isLowerOnBaseline) || (isTwin && glyph.top >= at.tall.top + at.step);
  return isSmall && Settle(glyph, LowerFirstCode);
}

bool SettleCyrillicTail(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (!IsCyrillicPage()) return false;
  if (Code(glyph) == cyrillic::kCapitalEf && glyph.bottom >= at.tall.bottom + at.step - 1 &&
      TopOffset(glyph, at.tall) <= at.step) {
    return Settle(glyph, cyrillic::kSmallEf);
  }
  return Code(glyph) == cyrillic::kSmallU && BottomOffset(glyph, at.tall) <= std::max(at.step / 3, 2) &&
         Settle(glyph, cyrillic::kCapitalU);
}

bool SettleByTall(const MeasuredChar& at) {
  ReadSignAsLetter(at);
  if (IsSmallShortUByTall(at.glyph, at.tall, at.step / 3, at.step - 1)) return Settle(at.glyph, cyrillic::kSmallShortU);
  return SettleYBelowTall(at) || SettleAccentedTwinByTall(at) || SettleHookedTwinByTall(at) || SettleBySize(at) ||
         SettleCyrillicTail(at);
}

// Where a Q's tail or a bracket makes the line's upper peak, the figures make the lower one, and a 0 there is no
// smaller than they are. A figure 2 to 9 beside it, sure and level with it at top and foot, says it is a figure too.
bool IsZeroLevelWithFigureBeside(const MeasuredChar& at) {
  const auto isLevelFigure = [&](const ResultChar& other) {
    return IsBetween(Code(other), u'2', u'9') && other.confidence >= kSure && IsLevelWith(at.glyph, other, at.step / 2);
  };
  return isLevelFigure(at.previous) || isLevelFigure(at.next);
}

bool IsBelowHighPeak(const MeasuredChar& at) { return Height(at.glyph) < at.peaks.high - at.step; }

bool HangsBeside(const MeasuredChar& at, const ResultChar& other, int gap) {
  return Exists(other) && at.glyph.bottom >= other.bottom + at.step && TopOffset(at.glyph, other) < at.step &&
         gap <= at.peaks.high;
}

void MeasureCyrillicTwinByPeaks(const MeasuredChar& at) {
  if (JoinYeru(at.line, at.index, cyrillic::kSmallYeru, at.step)) return;
  ResultChar& glyph = at.glyph;
  const char16_t code = Code(glyph);
  const int height = Height(glyph);
  const bool aboveHighPeak = height > at.peaks.high + at.step;
  if (IsPOrStemmedU(code) && code != u'P') {
    if (HangsBeside(at, at.previous, GapBetween(at.previous, glyph)) ||
        HangsBeside(at, at.next, GapBetween(glyph, at.next))) {
      LowerCase(glyph);
    }
  } else if (code == u'0' || (code == u'3' && std::abs(height - at.peaks.low) < at.step)) {
    if (!IsBesideDigit(at)) ReadDigitAsSmallCyrillic(glyph);
  } else if (code == cyrillic::kCapitalEf) {
    if (aboveHighPeak) Recode(glyph, cyrillic::kSmallEf);
  } else if (code == cyrillic::kCapitalYi || code == cyrillic::kCapitalDe || code == cyrillic::kCapitalShortI) {
    if (height >= at.peaks.low + at.step && !aboveHighPeak) LowerCase(glyph);
  }
}

// A typewriter strikes the mark of a small í, ú or ž higher above the ascenders than a step, so that measured by the
// tall letters alone it looks like a capital's. After a small letter of its word, a letter whose foot stands on the
// baseline of the line's x-height letters and whose top rises above them by less than two thirds of the x-height is
// small. A word's first letter is left to the rule: the faces that set a capital's mark low raise it no further. Within
// a word nothing in the box tells such a capital from a typed small letter, so in those faces a capital after a small
// letter, as in an abbreviation that mixes the cases, stays small as the x-height found it.
bool RisesOnlyByItsMark(const MeasuredChar& at) {
  const char16_t previous = Code(at.previous);
  return IsLetter(previous) && !IsUpperLetter(previous) && HasXHeightReference(at) &&
         BottomOffset(at.glyph, at.x) < at.step && at.x.top - at.glyph.top < 2 * Height(at.x) / 3;
}

}  // namespace

bool SettleAccentedTwinByTall(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  const char16_t code = Code(glyph);
  if (!HasAccentAbove(code) || !IsCaseAmbiguous(code) || HasUnreliableDots(code)) return false;
  if (BottomOffset(glyph, at.tall) >= at.step) return false;
  if (glyph.top < at.tall.top - at.step && Height(glyph) > Height(at.tall) + at.step) {
    return !RisesOnlyByItsMark(at) && Settle(glyph, RaiseFirstCode);
  }
  return TopOffset(glyph, at.tall) <= at.step / 2 && HeightDifference(glyph, at.tall) <= at.step / 2 &&
         Settle(glyph, LowerFirstCode);
}

bool SettleHookedTwinByTall(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (!HasHookBelow(Code(glyph)) || !IsCaseAmbiguous(Code(glyph))) return false;
  const int drop = glyph.bottom - at.tall.bottom;
  if (TopOffset(glyph, at.tall) < at.step / 2 && drop > at.step && Height(glyph) > Height(at.tall) + at.step) {
    return Settle(glyph, RaiseFirstCode);
  }
  return drop > at.step / 2 && glyph.top > at.tall.top + 2 * at.step && Settle(glyph, LowerFirstCode);
}

void MeasureAgainstTall(const MeasuredChar& at) {
  if ((HasTallReference(at) && SettleByTall(at)) || !IsCaseAmbiguous(Code(at.glyph))) return;
  if (Code(at.glyph) == u'0' && IsZeroLevelWithFigureBeside(at)) return;
  if (IsBelowHighPeak(at)) LowerCase(at.glyph);
  if (IsCyrillicPage()) MeasureCyrillicTwinByPeaks(at);
}

void MeasureAgainstTallCjk(const MeasuredChar& at) {
  if (HasTallReference(at) && (SettleYBelowTall(at) || SettleBySize(at))) return;
  if (IsCaseAmbiguous(Code(at.glyph)) && !IsBesideDigit(at) && IsBelowHighPeak(at)) LowerCase(at.glyph);
}

}  // namespace qavlexo::correction
