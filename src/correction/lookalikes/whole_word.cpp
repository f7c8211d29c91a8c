/*
 * Settles a stroke or an O that stands alone by its neighbours, and the case of letters in longer
 * words by their size. For the latter, one letter of the word that is read with confidence becomes
 * the reference, and the boxes of the others are compared with it. A capital as reference can only
 * raise letters, while a round small letter can raise a tall initial, lower the rest and join a w
 * read as two v's. A word without a reference is left as it is.
 */
#include "correction/lookalikes/context.h"
#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

bool FollowsNumberSign(const Place& at) {
  return EndsNumberSign(at.line, SkipOver(at.line, at.index, kBackwards, IsSpaceOrPunctuation));
}

bool IsNextToNumber(const Place& at, int direction) {
  return IsDigit(CodeAt(at.line, SkipOver(at.line, at.index, direction, IsSpaceOrPunctuation)));
}

// The space or mark must touch the glyph with the CJK character right behind it; one such side is
// enough.
bool IsSetOffFromCjk(const Place& at) {
  return (IsSpaceOrPunctuation(Code(at.next)) && IsCjkCharacter(Code(Neighbour(at, 2)))) ||
         (IsSpaceOrPunctuation(Code(at.previous)) && IsCjkCharacter(Code(Neighbour(at, -2))));
}

// Returns a copy, so the reference keeps its box and code while the loop recodes and joins the
// characters of the line.
template <class Test>
ResultChar FindReference(const ResultLine& line, const Word& word, Test test) {
  const auto chars = CharsOf(line, word);
  const auto found = std::ranges::find_if(chars, test);
  return found == chars.end() ? kNoChar : *found;
}

void AlignCharWithCapital(const Place& at, const ResultChar& capital) {
  ResultChar& glyph = at.glyph;
  const int fifth = Height(capital) / 5;
  if (BottomOffset(glyph, capital) >= fifth) return;
  if (IsSameShapeCapital(Code(glyph)) && glyph.top <= capital.top) return RaiseFirstCode(glyph);

  const bool reachesUp = IsCjkPage() ? TopOffset(glyph, capital) < fifth : glyph.top < capital.top - fifth;
  if (!reachesUp || HeightDifference(glyph, capital) >= fifth) return;
  if (!IsSameShapeCapital(Code(glyph))) RaiseIfTwin(glyph);
  if (!IsUpperLetter(Code(at.previous)) || !IsUpperLetter(Code(at.next))) return;
  Replace(glyph, u"i", CapitalIOfPage());
  // Without a tall letter among the alternatives the index is 0, and the r changes places with
  // itself.
  if (IsCjkPage() && Code(glyph) == u'r') SwapWithAlternative(glyph, IsTallLetter);
}

// At an x-height of 30 both pieces must be narrower than 20 and differ in height by less than 6.
bool IsWInTwoPieces(const Place& at, int xHeight) {
  return Code(at.glyph) == u'v' && Code(at.next) == u'v' && Width(at.glyph) < 2 * xHeight / 3 &&
         Width(at.next) < 2 * xHeight / 3 && HeightDifference(at.glyph, at.next) < xHeight / 5;
}

// Above an x 40 high, the initial must rise by more than 5 on a German page and by more than 8 on
// others.
bool IsTallInitial(const ResultChar& glyph, const ResultChar& x) {
  const int rise = Height(x) / (PageIs(LanguageId::kGerman) ? 8 : 5);
  return IsSameShapeCapital(Code(glyph)) && Height(glyph) >= Height(x) && glyph.top < x.top - rise;
}

bool StaysInXBand(const Place& at, const ResultChar& x, int allowedRise) {
  return at.glyph.bottom <= x.bottom + Height(x) / 10 && at.glyph.top >= x.top - allowedRise &&
         HeightDifference(at.glyph, x) < Height(x) / 5 &&
         !(IsTallLetter(Code(at.previous)) && IsTallLetter(Code(at.next)));
}

// Three capitals are enough in a word of five, as are two capitals and a digit, but two capitals
// and two digits are not.
bool LooksCapitalised(const Word& word) {
  return word.capitalCount > word.digitCount && word.capitalCount + word.digitCount > (Length(word) - 1) / 2;
}

bool IsSmallLatinLetter(const Place& at, const Word& word, const ResultChar& x) {
  const ResultChar& glyph = at.glyph;
  const int fifth = Height(x) / 5;
  const int tenth = Height(x) / 10;
  if (IsOneOf(glyph, u"PY")) {
    // A foot well below the line marks a small p or y even in a word that looks capitalised, so
    // this comes before the count of capitals.
    if (glyph.bottom > x.bottom + fifth && glyph.top >= x.top - tenth) return true;
    if (glyph.top <= x.top + fifth && BottomOffset(glyph, x) < fifth) return false;
  }
  return StaysInXBand(at, x, tenth) && !LooksCapitalised(word);
}

void AlignCharWithXHeight(const Place& at, const Word& word, const ResultChar& x) {
  if (at.index == word.first && IsTallInitial(at.glyph, x)) {
    RaiseFirstCode(at.glyph);
  } else if (IsCyrillicPage()) {
    // With no rise allowed, a letter even slightly taller than the x at its top keeps its case.
    if (StaysInXBand(at, x, 0)) LowerIfTwin(at.glyph);
  } else if (IsSmallLatinLetter(at, word, x)) {
    LowerFirstCode(at.glyph);
  }
}

}  // namespace

// English has the word I and no word l; the same goes for the English within CJK text.
bool SettleLoneStroke(const Place& at) {
  if (!IsStroke(at.glyph) || !(IsEnglishPage() || IsCjkPage())) return false;
  if (FollowsNumberSign(at)) return Settle(at.glyph, u'1', ForcedConfidence(at.glyph));
  if (IsNextToNumber(at, kBackwards) || IsNextToNumber(at, kForwards)) return Settle(at.glyph, u'1');
  if (at.line.charCount > 1) Recode(at.glyph, u'I');
  // Must follow the line above, which would turn the 1 of a list number such as "1)" back into an
  // I.
  if (at.index == 0 && IsOneOf(at.next, u")-.]")) Recode(at.glyph, u'1', ForcedConfidence(at.glyph));
  if (IsCjkPage() && IsSetOffFromCjk(at)) Recode(at.glyph, u'1');
  return false;
}

void ReadLoneOBesideCjkAsZero(const Place& at) {
  if (IsCjkPage() && IsSetOffFromCjk(at)) Replace(at.glyph, u"Oo", u'0');
}

void AlignWithCapital(ResultLine& line, const Word& word) {
  const ResultChar capital = FindReference(line, word, [](const ResultChar& glyph) {
    // A letter whose two cases share one shape cannot be the reference, since its own case is in
    // doubt.
    return IsUpperLetter(Code(glyph)) && glyph.confidence > kDoubtful && !IsCaseAmbiguous(Code(glyph));
  });
  if (!Exists(capital)) return;
  for (int i = word.first; i <= word.last; ++i) {
    if (!IsShortU(line.chars[i])) AlignCharWithCapital(PlaceOf(line, i), capital);
  }
}

void AlignWithXHeight(ResultLine& line, Word& word) {
  const ResultChar x = FindReference(line, word, [](const ResultChar& glyph) {
    return IsRoundXHeightLetter(Code(glyph)) && glyph.confidence > kSure;
  });
  if (!Exists(x)) return;
  for (int i = word.first; i <= word.last; ++i) {
    const Place at = PlaceOf(line, i);
    if (IsShortU(at.glyph)) continue;
    if (IsWInTwoPieces(at, Height(x))) {
      Recode(at.glyph, u'w', kVerySure);
      // Joining moves the word's end back by one, so the loop has to read word.last afresh on each
      // pass.
      JoinInWord(line, word, i);
    }
    AlignCharWithXHeight(at, word, x);
  }
}

}  // namespace qavlexo::correction
