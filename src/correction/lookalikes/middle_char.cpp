#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

bool FloatsAbove(const ResultChar& glyph, const ResultChar& other) {
  return glyph.bottom < other.top - Height(other) / 3;
}

void ReadFloatingSpeckAsSpace(const Place& at) {
  if (Code(at.glyph) != u'\'' || !FloatsAbove(at.glyph, at.previous) || !FloatsAbove(at.glyph, at.next)) return;
  Recode(at.glyph, u' ', IsCjkPage() ? at.glyph.confidence : kSure);
}

bool AreTopsLevel(const Place& at, int divisor) {
  return std::max(TopOffset(at.glyph, at.previous), TopOffset(at.glyph, at.next)) <= Height(at.glyph) / divisor;
}

bool HangsLowerThanANeighbour(const Place& at, int dropDivisor) {
  const int height = Height(at.glyph);
  const auto hangsLowerThan = [&](const ResultChar& other) {
    return at.glyph.bottom > other.bottom + height / dropDivisor && at.glyph.top > other.top + height / 5;
  };
  return hangsLowerThan(at.previous) || hangsLowerThan(at.next);
}

// What a stroke among small letters is; a page whose alphabet has no such letter keeps the code.
void ReadAsSmallStroke(ResultChar& glyph) {
  if (IsDottedStemReadAsOne(glyph)) return ReadDottedStem(glyph);
  if (!IsCyrillicPage()) Recode(glyph, u'l');
  if (PageHasCyrillicDottedI()) Recode(glyph, cyrillic::kSmallDottedI);
}

bool IsBetweenCapitals(const Place& at) {
  return IsUpperLetter(Code(at.previous)) && (IsUpperLetter(Code(at.next)) || Code(at.next) == u'\'');
}

void CorrectBetweenCapitals(const Place& at) {
  ResultChar& glyph = at.glyph;
  const char16_t code = Code(glyph);
  const int confidence = glyph.confidence;
  if (IsOneOrL(glyph) || (code == u'!' && confidence < kDoubtful) || (code == u'J' && confidence <= kDoubtful)) {
    Recode(glyph, CapitalIOfPage());
  } else if (code == u'r' && confidence <= kDoubtful) {
    Recode(glyph, u'T');
    glyph.codes[1] = u'r';
  } else if (code == u'j' && confidence <= kSure) {
    Recode(glyph, u'J');
  } else if (code == u'0' && IsSpanishPage()) {
    Recode(glyph, u'O');
  } else if (code == u'y') {
    if (glyph.candidateCount > 1) MoveCandidateToFront(glyph, 1);
  } else {
    const bool besideAccent = IsLanguageLetter(Code(at.previous)) || IsLanguageLetter(Code(at.next));
    if (AreTopsLevel(at, besideAccent ? 3 : 5)) RaiseIfTwin(glyph);
  }
}

bool IsAsTallAsDigit(const ResultChar& glyph, const ResultChar& other) {
  const int excess = HeightDifference(glyph, other) - Height(other) / 5;
  return IsDigit(other) && (IsCjkPage() ? excess < 0 : excess <= 0);
}

void CorrectAmongDigits(const Place& at) {
  Replace(at.glyph, u"lI\u0406", u'1');  // and І
  if (!HangsLowerThanANeighbour(at, 5)) Replace(at.glyph, u"g", u'9');
  if (Code(at.glyph) == cyrillic::kCapitalO) Recode(at.glyph, u'0');
}

bool IsStrokeCode(char16_t code) { return IsOneOf(code, u"1lI"); }

// The index of the first code past the run of strokes that holds the glyph, going by `step`.
int PastStrokes(const Place& at, int step) {
  int k = at.index;
  while (IsStrokeCode(CodeAt(at.line, k))) k += step;
  return k;
}

bool HasDigitBesides(const ResultLine& line, WordRange run, const Word& word) {
  for (int k = word.first; k <= word.last; ++k) {
    if (IsDigit(CodeAt(line, k)) && (k < run.first || k > run.last)) return true;
  }
  return false;
}

// Worn "ll", "li" and "il" inside a word read as "11" or "l1": each stroke then stands beside a figure, and the digit
// context keeps or makes both figures. A run of strokes with a small letter on one side and a letter on the other, in
// a word with no other figure, is part of the word.
bool IsInStrokesBetweenLetters(const Place& at, const Word& word) {
  if (!IsOneOrL(at.glyph)) return false;
  const int before = PastStrokes(at, -1);
  const int after = PastStrokes(at, 1);
  if (before < word.first || after > word.last) return false;
  const WordRange run = {before + 1, after - 1};
  const auto strokes = CharsOf(at.line, run);
  if (std::ranges::none_of(strokes, [](const ResultChar& glyph) { return Code(glyph) == u'1'; })) return false;
  const auto isSmall = [](char16_t code) { return IsLetter(code) && !IsUpperLetter(code); };
  const char16_t first = CodeAt(at.line, before);
  const char16_t last = CodeAt(at.line, after);
  return IsLetter(first) && IsLetter(last) && (isSmall(first) || isSmall(last)) && !HasDigitBesides(at.line, run, word);
}

// A word that ends in "li", worn, reads as "l1": the dot over the i leaves the i as the classifier's next reading of
// the last stroke, in doubt, and the stroke before it then stands beside a figure. Strokes after two letters, the
// nearer small, that run to the word's end, in a word with no other figure, are letters where the last of them is
// such a dotted stem; a 1 at the end of a code ("mi11") is read surely, or without the i, and a lone small letter
// before strokes may be a figure read in doubt itself.
bool IsInStrokesEndingInDottedI(const Place& at, const Word& word) {
  if (!IsOneOrL(at.glyph)) return false;
  const int before = PastStrokes(at, -1);
  if (before <= word.first || PastStrokes(at, 1) != word.last + 1) return false;
  const ResultChar& end = CharAt(at.line, word.last);
  const char16_t first = CodeAt(at.line, before);
  return IsDottedStemReadAsOne(end) && end.confidence < kSure && IsLetter(first) && !IsUpperLetter(first) &&
         IsLetter(CodeAt(at.line, before - 1)) && !HasDigitBesides(at.line, {before + 1, word.last}, word);
}

bool IsAmongSmallLetters(const Place& at) {
  const auto interrupts = [](char16_t code) { return IsUpperLetter(code) || IsPunctuation(code) || IsDigit(code); };
  return !IsPunctuation(Code(at.glyph)) && !interrupts(Code(at.previous)) && !interrupts(Code(at.next));
}

void ReadBracketAsLetter(ResultChar& glyph) {
  if (const int letter = FindAlternative(glyph, [](char16_t c) { return !IsDigit(c) && !IsPunctuation(c); })) {
    Recode(glyph, glyph.codes[letter]);
  } else if (IsTurkishPage()) {
    SetCandidates(glyph, {u'ı', u'l'});
  } else if (PageHasCyrillicDottedI()) {
    SetCandidates(glyph, {cyrillic::kSmallDottedI, cyrillic::kCapitalDottedI});
  } else {
    SetCandidates(glyph, {u'l', u'i'});
  }
}

void ReadBracketAsDigit(ResultChar& glyph) {
  const int digit = FindAlternative(glyph, IsDigit);
  Recode(glyph, digit ? glyph.codes[digit] : u'1');
}

void CorrectInMixedCompany(const Place& at) {
  const auto isAscii = [](const ResultChar& other) { return IsAsciiLetter(Code(other)) || IsDigit(other); };
  const auto isAsciiOrMark = [&](const ResultChar& other) { return isAscii(other) || IsPunctuation(Code(other)); };
  if (IsOneOrL(at.glyph) && isAsciiOrMark(at.previous) && isAsciiOrMark(at.next) &&
      (isAscii(at.previous) || isAscii(at.next))) {
    ReadAsSmallStroke(at.glyph);
  }
  if (IsOneOf(at.glyph, u"[]{}")) {
    IsDigit(at.previous) && IsDigit(at.next) ? ReadBracketAsDigit(at.glyph) : ReadBracketAsLetter(at.glyph);
    at.glyph.confidence = kDoubtful;
  }
}

void ReadCapitalJAmongSmallLetters(const Place& at) {
  if (Code(at.glyph) != u'J') return;
  const int third = Height(at.previous) / 3;
  if (at.glyph.confidence < kDoubtful) {
    Recode(at.glyph, u'l');
  } else if (TopOffset(at.glyph, at.previous) <= third && at.glyph.bottom >= at.previous.bottom + third) {
    Recode(at.glyph, u'j');
  }
}

void LowerCyrillicAmongSmallLetters(const Place& at) {
  constexpr std::u16string_view kMisreadDigits = u"\u0437\u0406";  // з І
  const char16_t code = Code(at.glyph);
  if (code == cyrillic::kCapitalDottedI && PageHasCyrillicDottedI() && !IsOneOf(at.previous, kMisreadDigits) &&
      !IsOneOf(at.next, kMisreadDigits)) {
    Recode(at.glyph, cyrillic::kSmallDottedI);
  }
  if (IsOneOf(code, u"ФЙЇ") || AreTopsLevel(at, 5)) LowerIfTwin(at.glyph);
}

// `code` is the neighbour's, and `model` the box to measure by.
bool IsSmallBeside(const ResultChar& glyph, char16_t code, const BoxRect& model, bool markMustRise) {
  const int height = Height(model);
  const bool accented = HasAccentAbove(Code(glyph));
  if (!IsXHeightLetter(code)) {
    return IsDescenderLetter(code) &&
           (TopOffset(glyph, model) <= height / 5 || (accented && glyph.top > model.top - 2 * height / 3));
  }
  if (HeightDifference(glyph, model) <= height / 4) return IsLevelWith(glyph, model, height / 4);
  return (accented || HasHookBelow(Code(glyph))) && HeightDifference(glyph, model) > height / 3 &&
         Height(glyph) < 3 * height / 2 && (!markMustRise || glyph.top != model.top);
}

void CorrectAmongSmallLetters(const Place& at, Word& word) {
  ResultChar& glyph = at.glyph;
  ReadCapitalJAmongSmallLetters(at);
  if (Code(glyph) == u'1') ReadAsSmallStroke(glyph);
  if (HangsLowerThanANeighbour(at, 3)) Replace(glyph, u"9", u'g');
  if (IsCyrillicPage()) LowerCyrillicAmongSmallLetters(at);

  // A joined ы is measured as its bowl against its stroke, so a small letter after it is enough to lower it.
  ResultChar measured = glyph;
  const BoxRect nextBox = BoxOf(at.next);
  JoinYeruAmongSmallLetters(at, word);
  Recode(measured, Code(glyph));

  if (Code(glyph) == cyrillic::kCapitalZe || !IsLanguageLetter(Code(glyph))) return;
  if (IsSmallBeside(measured, Code(at.previous), at.previous, true) ||
      IsSmallBeside(measured, Code(at.next), nextBox, false)) {
    LowerFirstCode(glyph);
  }
}

}  // namespace

void CorrectMiddleChar(const Place& at, Word& word) {
  ReadLongStrokeAsJ(at, word);
  ReadFloatingSpeckAsSpace(at);
  if (IsBetweenCapitals(at)) {
    CorrectBetweenCapitals(at);
  } else if (IsInStrokesBetweenLetters(at, word) || IsInStrokesEndingInDottedI(at, word)) {
    ReadAsSmallStroke(at.glyph);
  } else if (IsAsTallAsDigit(at.glyph, at.previous) || IsAsTallAsDigit(at.glyph, at.next)) {
    CorrectAmongDigits(at);
  } else if (IsAmongSmallLetters(at)) {
    CorrectAmongSmallLetters(at, word);
  } else {
    CorrectInMixedCompany(at);
  }
  JoinYeruUnlessLatin(at, word);
}

}  // namespace qavlexo::correction
