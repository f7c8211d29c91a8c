/*
 * Corrects the first character of a word by the class, height and position of the character after
 * it. CorrectFirstChar runs the rules for a capital, a figure or a small letter next to it, then
 * those for the word's length, and last those that hold outside Cyrillic, French and Italian
 * pages. Each rule reads the code that the one before it left, so their order matters. A helper
 * that returns true has settled the character and ends the work.
 */
#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

// The tolerance scales with the print: a glyph 30 high allows 6, and one under 5 high allows none.
int Fifth(const Place& at) { return Height(at.glyph) / 5; }
bool IsLevelWithNext(const Place& at) { return BoxMatches(at.next, at.glyph); }

void ConfirmReading(ResultChar& glyph, char16_t code) {
  Recode(glyph, code);
  if (!IsCjkPage()) RaiseConfidence(glyph);
}

// A second figure marks a number or a code, so its 0 stays; "0pen" has one figure among four
// characters and gets its O.
void ReadLeadingZeroAsO(ResultChar& glyph, const Word& word) {
  if (word.digitCount < 2 && Length(word) > 2) Replace(glyph, u"0", CapitalOOfPage());
}

void CorrectBeforeCapital(const Place& at) {
  Replace(at.glyph, u"1l", CapitalIOfPage());
  if (TopOffset(at.glyph, at.next) <= Fifth(at)) RaiseIfTwin(at.glyph);
}

void CorrectBeforeDigit(const Place& at, const Word& word) {
  if (IsCjkPage()) {
    ReadLeadingZeroAsO(at.glyph, word);
    Replace(at.glyph, u"Iil\u0406", u'1');  // and І
  }
  if (IsLevelWithNext(at)) Replace(at.glyph, u"Zz", u'2');
}

// No word begins with an l before these.
bool StandsBeforeConsonant(const Place& at) {
  // The f and the P are tested before the page is, so this rule holds on Cyrillic pages too.
  if (IsOneOf(at.next, u"fP")) return IsLevelWithNext(at);
  if (IsCyrillicPage() || !IsOneOf(at.next, u"dghmnrt") || BottomOffset(at.glyph, at.next) > Fifth(at)) return false;
  // Tops grow downwards. A stroke 30 high with its top at 10 passes before an r whose top is at 16
  // or lower.
  return at.glyph.top <= at.next.top - Fifth(at) || (IsTallLetter(Code(at.next)) && IsLevelWithNext(at));
}

// Returns whether the character is settled.
bool CorrectBeforeSmallLetter(const Place& at, const Word& word) {
  ResultChar& glyph = at.glyph;
  ReadLeadingZeroAsO(glyph, word);
  // A small o stops well short of the top of an h or a d, so a ring that reaches it is a capital.
  if (IsTallLetter(Code(at.next)) && TopOffset(glyph, at.next) <= Height(glyph) / 8 && IsLevelWithNext(at)) {
    Replace(glyph, u"o", u'O');
  }
  if (StandsBeforeConsonant(at)) Replace(glyph, u"1l", u'I');

  // A first letter no taller than a round small letter beside it is small itself. A P is left as
  // it is, and returning true also keeps it from the later P to p rule.
  if (IsCjkPage() && IsRoundXHeightLetter(Code(at.next)) && HeightDifference(glyph, at.next) <= Height(at.next) / 5) {
    if (Code(glyph) == u'P') return true;
    LowerIfTwin(glyph);
  }
  return false;
}

bool BeginsSentence(const Place& at) {
  return at.index == 0 || Code(at.previous) == u'.' || (IsSpace(at.previous) && Code(Neighbour(at, -2)) == u'.');
}

// Only a t rises so little above an o.
bool IsWordTo(const Place& at) {
  // Over an o 24 high the rise must be 4 to 8; an l or a capital stands higher.
  const int rise = at.next.top - at.glyph.top;
  return Code(at.next) == u'o' && at.next.confidence > kSure && rise >= Height(at.next) / 6 &&
         rise <= Height(at.next) / 3 && !IsSpanishPage();
}

// A quotation mark is easily read as a 4 or a 9. On Latin pages the rule for a word's last character gives 41 and 91
// their digit back; Cyrillic pages have no such rule.
bool IsQuoteBeforeI(const Place& at) {
  return IsOneOrL(at.next) && (Code(at.glyph) == u'"' || (IsOneOf(at.glyph, u"49") && !IsCyrillicPage()));
}

// Either the stroke comes first with a quotation mark after it, or the mark comes first and the
// stroke changed is the next character.
bool SettleQuotedI(const Place& at) {
  if (Code(at.next) == u'"' && IsOneOrL(at.glyph)) return Settle(at.glyph, CapitalIOfPage());
  return IsQuoteBeforeI(at) && Settle(at.line.chars[at.index + 1], CapitalIOfPage());
}

void CorrectWordOfTwo(const Place& at) {
  ResultChar& glyph = at.glyph;
  // A figure in second place makes a number such as "10", whose 1 must not become a letter.
  if (IsDigit(at.next)) return;
  if (IsOneOf(at.next, u"fnpstNPST")) {
    Replace(glyph, u"0", u'O');
    // "1N" gives "IN", "1t" at the start of a sentence "It", and "1n" elsewhere "in".
    Replace(glyph, u"1Il", IsUpperLetter(Code(at.next)) || BeginsSentence(at) ? u'I' : u'i');
  }
  if (IsWordTo(at)) Replace(glyph, u"1[]ilr", u't');
  // Here the pair is the whole line, so no other text speaks against the number 10.
  if (at.line.charCount == 2 && IsOneOf(glyph, u"1Ilt") && IsOneOf(at.next, u"Oo") && IsLevelWithNext(at)) {
    ConfirmReading(glyph, u'1');
    ConfirmReading(at.line.chars[at.index + 1], u'0');
  }
}

void CorrectLongerWord(const Place& at, const Word& word) {
  ResultChar& glyph = at.glyph;
  if (word.digitCount == 0 && IsOneOrL(glyph) && StartsAt(at.line, at.index + 1, u"nc")) ConfirmReading(glyph, u'I');
  // A foot hanging below the next letter's while the tops agree is the descender of a p.
  if (glyph.bottom >= at.next.bottom + Fifth(at) && TopOffset(glyph, at.next) <= Fifth(at)) Replace(glyph, u"P", u'p');
}

}  // namespace

void CorrectFirstChar(const Place& at, const Word& word) {
  const char16_t next = Code(at.next);
  if (IsUpperLetter(next)) {
    CorrectBeforeCapital(at);
  } else if (IsDigit(next)) {
    CorrectBeforeDigit(at, word);
  } else if (!IsPunctuation(next) && CorrectBeforeSmallLetter(at, word)) {
    return;
  }

  if (Length(word) == 2) {
    if (SettleQuotedI(at)) return;
    CorrectWordOfTwo(at);
  } else if (Length(word) > 2) {
    CorrectLongerWord(at, word);
  }

  // French and Italian elide their articles to l'.
  if (IsCyrillicPage() || PageIs(LanguageId::kFrench, LanguageId::kItalian)) return;
  if (next == u'\'' && IsOneOrL(at.glyph)) ConfirmReading(at.glyph, u'I');
  if (Length(word) > 2 && IsAsciiLetter(next)) ReadOneAsLetter(at.glyph);
  ReadLongStrokeAsJ(at, word);
}

}  // namespace qavlexo::correction
