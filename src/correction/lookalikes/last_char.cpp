/*
 * Corrects the last character of a word by the class, height and position of the one before it.
 * CorrectLastChar applies the Latin rules on all but Cyrillic pages, then the ring rule for words
 * of two on every page, then the Cyrillic rules, so each step sees the code the earlier ones left.
 * A final bracket that may be a t is read last.
 */
#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

// A smaller divisor is more lenient: for a glyph 30 high, 5 allows an offset of 6 and 3 allows 10.
bool IsTopLevelWithPrevious(const Place& at, int divisor) {
  return TopOffset(at.glyph, at.previous) <= Height(at.glyph) / divisor;
}

// The Spanish El and Al, and the French and Italian Il.
bool EndsArticle(const Place& at, const Word& word) {
  // Neither the length nor the glyph itself is looked at here, so whatever follows an E or an A on
  // a Spanish page counts as an ending.
  if (IsSpanishPage()) return IsOneOf(at.previous, u"EA");
  return PageIs(LanguageId::kFrench, LanguageId::kItalian) && Length(word) == 2 && Code(at.previous) == u'I' &&
         Code(at.glyph) == u'l';
}

void CorrectAfterCapital(const Place& at, const Word& word) {
  ResultChar& glyph = at.glyph;
  const bool endsArticle = EndsArticle(at, word);
  if (!endsArticle) Replace(glyph, u"1l", u'I');
  // Every other character is a capital, and the box is as large as theirs, so the i is one too.
  if (Length(word) > 2 && word.capitalCount == Length(word) - 1 && BoxMatches(glyph, at.previous)) {
    Replace(glyph, u"i", u'I');
  }
  if (!IsTopLevelWithPrevious(at, 5)) return;
  RaiseIfTwin(glyph);
  // With a second figure the word is more likely a code: "HELL0" becomes "HELLO", while "2B0"
  // keeps its 0.
  if (word.digitCount <= 1) Replace(glyph, u"0", u'O');
  if (Length(word) > 2 && !endsArticle && BoxMatches(at.previous, glyph)) Replace(glyph, u"i", u'I');
}

void CorrectAfterSmallLetterCjk(const Place& at) {
  ResultChar& glyph = at.glyph;
  const ResultChar& previous = at.previous;
  if (glyph.confidence <= kSure) Replace(glyph, u"q", u'g');
  // The tests below measure against the letter before, which must be tall and surely read to serve
  // as a rule.
  if (!IsTallLetter(Code(previous)) || previous.confidence <= kDoubtful) return;
  // A small y starts lower than a tall letter: for a glyph 24 high, its top must be at least 6
  // below.
  if (glyph.top >= previous.top + Height(glyph) / 4) Replace(glyph, u"Y", u'y');
  // A pair of l is left alone, as is an l taller than its neighbour. The swap needs an i among the
  // glyph's own readings.
  if (Code(glyph) == u'l' && Code(previous) != u'l' && Height(previous) >= Height(glyph) &&
      BottomOffset(glyph, previous) <= Height(glyph) / 5) {
    SwapWithAlternative(glyph, [](char16_t code) { return code == u'i'; });
  }
}

void CorrectAfterSmallLetter(const Place& at) {
  ReadOneAsLetter(at.glyph);
  Replace(at.glyph, u"L", u'l');
  // The letter before gives the height of small letters, so a glyph that fills the same box is
  // small.
  if (IsRoundXHeightLetter(Code(at.previous)) && at.previous.confidence > kDoubtful &&
      BoxMatches(at.glyph, at.previous)) {
    LowerIfTwin(at.glyph);
  }
  if (IsCjkPage()) CorrectAfterSmallLetterCjk(at);
}

void CorrectAfterDigit(const Place& at) {
  Replace(at.glyph, u"lI\u0406", u'1');  // and І
  // A J resembles a 1 less than a plain stroke does, so it gives way only when doubtful.
  if (at.glyph.confidence < kDoubtful) Replace(at.glyph, u"J", u'1');
  // A ring smaller than the figure before it stays a letter here, though CorrectRingInWordOfTwo
  // later turns a capital O after a figure into 0 whatever its size.
  if (BoxMatches(at.previous, at.glyph)) Replace(at.glyph, u"oO", u'0');
}

void CorrectLatinEnding(const Place& at, const Word& word) {
  const char16_t previous = Code(at.previous);
  if (IsUpperLetter(previous)) {
    CorrectAfterCapital(at, word);
  } else if (IsDigit(previous)) {
    CorrectAfterDigit(at);
  } else if (!IsPunctuation(previous)) {
    CorrectAfterSmallLetter(at);
  }
}

// The point of "10.5" parts its 1 and 0 from the rest as a word of two. A stroke and a ring that a decimal point and a
// figure as tall as the ring follow are the whole part of that number: the ring stays a 0, and the line's rules then
// read the stroke as the 1 beside it.
bool IsWholePartOfNumber(const Place& at) {
  const ResultChar& fraction = Neighbour(at, 2);
  return IsOneOf(at.previous, u"1lI") && IsOneOf(at.next, u".,") && IsDigit(fraction) && BoxMatches(at.glyph, fraction);
}

void CorrectRingInWordOfTwo(const Place& at) {
  if (IsDigit(at.previous) || IsPunctuation(Code(at.previous))) {
    // The Latin and the Cyrillic capital look the same but have different codes, so both are
    // listed.
    Replace(at.glyph, u"O\u041E", u'0');  // and О
  } else if (!IsWholePartOfNumber(at)) {
    Replace(at.glyph, u"0", CapitalOOfPage());
  }
}

bool IsNineEndingCapitals(const Place& at, const Word& word) {
  const int height = Height(at.glyph);
  // With one figure in the word, at least three capitals are needed. A g hangs below the line
  // where a 9 stands on it: at a height of 30, its foot must be more than 10 lower than the
  // previous one and its top more than 6 lower.
  return Code(at.glyph) == u'9' && word.digitCount < 2 && word.capitalCount > 2 * word.digitCount &&
         at.glyph.bottom > at.previous.bottom + height / 3 && at.glyph.top > at.previous.top + height / 5;
}

void CorrectCyrillicEnding(const Place& at, const Word& word) {
  ResultChar& glyph = at.glyph;
  const char16_t code = Code(glyph);
  const char16_t previous = Code(at.previous);
  if (IsUpperLetter(previous)) {
    if (IsTopLevelWithPrevious(at, 5)) {
      // Reached only when the top is more than a fifth off. The mark above these two letters lifts
      // the small form's top nearer to a capital's, so an offset of up to a third still means
      // small.
      RaiseIfTwin(glyph);
    } else if ((code == cyrillic::kCapitalShortI || code == cyrillic::kCapitalYi) && IsTopLevelWithPrevious(at, 3)) {
      LowerFirstCode(glyph);
    }
  } else if (!IsDigit(previous)) {
    // A small ze is shaped like a 3, so a stroke after it, or after punctuation, may be a 1 and is
    // not made a small letter.
    const bool couldBeNumber =
        IsPunctuation(previous) || previous == cyrillic::kCapitalDottedI || previous == cyrillic::kSmallZe;
    if (code == cyrillic::kCapitalDottedI && !couldBeNumber) Recode(glyph, cyrillic::kSmallDottedI);
    if (code == cyrillic::kCapitalEf) Recode(glyph, cyrillic::kSmallEf);
  } else if (HeightDifference(glyph, at.previous) < Height(at.previous) / 5) {
    if (code == cyrillic::kCapitalDottedI) Recode(glyph, u'1');
    if (code == cyrillic::kCapitalO || code == cyrillic::kSmallO) Recode(glyph, u'0');
  }
  if (IsNineEndingCapitals(at, word)) {
    Recode(glyph, u'g');
    // The 9 stays on as the second reading.
    glyph.codes[1] = u'9';
    RaiseConfidence(glyph);
  }
}

}  // namespace

void CorrectLastChar(const Place& at, const Word& word) {
  if (!IsCyrillicPage()) CorrectLatinEnding(at, word);
  if (Length(word) == 2) CorrectRingInWordOfTwo(at);
  if (IsCyrillicPage()) CorrectCyrillicEnding(at, word);
  // The bracket remains the second reading. On CJK pages even a sure one is changed.
  if (Code(at.glyph) == u'[' && (at.glyph.confidence < kSure || IsCjkPage())) SetCandidates(at.glyph, {u't', u'['});
}

}  // namespace qavlexo::correction
