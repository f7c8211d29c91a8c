// In a line of several heights: a character against the nearest letter that gives the x-height away.

#include "correction/case/line_rules.h"
#include "correction/case/twins.h"

namespace qavlexo::correction {
namespace {

constexpr std::u16string_view kTailedCapitals = u"ЦЩҚҢҲ";
// Small forms of these also reach above or below the x-height band, so IsCyrillicCapital does not
// accept their mere height as proof of a capital.
constexpr std::u16string_view kNeverLevelWithXHeight = u"\u0414\u0419\u0420\u0423\u0426\u0429";  // Д Й Р У Ц Щ

int Slack(const MeasuredChar& at) { return at.peaks.low / 5; }
int OffTop(const MeasuredChar& at) { return TopOffset(at.glyph, at.x); }
int OffBaseline(const MeasuredChar& at) { return BottomOffset(at.glyph, at.x); }
// Signed, with rows counted downwards: a reference top at 40 and a glyph top at 28 give 12, and a
// glyph that starts lower gives a negative rise. Drop does the same at the foot.
int Rise(const MeasuredChar& at) { return at.x.top - at.glyph.top; }
int Drop(const MeasuredChar& at) { return at.glyph.bottom - at.x.bottom; }

// Height alone would let in a small letter with a tail, so the foot must also stand near the
// baseline and the top a step above the x-height.
bool HasCapitalHeight(const MeasuredChar& at) {
  return OffBaseline(at) <= Slack(at) && Rise(at) >= at.step && Height(at.glyph) >= at.peaks.high;
}

void ReadSignAsLetter(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (IsCurrencySignInText(at, u'€', LanguageId::kUkrainian)) {
    // With a step of 20, a height more than 5 off the reference or a top more than 4 off it makes
    // the capital.
    const bool isTall = HeightDifference(glyph, at.x) > at.step / 4 || OffTop(at) > at.step / 5;
    Recode(glyph, isTall ? cyrillic::kCapitalYe : cyrillic::kSmallYe);
  }
  if (IsCurrencySignInText(at, u'£', LanguageId::kEnglish)) Recode(glyph, u'f');
  if (Code(glyph) == cyrillic::kCapitalDottedI && !IsBesideDigit(at) && Height(glyph) <= Height(at.x) + at.step / 3) {
    Recode(glyph, cyrillic::kSmallDottedI);
  }
}

bool SettleAccented(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  const char16_t code = Code(glyph);
  if (!HasAccentAbove(code) || HasUnreliableDots(code) || OffBaseline(at) >= at.step) return false;
  if (code == cyrillic::kCapitalShortU || code == cyrillic::kSmallShortU) return false;

  const int xHeight = Height(at.x);
  // For an x-height of 20 a capital rises by more than 20 and is more than 30 high.
  if (Rise(at) > xHeight && Height(glyph) > 3 * xHeight / 2) return Settle(glyph, RaiseFirstCode);
  // Raised but not settled: the tests below and the later rules still run and may lower it again.
  if (Height(glyph) > 5 * at.step / 3 + at.peaks.high) RaiseFirstCode(glyph);
  // What remains is the rise of a small letter's mark, 5 to 12 for an x-height of 20. Other rises
  // are left to the later rules.
  if (Rise(at) >= 2 * xHeight / 3 || Rise(at) < xHeight / 4) return false;
  const bool isCapitalWithLowCaron = PageIs(LanguageId::kLithuanian) && IsOneOf(code, u"Šš") && Rise(at) > 2 * at.step;
  // The caron case ends the search with the code as it stands.
  return isCapitalWithLowCaron || Settle(glyph, LowerFirstCode);
}

bool SettleHooked(const MeasuredChar& at) {
  if (!HasHookBelow(Code(at.glyph)) || Drop(at) <= at.step) return false;
  // With an x-height of 20 and a step of 4, a hooked capital rises by more than 10 and is more
  // than 32 high.
  if (Rise(at) > Height(at.x) / 2 && Height(at.glyph) > Height(at.x) + 3 * at.step) {
    return Settle(at.glyph, RaiseFirstCode);
  }
  return OffTop(at) < at.step && Settle(at.glyph, LowerFirstCode);
}

bool SettleLatinTwinInXBand(const MeasuredChar& at) {
  if (IsSmallSlashedO(at.glyph, at.x)) return Settle(at.glyph, u'ø');
  // A P goes on to SettleTwin, where SettleHangingP weighs its foot and its height.
  return !IsCyrillicPage() && IsCaseAmbiguous(Code(at.glyph)) && Code(at.glyph) != u'P' &&
         OffTop(at) < Height(at.x) / 5 && OffBaseline(at) < Height(at.x) / 3 && Settle(at.glyph, LowerCase);
}

// A small у hangs below the baseline, so one that stands on it and rises a step is the capital.
// The tolerance never falls under 2, which a step of 5 would otherwise cut to 1.
bool SettleStandingCyrillicU(const MeasuredChar& at) {
  return IsCyrillicPage() && Code(at.glyph) == cyrillic::kSmallU && Rise(at) >= at.step &&
         OffBaseline(at) <= std::max(at.step / 3, 2) && Settle(at.glyph, cyrillic::kCapitalU);
}

bool SettleTwinOfXHeight(const MeasuredChar& at, int tolerance) {
  const int excess = Height(at.glyph) - Height(at.x);
  // Two ways lead on: level with the reference within the tolerance, or less than a fifth of a
  // step taller, wherever it stands. With a step of 10, a glyph 1 taller passes anyway, but one 8
  // taller must be level.
  if (!(IsLevelWith(at.glyph, at.x, tolerance) && excess <= tolerance) && excess >= at.step / 5) return false;
  if (JoinYeru(at.line, at.index, cyrillic::kSmallYeru, at.step)) return true;
  // Letters that hang when small are left to the hanging rules that SettleTwin tries next.
  return !HangsWhenSmall(Code(at.glyph)) && Settle(at.glyph, LowerCase);
}

bool HangsFromXHeight(const MeasuredChar& at) { return OffTop(at) <= Slack(at) && OffBaseline(at) >= Slack(at); }

bool SettleHangingP(const MeasuredChar& at) {
  // The second way takes a p whose foot drops too little for Slack, provided that it starts at the
  // x-height and is taller than the low peak.
  return IsPOrStemmedU(Code(at.glyph)) &&
         (HangsFromXHeight(at) || (OffTop(at) <= at.step / 2 && Height(at.glyph) > at.peaks.low)) &&
         Settle(at.glyph, LowerCase);
}

bool SettleHangingV(const MeasuredChar& at) {
  // Neither case of v reaches below the baseline, so a hanging one is read as y, with kDoubtful.
  return IsOneOf(at.glyph, u"Vv") && HangsFromXHeight(at) && Settle(at.glyph, u'y', kDoubtful);
}

bool SettleTallThree(const MeasuredChar& at) {
  return IsCyrillicPage() && Code(at.glyph) == u'3' && HasCapitalHeight(at) && Settle(at.glyph, cyrillic::kCapitalZe);
}

// A digit at either end of the line does not count.
template <class Test>
bool IsBesideInnerDigit(const Place& at, Test test) {
  // In a line of five characters the previous one counts from index 2 on and the next one up to
  // index 2, so only the middle character can use both.
  return (at.index >= 2 && IsDigit(at.previous) && test(at.previous)) ||
         (at.index + 2 < at.line.charCount && IsDigit(at.next) && test(at.next));
}

bool HasDigitOnSide(const Place& at, int direction) {
  const ResultChar& other = NearNeighbour(at, direction);
  return IsDigit(other) && other.confidence >= kDoubtful;
}

// A digit is narrower than the letter.
bool SettleZero(const MeasuredChar& at) {
  ResultChar& glyph = at.glyph;
  if (Code(glyph) != u'0') return false;
  // True without a change keeps the digit and stops the rules behind it: at a width of 20, a 0 of
  // height 30 or more stays.
  if (Height(glyph) >= 3 * Width(glyph) / 2) return true;
  if (HasCapitalHeight(at)) {
    return HasDigitOnSide(at, kBackwards) || HasDigitOnSide(at, kForwards) || Settle(glyph, CapitalOOfPage());
  }
  if (Height(glyph) <= at.peaks.low + at.step) return Settle(glyph, LowerCase);
  // Between the low peak and capital height a surer inner digit keeps the 0. Otherwise the page
  // decides: small о in Cyrillic, capital O elsewhere.
  return IsBesideInnerDigit(at, [](const ResultChar& digit) { return digit.confidence > kDoubtful; }) ||
         Settle(glyph, IsCyrillicPage() ? cyrillic::kSmallO : u'O');
}

bool SettleZeInNumber(const MeasuredChar& at) {
  const auto isAlike = [&](const ResultChar& digit) {
    // A digit of another size, such as a raised figure, does not make the З part of a number.
    return digit.confidence >= kDoubtful && HeightDifference(at.glyph, digit) <= at.step;
  };
  return Code(at.glyph) == cyrillic::kCapitalZe && IsBesideInnerDigit(at, isAlike) && Settle(at.glyph, u'3');
}

bool CouldBeSmallLanguageLetter(const MeasuredChar& at) {
  const char16_t code = Code(at.glyph);
  const int height = Height(at.glyph);
  const int xHeight = Height(at.x);
  if (OffBaseline(at) <= Slack(at) && height < 2 * xHeight) return true;
  if (HasCedillaOrOgonekTwin(code)) {
    return OffTop(at) <= at.peaks.low / 3 && (height <= 2 * xHeight || Drop(at) >= Slack(at));
  }
  const bool startsAtXHeight = OffTop(at) <= Slack(at);
  // Small forms of these start at the x-height and show their tail: with an x-height of 20, under
  // 40 high and at least a step below the baseline.
  if (IsOneOf(code, kTailedCapitals)) return startsAtXHeight && height < 2 * xHeight && Drop(at) >= at.step;
  const bool isMarkedI = code == cyrillic::kCapitalYi || code == cyrillic::kCapitalShortI;
  return ((isMarkedI || code == cyrillic::kCapitalDe) && startsAtXHeight && height >= xHeight) ||
         (isMarkedI && height <= 3 * xHeight / 2);
}

bool IsCyrillicCapital(const MeasuredChar& at) {
  const int height = Height(at.glyph);
  // The mark lifts a small й well above the x-height too, so its rise proves nothing; 30 is the
  // limit for an x-height of 20.
  if (Code(at.glyph) == cyrillic::kCapitalShortI) return height >= 3 * Height(at.x) / 2;
  // The second way serves a capital that rises less than a step: it must stand on the baseline and
  // reach four fifths of the tall letter.
  return Rise(at) >= at.step || (Rise(at) >= 0 && OffBaseline(at) <= at.step / 3 && height >= 4 * Height(at.tall) / 5 &&
                                 !IsOneOf(at.glyph, kNeverLevelWithXHeight));
}

// The capitals among these often carry their mark so low that they are hardly taller than a plain one.
bool HasCompactCapital(char16_t code) {
  if (PageIs(LanguageId::kGerman, LanguageId::kTurkish)) return IsOneOf(code, u"ÜÖÇ");
  return PageIs(LanguageId::kLatvian, LanguageId::kLithuanian) && IsOneOf(code, u"Šš");
}

bool SettleLanguageLetter(const MeasuredChar& at) {
  if (!IsLanguageLetter(Code(at.glyph)) || !CouldBeSmallLanguageLetter(at)) return false;
  const int height = Height(at.glyph);
  // For an x-height of 20 the last limit is 30 for a compact capital and 50 for the others. A
  // capital counts as settled with its code unchanged.
  const bool isCapital = (IsCyrillicPage() && IsCyrillicCapital(at)) || height > at.peaks.highest + at.step ||
                         height > (HasCompactCapital(Code(at.glyph)) ? 3 : 5) * Height(at.x) / 2;
  return isCapital || Settle(at.glyph, LowerCase);
}

// The first rule that returns true stops the rest. SettleTwinOfXHeight comes first, so a 0 as low
// as the x-height is tried as a letter before SettleZero can keep it as a digit.
bool SettleTwin(const MeasuredChar& at, int tolerance) {
  return IsCaseAmbiguous(Code(at.glyph)) &&
         (SettleTwinOfXHeight(at, tolerance) || SettleHangingP(at) || SettleTallThree(at) || SettleZero(at) ||
          SettleHangingV(at) || SettleZeInNumber(at) || SettleLanguageLetter(at));
}

}  // namespace

bool SettleHangingY(const MeasuredChar& at) {
  return Code(at.glyph) == u'Y' && Drop(at) >= at.step && OffTop(at) <= at.step && Settle(at.glyph, u'y');
}

// A small ф passes the x-height letters at both ends, while the capital stands on the baseline, so
// both a rise and a drop are required.
bool SettleHangingEf(const MeasuredChar& at) {
  return IsCyrillicPage() && Code(at.glyph) == cyrillic::kCapitalEf && Drop(at) >= at.step - 1 && Rise(at) >= at.step &&
         Settle(at.glyph, cyrillic::kSmallEf);
}

// Reads at.x without testing for it, so the caller must have found an x-height reference.
void MeasureAgainstXHeight(const MeasuredChar& at) {
  // Comes first because the rules below read the code that it may change.
  ReadSignAsLetter(at);
  if (IsSmallShortUByXHeight(at.glyph, at.x, at.step)) return Recode(at.glyph, cyrillic::kSmallShortU);
  const bool settled = SettleAccented(at) || SettleHooked(at) || SettleLatinTwinInXBand(at) || SettleHangingY(at) ||
                       SettleHangingEf(at) || SettleStandingCyrillicU(at) || SettleTwin(at, at.step);
  if (!settled) CorrectMisplacedShape(at);
}

// The tolerance is a third of the one above, 4 instead of 12 for a step of 12, and signs, accents
// and hooks get no rule of their own.
void MeasureAgainstXHeightCjk(const MeasuredChar& at) {
  if (!SettleLatinTwinInXBand(at) && !SettleHangingY(at) && !SettleTwin(at, at.step / 3)) CorrectMisplacedShape(at);
}

}  // namespace qavlexo::correction
