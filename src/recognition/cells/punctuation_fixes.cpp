#include "recognition/cells/punctuation_fixes.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/language.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/readings.h"

namespace qavlexo {
namespace {

bool IsNearer(int row, int target, int other) { return std::abs(row - target) < std::abs(row - other); }

// The three ways to settle a sign. Each answers true, so that a rule can end with it.
bool Confirm(CharCell& sign) {
  sign.confidence = kSureConfidence;
  return true;
}

bool Rename(CharCell& sign, char16_t code) {
  SetFirstCode(sign, code, kSureConfidence);
  return true;
}

bool Settle(CharCell& sign, char16_t code) {
  SetReading(sign, code, kSureConfidence);
  return true;
}

bool IsFlat(const CharCell& sign) { return 3 * Height(sign) < 2 * Width(sign); }

// German quotations open on the baseline.
bool MayBeLowQuote(const CharCell& sign) { return g_languageId == LanguageId::kGerman && Reads(sign, u'"'); }

bool IsAlphabeticPage() { return IsLatin(g_languageId) || IsCyrillic(g_languageId); }

bool PlaceQuote(CharCell& sign, const LineBand& band) {
  if (IsNearer(sign.top, band.top, band.middle)) return Confirm(sign);
  if (MayBeLowQuote(sign) && IsNearer(sign.bottom, band.bottom, band.middle)) return Confirm(sign);
  const bool isLow = sign.top > band.middle;
  if (isLow && IsOneOf(sign.codes[1], u",.")) return Settle(sign, sign.codes[1]);
  if (IsAtMidHeight(sign, band)) {
    if (IsAlphabeticPage() && Reads(sign, u'"')) {
      SetReadingPair(sign, u'«', u'»', kSureConfidence);
      return true;
    }
    if (IsFlat(sign)) return Rename(sign, u'-');
  }
  if (isLow) return Rename(sign, u'.');
  if (CentreY(sign) > band.middle) SetFirstCode(sign, u'.', sign.confidence / 4);
  return false;
}

bool PlaceCommaOrPeriod(CharCell& sign, const LineBand& band) {
  if (!IsNearer(CentreY(sign), band.middle, band.bottom)) return Confirm(sign);
  if (IsAtMidHeight(sign, band) && IsFlat(sign)) return Rename(sign, u'-');
  const bool leansToBaseline = !IsNearer(CentreY(sign), band.top, band.middle) && sign.bottom > band.middle &&
                               2 * std::abs(sign.bottom - band.bottom) / 3 < std::abs(sign.top - band.top);
  return !leansToBaseline && Settle(sign, u'\'');
}

bool PlaceHyphen(CharCell& sign, const LineBand& band) {
  const bool isBar = (IsLatin(g_languageId) && IsFlat(sign)) || 2 * Height(sign) < Width(sign);
  if (isBar && IsAtMidHeight(sign, band)) return Confirm(sign);
  if (sign.top > band.middle) return Settle(sign, u'.');
  if (sign.bottom < band.middle) return Settle(sign, u'\'');
  sign.confidence /= 4;
  return false;
}

bool PlaceGuillemet(CharCell& sign, const LineBand& band) {
  if (IsAtMidHeight(sign, band)) return true;
  if (IsNearer(CentreY(sign), band.top, band.middle)) return Settle(sign, u'\'');
  return IsNearer(CentreY(sign), band.bottom, band.middle) && Settle(sign, u'.');
}

bool IsNarrow(const CharCell& sign) { return Width(sign) < 5 * Height(sign) / 4; }

bool ReachesBaselineOf(const CharCell& glyph, const CharCell& sign) { return sign.bottom > glyph.bottom - 4; }

bool IsAtFootOf(const CharCell& glyph, const CharCell& sign) {
  return IsNearer(CentreY(sign), glyph.bottom, CentreY(glyph));
}

bool IsLowBesideSmallLetter(const CharCell& glyph, const CharCell& sign, int midHeight) {
  return IsXHeightGlyph(glyph.codes[0]) && (IsFair(glyph) || Height(glyph) < midHeight) && sign.top > CentreY(glyph);
}

bool IsLowBesideCapital(const CharCell& glyph, const CharCell& sign) {
  return IsCapHeightGlyph(glyph.codes[0]) && IsFair(glyph) && IsAtFootOf(glyph, sign);
}

bool IsLowBesideLetter(const CharCell& glyph, const CharCell& sign, int midHeight) {
  return IsLowBesideSmallLetter(glyph, sign, midHeight) || IsLowBesideCapital(glyph, sign);
}

bool PlaceQuoteBeside(const CharCell& glyph, CharCell& sign, int midHeight) {
  if (sign.bottom < CentreY(glyph) || (MayBeLowQuote(sign) && IsAtFootOf(glyph, sign))) return Confirm(sign);
  if (!IsNarrow(sign) || !IsLowBesideLetter(glyph, sign, midHeight)) return false;
  SetReadingPair(sign, u'.', u',', kSureConfidence);
  return true;
}

// Letters whose foot may reach below the baseline, beside which a sign's depth tells nothing.
constexpr std::u16string_view kFeetBelowBaseline = u"()$@QJjf\u0434\u0446\u0449";  // д ц щ

// A comma is half again as tall as wide when blur or wear has shortened its tail. Struck heavy, its tail merges with
// its head into a blot that is taller than wide by only a quarter; beside a small letter, whose foot is the baseline,
// that is shape enough. The foot of a capital or of a narrow stem, with its serifs, is too uncertain for it.
bool IsShapedLikeComma(const CharCell& glyph, const CharCell& sign) {
  const uint16_t attributes = LookupCharAttr(glyph.codes[0]);
  const bool besideSmallLetter = (attributes & kAttrSmall) && !(attributes & kAttrNarrowStem);
  return 2 * Height(sign) >= 3 * Width(sign) || (besideSmallLetter && 4 * Height(sign) >= 5 * Width(sign));
}

// A full stop sits on the baseline. A sign that the symbol classifier took for one, but that is shaped like a comma,
// stands on the foot of the letter before it and hangs below it by a third of its height, is a comma, as worn office
// scans and heavy typescripts have many. A speck wholly below the foot is left alone, and so is the sign after a
// figure, whose foot old-style faces set below the baseline.
bool HangsBelowFootAsComma(const CharCell& glyph, const CharCell& sign) {
  const char16_t letter = glyph.codes[0];
  const int drop = sign.bottom - glyph.bottom;
  return !IsAsciiDigit(letter) && !IsDescenderGlyph(letter) && !IsOneOf(letter, kFeetBelowBaseline) &&
         IsShapedLikeComma(glyph, sign) && sign.top < glyph.bottom && 3 * drop >= Height(sign);
}

bool IsCommaReadAsPeriod(const CharCell& glyph, const CharCell& sign) {
  return Reads(sign, u'.') && HangsBelowFootAsComma(glyph, sign);
}

// The letter classifier takes a blotted comma, when not for a full stop, for a small letter such as e that it is not
// even fairly sure of. A small letter stands on the baseline with its top as high as the small letters beside it;
// this one starts below their middle, is shorter than the letter before it and hangs below its foot. Beside a tall
// letter the middle of the small letters is that of the line's x-height, not of the letter: a small letter struck low
// on a wandering baseline starts below the middle of a d or an l, and is no comma. A heavy comma's tail may reach as
// far below the baseline as the x-height, so its height tells no more.
bool IsCommaReadAsWeakLetter(const CharCell& glyph, const CharCell& sign, int xHeight) {
  const int smallHeight = xHeight > 0 ? std::min(Height(glyph), xHeight) : Height(glyph);
  return sign.codes[0] != 0 && !IsFair(sign) && !IsPunctOrSymbol(sign.codes[0]) &&
         sign.top > glyph.bottom - (smallHeight + 1) / 2 && Height(sign) < Height(glyph) &&
         HangsBelowFootAsComma(glyph, sign);
}

// Of a letter whose foot is the baseline: no tail, cedilla or ogonek below it. Accented letters are among them, which
// the rules by the letter beside a sign do not place it by.
bool StandsOnBaseline(char16_t letter) {
  const uint16_t attributes = LookupCharAttr(letter);
  return (attributes & (kAttrLatin | kAttrCyrillic)) && !(attributes & (kAttrSignBelow | kAttrDescenderTail));
}

bool ConfirmCommaOrPeriod(const CharCell& glyph, CharCell& sign) {
  return IsCommaReadAsPeriod(glyph, sign) ? Rename(sign, u',') : Confirm(sign);
}

bool PlaceCommaOrPeriodBeside(const CharCell& glyph, CharCell& sign, int midHeight) {
  if (IsLowBesideSmallLetter(glyph, sign, midHeight) && (IsNarrow(sign) || ReachesBaselineOf(glyph, sign))) {
    return ConfirmCommaOrPeriod(glyph, sign);
  }
  if (IsLowBesideCapital(glyph, sign) && IsNarrow(sign)) return ConfirmCommaOrPeriod(glyph, sign);
  const LineBand rowsOfGlyph = {glyph.top, glyph.bottom, CentreY(glyph)};
  if (IsAtMidHeight(sign, rowsOfGlyph) && 7 * Height(sign) < 5 * Width(sign)) return Rename(sign, u'-');
  return sign.bottom < CentreY(glyph) && Settle(sign, u'\'');
}

bool PlaceHyphenBeside(const CharCell& glyph, CharCell& sign, int midHeight) {
  return ReachesBaselineOf(glyph, sign) && IsLowBesideLetter(glyph, sign, midHeight) && Rename(sign, u'.');
}

}  // namespace

bool FixCommaByFoot(const CharCell& glyph, CharCell& sign) {
  if (!IsFair(glyph) || !StandsOnBaseline(glyph.codes[0]) || !IsCommaReadAsPeriod(glyph, sign)) return false;
  return Rename(sign, u',');
}

bool FixBlotByFoot(const CharCell& glyph, CharCell& sign, int xHeight) {
  if (FixCommaByFoot(glyph, sign)) return true;
  if (!IsFair(glyph) || !StandsOnBaseline(glyph.codes[0]) || !IsCommaReadAsWeakLetter(glyph, sign, xHeight)) {
    return false;
  }
  return Settle(sign, u',');
}

bool IsAtMidHeight(const BoxRect& box, const LineBand& band) {
  return IsNearer(CentreY(box), band.middle, band.top) && IsNearer(CentreY(box), band.middle, band.bottom);
}

bool FixPunctByPosition(CharCell& sign, const LineBand& band) {
  if (ReadsOneOf(sign, u"\"'")) return PlaceQuote(sign, band);
  if (ReadsOneOf(sign, u",.")) return PlaceCommaOrPeriod(sign, band);
  if (Reads(sign, u'-')) return PlaceHyphen(sign, band);
  if (ReadsOneOf(sign, u":;")) return IsNearer(CentreY(sign), band.bottom, band.middle) && Confirm(sign);
  return ReadsOneOf(sign, u"«»") && PlaceGuillemet(sign, band);
}

bool FixPunctByNeighbour(const CharCell& glyph, CharCell& sign, int midHeight) {
  if (IsPunctOrSymbol(glyph.codes[0])) return false;
  if (ReadsOneOf(sign, u"\"'")) return PlaceQuoteBeside(glyph, sign, midHeight);
  if (ReadsOneOf(sign, u",.")) return PlaceCommaOrPeriodBeside(glyph, sign, midHeight);
  return Reads(sign, u'-') && PlaceHyphenBeside(glyph, sign, midHeight);
}

}  // namespace qavlexo
