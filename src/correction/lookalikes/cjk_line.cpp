// The strokes and rings of a Chinese, Japanese or Korean page, where they are digits more often than letters.

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

// A bracket is a 1 when a digit of matching box lies on the side where its partner would be, and
// no partner of matching box does. So the [ of "[5" can become 1, while that of "[5]" stays if the
// ] matches it.
void ReadUnpairedBracketAsOne(const Place& at) {
  if (!IsOneOf(at.glyph, u"[]")) return;
  const bool opens = Code(at.glyph) == u'[';
  const auto hasLevel = [&](std::u16string_view codes) {
    return FindNearest(at.line, at.index, opens ? kForwards : kBackwards, [&](const ResultChar& other) {
             return IsOneOf(other, codes) && BoxMatches(other, at.glyph);
           }) >= 0;
  };
  if (hasLevel(u"0123456789") && !hasLevel(opens ? u"]" : u"[")) Recode(at.glyph, u'1');
}

// A run survives single characters that do not belong to it. One that reaches the end of the line counts up to the
// last of these, and not at all (0) without one.
int EndOfRun(const Place& at, CodeTest isInRun) {
  int lastStranger = 0;
  for (int i = at.index + 1; i < at.line.charCount; ++i) {
    if (isInRun(CodeAt(at.line, i))) continue;
    // Two strangers in a row end the run. From the start of "1O5,0 元元" the 5 is passed over
    // because a comma follows it, and the run ends at 6, the first 元.
    if (!isInRun(CodeAt(at.line, i + 1))) return i;
    lastStranger = i;
  }
  return lastStranger;
}

// The callers check the length first, so `end - 1` is still inside the run.
bool IsRunSetOff(const Place& at, int end) {
  const bool endsWithGap = IsSpaceOrPunctuation(CodeAt(at.line, end - 1));
  return at.index == 0 ? endsWithGap || IsPunctuation(Code(at.next)) : endsWithGap && IsOneOf(at.previous, u" <=>");
}

// A small o keeps the run going, but ConvertToDigits leaves it as it is. A stroke 4 wide stands
// apart when the gap before it is more than 6.
void ConvertRunFromStroke(const Place& at) {
  const int end = EndOfRun(at, [](char16_t c) { return IsInNumericRun(c) || c == u'o'; });
  const bool standsApart = at.index > 0 && GapBetween(at.previous, at.glyph) > 3 * Width(at.glyph) / 2;
  if (end - at.index > 2 && (IsRunSetOff(at, end) || standsApart)) ConvertToDigits(at.line, at.index, end);
}

void ConvertRunFromRing(const Place& at) {
  const int end = EndOfRun(at, IsInNumericRun);
  if (end - at.index <= 2) return;
  if (IsRunSetOff(at, end)) return ConvertToDigits(at.line, at.index, end);
  // Without a clear end the run is cut back to its last space, provided at least six characters,
  // the ring included, come before that space.
  const int lastSpace = FindNearest(at.line, end, kBackwards, IsSpace);
  if (lastSpace >= at.index + 6) ConvertToDigits(at.line, at.index, lastSpace);
}

// Looks past one space, not two.
bool HasCjkOnSide(const Place& at, int direction) {
  return IsCjkCharacter(Code(Neighbour(at, IsSpace(Neighbour(at, direction)) ? 2 * direction : direction)));
}

// The last case is a number that opens the line, such as the 1 of "1.東".
bool IsNumberInCjkText(const Place& at) {
  const bool cjkFollows = HasCjkOnSide(at, kForwards);
  if (cjkFollows && IsPlainLetter(Code(at.previous))) return false;
  if (HasCjkOnSide(at, kBackwards)) return !IsPlainLetter(Code(at.next));
  return cjkFollows || (at.index == 0 && IsPunctuation(Code(at.next)) && IsCjkCharacter(Code(Neighbour(at, 2))));
}

// The letter that follows is asked first: a sure capital such as N makes the stroke an I, and any
// other sure plain letter leaves it as read.
void CorrectStroke(const Place& at) {
  if (IsSureCapital(at.next)) return Recode(at.glyph, u'I');
  if (IsSurePlainLetter(at.next) || SettleTel(at) || SettleAsContinuedNumber(at, u'1')) return;
  if (PrecedesMatchingDigit(at, IsGapOrStroke) || IsEnclosedInNumber(at, IsInBracketedNumber)) {
    return Recode(at.glyph, u'1');
  }
  ConvertRunFromStroke(at);
  if (IsNumberInCjkText(at)) Recode(at.glyph, u'1');
}

// Beside a letter 20 high whose top is at 100, the glyph must be less than 16 high and start
// beyond 104. Letters with a twin in the other case are no measure, as their own size is in
// question.
bool IsDwarfedBy(const ResultChar& glyph, const ResultChar& other, int leastConfidence) {
  const char16_t code = Code(other);
  return IsTallLetter(code) && !IsCaseAmbiguous(code) && !IsSameShapeCapital(code) &&
         other.confidence >= leastConfidence && Height(glyph) < 4 * Height(other) / 5 &&
         glyph.top > other.top + Height(other) / 5;
}

bool SettleIso(const Place& at) {
  const ResultChar& first = Neighbour(at, -2);
  if (!IsOneOf(first, u"1Il") || !IsOneOf(at.previous, u"Ss")) return false;
  if (!BoxMatches(at.previous, first) || !BoxMatches(at.glyph, first)) return false;
  Recode(at.line.chars[at.index - 2], u'I');
  Recode(at.line.chars[at.index - 1], u'S');
  return Settle(at.glyph, u'O');
}

void CorrectRing(const Place& at) {
  if (SettleOctober(at)) return;
  ReadRingByNeighbours(at);
  // Comes after the reading by neighbours, so that size can overrule it.
  if (IsDwarfedBy(at.glyph, at.previous, kSure + 1) || IsDwarfedBy(at.glyph, at.next, kSure)) Recode(at.glyph, u'o');

  if (SettleIso(at)) return;
  if (IsSureCapital(at.next) && !IsDigit(at.previous)) return Recode(at.glyph, u'O');
  if (IsSurePlainLetter(at.next) || SettleAsContinuedNumber(at, u'0')) return;
  // An O may lie between, so the first O of "1OO5" can reach the 5.
  if (PrecedesMatchingDigit(at, [](char16_t c) { return IsGapOrStroke(c) || c == u'O'; }) ||
      IsEnclosedInNumber(at, [](char16_t c) { return IsInBracketedNumber(c) || c == u'O'; })) {
    return Recode(at.glyph, u'0');
  }
  if (Code(at.glyph) != u'0') ConvertRunFromRing(at);
}

}  // namespace

void CorrectCjkPageCharInLine(const Place& at) {
  if (IsOneOf(at.glyph, u"1I[]l") || (IsOneOf(at.glyph, u"0O") && IsDigit(at.previous))) {
    ReadDayAfterMonth(at);
    if (SettleAfterKeyword(at) || SettleBeforeUnit(at)) return;
    ReadUnpairedBracketAsOne(at);
  }
  // Tested only now, because the steps above may have changed the glyph's code.
  if (IsStroke(at.glyph)) return CorrectStroke(at);
  if (IsOneOf(at.glyph, u"0Oo")) return CorrectRing(at);
  ReadExclamationInNumber(at);
}

}  // namespace qavlexo::correction
