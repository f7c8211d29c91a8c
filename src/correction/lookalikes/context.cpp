/*
 * Weighs what stands around a stroke or a ring and recodes the glyph in place. The evidence is a
 * digit whose box matches, found next to the glyph or beyond characters the caller allows, or a
 * pair of brackets with nothing but a number inside. Since recoding is immediate, a glyph once
 * read as a digit is evidence for later calls. The last two functions judge by a whole short line
 * and by the line below.
 */
#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

bool IsMatchingDigit(const ResultChar& glyph, const ResultChar& other) {
  return IsDigit(other) && BoxMatches(glyph, other);
}

bool CouldBeDigitOfShortLine(const Place& at) {
  const ResultChar& following = NearNeighbour(at, kForwards);
  return IsOneOf(at.glyph, u"lI1Oo0") &&
         (!Exists(following) || IsSpaceOrPunctuation(Code(following)) || BoxMatches(following, at.glyph));
}

}  // namespace

// `end` is exclusive, while CharsOf takes the last index itself. A small o is not converted.
void ConvertToDigits(ResultLine& line, int first, int end) {
  for (ResultChar& glyph : CharsOf(line, {first, end - 1})) {
    Replace(glyph, u"Il", u'1');
    Replace(glyph, u"O", u'0');
  }
}

Enclosure EnclosureOf(const Place& at, std::u16string_view brackets, CodeTest isInNumber) {
  const int open = FindNearest(at.line, at.index, kBackwards, [&](auto& c) { return Code(c) == brackets.front(); });
  if (open < 0) return Enclosure::kNone;
  const int close = FindNearest(at.line, at.index, kForwards, [&](auto& c) { return Code(c) == brackets.back(); });
  if (close < 0) return Enclosure::kNone;
  // The run may go past the closing bracket when the test accepts brackets as punctuation, hence
  // >= and not ==.
  return SkipOver(at.line, open, kForwards, isInNumber) >= close ? Enclosure::kNumber : Enclosure::kText;
}

// Parentheses around text settle the matter: in "(see [1l])" the square brackets are not consulted
// for the l.
bool IsEnclosedInNumber(const Place& at, CodeTest isInNumber) {
  const Enclosure parentheses = EnclosureOf(at, u"()", isInNumber);
  return (parentheses == Enclosure::kNone ? EnclosureOf(at, u"[]", isInNumber) : parentheses) == Enclosure::kNumber;
}

bool PrecedesMatchingDigit(const Place& at, CodeTest mayLieBetween) {
  return IsMatchingDigit(at.glyph, CharAt(at.line, SkipOver(at.line, at.index, kForwards, mayLieBetween)));
}

// Some typewriters strike the 9 below the line, as old-style figures set the 3, 4, 5, 7 and 9, and a stroke before such
// a figure is no match for its box though it lies level with the figures beyond it. A figure it matches within the
// run of figures that follows it vouches for it as the figure next to it would.
bool LeadsFiguresItMatches(const Place& at) {
  // Stops at the first character that is no digit, so a figure beyond a gap does not count.
  for (int k = at.index + 1; k < at.line.charCount && IsDigit(CodeAt(at.line, k)); ++k) {
    if (IsMatchingDigit(at.glyph, CharAt(at.line, k))) return true;
  }
  return false;
}

bool SettleAsContinuedNumber(const Place& at, char16_t digit) {
  const ResultChar& before = CharAt(at.line, SkipOver(at.line, at.index, kBackwards, IsSpaceOrPunctuation));
  if (!IsMatchingDigit(at.glyph, before)) return false;
  // The next character is converted too, without a look at its box: in "3 lO", an l that matches
  // the 3 turns the O into 0.
  if (Exists(at.next)) ConvertToDigits(at.line, at.index + 1, at.index + 2);
  return Settle(at.glyph, digit);
}

void ReadRingByNeighbours(const Place& at) {
  // I, O, l and o are not plain letters, so this step leaves the 0 of "l0l" alone.
  if (IsPlainLetter(Code(at.previous)) && IsPlainLetter(Code(at.next))) Replace(at.glyph, u"0", u'O');
  if (IsMatchingDigit(at.glyph, NearNeighbour(at, kBackwards)) ||
      IsMatchingDigit(at.glyph, NearNeighbour(at, kForwards))) {
    Recode(at.glyph, u'0');
  }
}

// "3!5" becomes "315", but the mark of a closing "3!" stays.
void ReadExclamationInNumber(const Place& at) {
  if (Code(at.glyph) == u'!' && IsDigit(NearNeighbour(at, kBackwards)) &&
      (IsDigit(NearNeighbour(at, kForwards)) || IsOneOf(at.next, u"IOl"))) {
    Recode(at.glyph, u'1');
  }
}

void ReadShortLineAsNumber(ResultLine& line) {
  if (line.charCount > 4) return;
  for (int i = 0; i < line.charCount; ++i) {
    // The whole line must pass before anything is changed. Other digits fail as well, so "l7" is
    // left alone.
    if (!IsSpaceOrPunctuation(CodeAt(line, i)) && !CouldBeDigitOfShortLine(PlaceOf(line, i))) return;
  }
  for (ResultChar& glyph : Chars(line)) {
    Replace(glyph, u"lI", u'1');
    Replace(glyph, u"Oo", u'0');
  }
}

// The line must hold at least one character. An l in "l. Milk" above "2. Bread" becomes 1 if their
// left edges are no further apart than the 2 is wide; a different separator below prevents it.
void ReadFirstItemNumber(ResultLine& line, const ResultLine& following) {
  ResultChar& first = line.chars[0];
  const ResultChar& second = CharAt(following, 0);
  const char16_t separator = CodeAt(line, 1);
  if (!IsOneOf(first, IsCjkPage() ? u"lI" : u"lI[]") || !IsOneOf(separator, IsCjkPage() ? u" " : u" .")) return;
  if (Code(second) == u'2' && CodeAt(following, 1) == separator &&
      std::abs(first.left - second.left) <= Width(second)) {
    Recode(first, u'1', ForcedConfidence(first));
  }
}

}  // namespace qavlexo::correction
