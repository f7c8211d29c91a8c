#include <algorithm>
#include <climits>

#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

bool IsWordSeparator(char16_t code) {
  return IsOneOf(code, u" .,()/«»") || (code == u'-' && PageIs(LanguageId::kGerman));
}

int XHeightOfLine(const ResultLine& line) {
  for (const ResultChar& glyph : Chars(line)) {
    if (IsRoundXHeightLetter(Code(glyph)) && glyph.confidence > kDoubtful) return Height(glyph);
  }
  return INT_MAX;
}

Word DescribeWord(const ResultLine& line, WordRange range, int lineXHeight) {
  Word word{range, 0, 0, 0, lineXHeight};
  for (const ResultChar& glyph : CharsOf(line, range)) {
    word.capitalCount += IsUpperLetter(Code(glyph));
    word.digitCount += IsDigit(glyph);
    word.latinOnlyCount += LatinOnlyLetterIndex(Code(glyph)) > 0 && glyph.confidence > kDoubtful;
  }
  return word;
}

bool IsZeBesideDigit(const Place& at) {
  const auto isLikeDigit = [&](const ResultChar& other) {
    return IsDigit(other) && other.confidence >= kDoubtful && HeightDifference(at.glyph, other) < Height(at.glyph) / 5;
  };
  return (Code(at.glyph) == cyrillic::kCapitalZe || Code(at.glyph) == cyrillic::kSmallZe) &&
         (isLikeDigit(at.previous) || isLikeDigit(at.next));
}

bool HoldsAsManyFiguresAsLetters(const ResultLine& line, const Word& word) {
  int figures = 0;
  int letters = 0;
  for (const ResultChar& glyph : CharsOf(line, word)) {
    figures += IsDigit(glyph);
    letters += IsLetter(Code(glyph));
  }
  return figures >= letters;
}

// Old-style figures but 6 and 8 rise no higher than a small letter, and lining figures as high as the capitals. A
// small 'r' that such a figure beside it overtops stands among lining figures, where a 1 would be as tall as they
// are: it is a letter, as in "r2" or a folio's "12r".
constexpr std::u16string_view kFiguresNoTallerThanSmallLetters = u"0234579";

bool IsOvertoppedByFigure(const ResultChar& letter, const ResultChar& other) {
  return IsOneOf(Code(other), kFiguresNoTallerThanSmallLetters) && 4 * (letter.top - other.top) > Height(letter);
}

// The old-style figure 1 of book faces is as low as a small letter, with a flag at the top of its stem, and reads as
// an 'r'. Beside a figure as low, with no letter on either side, in a word of figures, it is that 1.
bool IsOldStyleOne(const Place& at, const Word& word) {
  return Code(at.glyph) == u'r' && (IsDigit(at.previous) || IsDigit(at.next)) && !IsLetter(Code(at.previous)) &&
         !IsLetter(Code(at.next)) && !IsOvertoppedByFigure(at.glyph, at.previous) &&
         !IsOvertoppedByFigure(at.glyph, at.next) && HoldsAsManyFiguresAsLetters(at.line, word);
}

// Quarters, halves and grades are named by a capital or two and a figure ("Q1", "H2-24"). Where all that follows the
// word's capitals is figures, hyphens and strokes, a stroke there read as a sure 1, or beside the word's figures, is
// that 1, however the rules for a stroke after a capital would read it. A stroke after capitals with no figure to vouch
// for it stays a letter, as in the numeral "XI"; and so does one after the capitals of a Roman numeral, whose
// numbered parts follow it after a hyphen, as in "VI-1" and "XII-3", unless it was read as a sure 1 itself. One letter
// may close the figures.
bool IsRomanNumeralCapital(char16_t code) {
  return std::u16string_view(u"VXLCDM").find(code) != std::u16string_view::npos;
}

// A forecast or a revision is marked by a letter after the figures, as in "Q3-25e" and "FY24E".
bool EndsInMark(const ResultLine& line, const Word& word, int index) {
  return word.last > index + 1 && IsLetter(CodeAt(line, word.last)) && IsDigit(CodeAt(line, word.last - 1));
}

// A Q is followed by a u in the words of the languages read here, and seldom by a lone stroke: the borrowed qi, set in
// capitals, is about the only such word. A stroke after it that the classifier read as a 1, however doubtfully, is the
// figure of a quarter; so is one it read in doubt as a letter, with the 1 next. Where the classifier is sure of the
// letter, the word is as likely "QI" as "Q1", and the stroke is left to the rules for a stroke after a capital.
bool NamesQuarter(const ResultLine& line, const Word& word, const ResultChar& read) {
  const bool mayBeOne = Code(read) == u'1' || (read.confidence < kSure && HasAlternativeIn(read, u"1"));
  return Length(word) == 2 && CodeAt(line, word.first) == u'Q' && mayBeOne;
}

bool IsFigureOfLetterCode(const ResultLine& line, const Word& word, int index, const ResultChar& read) {
  int figuresFrom = word.first;
  while (figuresFrom <= word.last && figuresFrom - word.first < 2 && IsUpperLetter(CodeAt(line, figuresFrom)) &&
         !IsOneOf(CharAt(line, figuresFrom), u"I")) {
    ++figuresFrom;
  }
  if (figuresFrom == word.first || index < figuresFrom || !IsOneOf(read, u"1lI")) return false;
  const bool readAsOne = Code(read) == u'1' && read.confidence > kDoubtful;
  bool afterNumeral = true;
  for (int i = word.first; i < figuresFrom; ++i) afterNumeral &= IsRomanNumeralCapital(CodeAt(line, i));
  if (afterNumeral && !readAsOne) return false;
  bool vouched = readAsOne || NamesQuarter(line, word, read);
  for (int i = figuresFrom; i <= word.last - EndsInMark(line, word, index); ++i) {
    const ResultChar& glyph = i == index ? read : line.chars[i];
    if (!IsDigit(glyph) && !IsOneOf(glyph, u"-lI")) return false;
    vouched |= i != index && IsDigit(glyph) && glyph.confidence > kDoubtful;
  }
  return vouched;
}

// The hook of an f that touches the dot of an i after it takes the dot into the f's box, and the bare stem left behind
// reads as an l, or as an r once the height rules find it short. A stem with an l or a 1 among its readings, narrower
// than an r's arm would make it, that starts below the f's top and lies for the most part under the f's box is that i.
// On a Turkish page such a stem may be the dotless i, and a Cyrillic page has no f.
bool IsStemUnderHookOfF(const Place& at) {
  const ResultChar& f = at.previous;
  const ResultChar& stem = at.glyph;
  const bool readAsStroke = IsOneOf(stem, u"1lI") || HasAlternativeIn(stem, u"l1");
  return !IsTurkishPage() && !IsCyrillicPage() && Code(f) == u'f' && IsOneOf(stem, u"1lIr") && readAsStroke &&
         5 * Width(stem) <= 3 * Height(stem) && stem.top >= f.top + Height(f) / 4 &&
         BottomOffset(stem, f) <= Height(f) / 10 && 2 * (f.right - stem.left) > Width(stem);
}

void CorrectByPlaceInWord(const Place& at, Word& word) {
  if (at.index == word.first) return CorrectFirstChar(at, word);
  if (at.index == word.last) return CorrectLastChar(at, word);
  CorrectMiddleChar(at, word);
}

void CorrectChar(const Place& at, Word& word) {
  if (IsShortU(at.glyph)) return;
  if (IsZeBesideDigit(at)) return Recode(at.glyph, u'3');
  const ResultChar read = at.glyph;
  CorrectByPlaceInWord(at, word);
  if (IsFigureOfLetterCode(at.line, word, at.index, read)) Recode(at.glyph, u'1');
  if (IsOldStyleOne(at, word)) Recode(at.glyph, u'1');
  if (IsStemUnderHookOfF(at)) Recode(at.glyph, u'i');
}

void CorrectWord(ResultLine& line, Word& word) {
  if (Length(word) == 1) {
    const Place at = PlaceOf(line, word.first);
    if (SettleLoneStroke(at)) return;
    ReadLoneOBesideCjkAsZero(at);
  }
  AlignWithCapital(line, word);
  AlignWithXHeight(line, word);
  for (int i = word.first; i <= word.last; ++i) CorrectChar(PlaceOf(line, i), word);
}

}  // namespace

void CorrectWords(ResultLine& line) {
  const int lineXHeight = XHeightOfLine(line);
  for (WordRange range = NextWord(line, 0, IsWordSeparator); Length(range) > 0;) {
    Word word = DescribeWord(line, range, lineXHeight);
    CorrectWord(line, word);
    range = NextWord(line, word.last + 1, IsWordSeparator);
  }
}

}  // namespace qavlexo::correction
