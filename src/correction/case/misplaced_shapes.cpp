/*
 * Recodes characters whose shape does not fit their place relative to a nearby x-height letter,
 * such as a 5 no taller than an x or a 9 hanging below the line. The tests run in a fixed order
 * and the first match ends the search; those that join or drop pieces come last. The comparisons
 * mean something only when at.x is another letter, since a character measured against itself fills
 * the x band.
 */
#include "correction/case/line_rules.h"

namespace qavlexo::correction {
namespace {

bool IsOnBaseline(const MeasuredChar& at) { return BottomOffset(at.glyph, at.x) <= at.peaks.low / 5; }
bool StartsAtXHeight(const MeasuredChar& at) { return TopOffset(at.glyph, at.x) <= at.peaks.low / 5; }
// With a low peak of 30, up to 6 off the baseline still counts as standing on it, and 10 or more
// below as hanging.
bool HangsWellBelow(const MeasuredChar& at) { return at.glyph.bottom >= at.x.bottom + at.peaks.low / 3; }

bool FillsXBand(const MeasuredChar& at) {
  return StartsAtXHeight(at) && IsOnBaseline(at) && Height(at.glyph) <= Height(at.x) + at.step;
}

bool SettleShortJ(ResultChar& glyph) {
  if (Code(glyph) != u'J' || glyph.confidence >= kDoubtful) return false;
  if (IsTurkishPage()) return Settle(glyph, u'ı');
  if (PageHasCyrillicDottedI()) Recode(glyph, cyrillic::kSmallDottedI);
  // On a Cyrillic page the result is false even after a recode, so CorrectShapeInXBand carries on
  // with its other tests.
  return !IsCyrillicPage() && Settle(glyph, u'i', glyph.confidence / 4);
}

void ReadShortTurkishT(ResultChar& glyph) {
  for (int i = 1; i < glyph.candidateCount; ++i) {
    if (IsOneOf(glyph.codes[i], u"rı")) MoveCandidateToFront(glyph, i);
  }
  // Whatever the loop has moved, the first two candidates end up as r and ı, in that order.
  glyph.codes[0] = u'r';
  glyph.codes[1] = u'ı';
}

void CorrectShapeInXBand(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (IsTurkishPage() && IsOneOf(glyph, u"l1")) return Recode(glyph, u'ı');
  // A small p would hang below the band, so a P that fills it is left alone.
  if (SettleShortJ(glyph) || Code(glyph) == u'P') return;
  if (Code(glyph) == u'5' && glyph.confidence < kSure) {
    // With the x top at 100 and step 5, a 5 on the baseline becomes s if its top is at 96, but S
    // at 95.
    const bool isSmall = BottomOffset(glyph, at.x) > at.step || glyph.top > at.x.top - at.step;
    return Recode(glyph, isSmall ? u's' : u'S');
  }
  if (IsTurkishPage() && Code(glyph) == u'T') ReadShortTurkishT(glyph);
  LowerCase(glyph);
}

bool IsDotlessI(const MeasuredChar& at) {
  // This also takes strokes that start too far below the x-height for FillsXBand.
  return IsTurkishPage() && IsOneOf(at.glyph, u"l1") && IsOnBaseline(at) && at.glyph.top >= at.x.top - at.step &&
         Height(at.glyph) <= Height(at.x);
}

bool IsStandingInvertedExclamation(const MeasuredChar& at) {
  // A true ¡ hangs below the baseline; one that stands on it and rises above the x-height has the
  // shape of an i.
  return Code(at.glyph) == u'¡' && at.glyph.top <= at.x.top - at.peaks.low / 5 && IsOnBaseline(at);
}

bool IsHangingI(const MeasuredChar& at) {
  // Rising a third of the low peak above the x-height and hanging a third below the baseline, it
  // spans what a j does.
  return PageIs(LanguageId::kCzech, LanguageId::kEstonian, LanguageId::kFinnish) && IsOneOf(at.glyph, u"JiÌÍìíİı") &&
         at.glyph.confidence < kMaxConfidence && at.glyph.top <= at.x.top - at.peaks.low / 3 && HangsWellBelow(at);
}

bool IsSlimFAmongSmallLetters(const Place& at) {
  if (Code(at.glyph) != u'F' || at.glyph.confidence >= kVerySure || 2 * Width(at.glyph) >= Height(at.glyph)) {
    return false;
  }
  const char16_t previous = Code(at.previous);
  const char16_t next = Code(at.next);
  // A twin after the F does not count against f, since it may still carry the capital the
  // classifier reports. One before it does, unless its confidence is low.
  return !(IsUpperLetter(next) && !IsCaseAmbiguous(next)) &&
         !(IsUpperLetter(previous) && (!IsCaseAmbiguous(previous) || at.previous.confidence >= kDoubtful));
}

// Old-style figures hang too, but together.
bool IsHangingNine(const MeasuredChar& at) {
  if (IsCyrillicPage() || Code(at.glyph) != u'9' || !StartsAtXHeight(at) || !HangsWellBelow(at)) return false;
  const int tolerance = (IsCjkPage() ? at.peaks.low : Height(at.glyph)) / 4;
  const auto isLevelDigit = [&](const ResultChar& other) {
    return IsDigit(other) && IsLevelWith(at.glyph, other, tolerance);
  };
  return !isLevelDigit(at.previous) && !isLevelDigit(at.next);
}

bool IsOverhangingItalianF(const MeasuredChar& at) {
  // A negative gap means that the boxes overlap, as when the hook of an f reaches over the next
  // letter.
  return PageIs(LanguageId::kItalian) && IsOneOf(at.glyph, u"GE") && Exists(at.next) &&
         -GapBetween(at.glyph, at.next) > at.step / 5;
}

}  // namespace

void CorrectMisplacedShape(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  // Must come before the band test, which would merely lower the case and leave a j.
  if (Code(glyph) == u'j' && IsOnBaseline(at)) return Recode(glyph, u'i', kDoubtful);
  if (FillsXBand(at)) return CorrectShapeInXBand(at);
  if (IsDotlessI(at)) return Recode(glyph, u'ı');
  if (IsStandingInvertedExclamation(at)) return Recode(glyph, u'i');
  if (IsHangingI(at)) return Recode(glyph, u'j');
  if (IsSlimFAmongSmallLetters(at) || IsOverhangingItalianF(at)) return Recode(glyph, u'f');
  if (IsHangingNine(at)) return Recode(glyph, u'g');
  if (JoinYu(at) || DropSpeckReadAsApostrophe(at)) return;
  if (!IsCjkPage()) DropSerifReadAsHyphen(at);
}

}  // namespace qavlexo::correction
