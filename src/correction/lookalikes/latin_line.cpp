#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

bool IsInitialOfIntroduction(const Place& at) {
  const bool isHeading = at.index == 0 || IsPunctuation(Code(at.previous)) ||
                         (IsSpace(at.previous) && IsPunctuation(Code(Neighbour(at, -2))));
  return IsOneOf(at.glyph, u"1l[]") && isHeading && StartsAt(at.line, at.index + 1, u"ntroduction");
}

int FindMatchingBracket(const Place& at, int direction, char16_t bracket) {
  return FindNearest(at.line, at.index, direction,
                     [&](const ResultChar& other) { return Code(other) == bracket && BoxMatches(at.glyph, other); });
}

// A bracket stands taller than the number in it, by more than `margin`.
bool EnclosesShorterNumber(const Place& at, WordRange inside, int margin) {
  return Length(inside) > 0 && std::ranges::all_of(CharsOf(at.line, inside), [&](const ResultChar& other) {
           return (IsDigit(other) || IsSpaceOrPunctuation(Code(other))) && Height(other) + margin < Height(at.glyph);
         });
}

void ReadStrokeAsBracket(const Place& at) {
  const int close = FindMatchingBracket(at, kForwards, u']');
  if (close >= 0 && EnclosesShorterNumber(at, {at.index + 1, close - 1}, 2)) Recode(at.glyph, u'[');
  if (at.index < 2) return;
  const int open = FindMatchingBracket(at, kBackwards, u'[');
  if ((open >= 0 || close >= 0) && EnclosesShorterNumber(at, {open + 1, at.index - 1}, 3)) Recode(at.glyph, u']');
}

// Two strokes between spaces are more often a word, such as the French Il, than a number.
bool IsInPairOfStrokes(const Place& at) {
  return Code(at.glyph) == u'l' && ((IsOneOrL(at.next) && IsSpace(at.previous) && IsSpace(Neighbour(at, 2))) ||
                                    (IsOneOrL(at.previous) && IsSpace(at.next) && IsSpace(Neighbour(at, -2))));
}

bool BeginsWordIl(const Place& at) {
  return PageIs(LanguageId::kFrench, LanguageId::kItalian) && StartsAt(at.line, at.index + 1, u"l ") &&
         IsLetter(Code(Neighbour(at, 3)));
}

void ConvertNumericRun(const Place& at) {
  const int end = SkipOver(at.line, at.index, kForwards, IsInNumericRun);
  if (end == at.line.charCount || end - at.index <= 2 || BeginsWordIl(at)) return;
  const bool endsWithSpace = CodeAt(at.line, end - 1) == u' ';
  if (at.index == 0 ? endsWithSpace || IsPunctuation(Code(at.next)) : endsWithSpace && IsSpace(at.previous)) {
    ConvertToDigits(at.line, at.index, end);
  }
}

void CorrectStroke(const Place& at) {
  if (IsSureCapital(at.next)) return Recode(at.glyph, u'I');
  ReadStrokeAsBracket(at);
  if (IsSurePlainLetter(at.next) || IsSurePlainLetter(at.previous)) return;
  if (SettleTel(at) || IsInPairOfStrokes(at) || SettleAsContinuedNumber(at, u'1')) return;
  if (PrecedesMatchingDigit(at, IsGapOrStroke) || LeadsFiguresItMatches(at) ||
      EnclosureOf(at, u"[]", IsInBracketedNumber) == Enclosure::kNumber ||
      EnclosureOf(at, u"()", IsInBracketedNumber) == Enclosure::kNumber) {
    return Recode(at.glyph, u'1');
  }
  if (IsStroke(at.glyph)) ConvertNumericRun(at);
}

// A letter whose own strokes may reach below the line, as those of j, y, ļ, J and Q do in many faces, is as deep as a
// parenthesis by its shape, and its box tells nothing.
bool MayReachBelowLine(char16_t code) {
  return IsAboveAndBelow(code) || IsDescenderLetter(code) || HasHookBelow(code) || IsOneOf(code, u"JQ");
}

// A closing parenthesis that runs into a rule or a speck comes as a doubtful letter, with a bracket or a brace among
// its readings. At the end of a word after an open parenthesis, reaching as far above and below the line as that
// parenthesis does and below the foot of the letter before it, which no letter or figure on the line does, it closes
// it.
bool IsSmudgedClosingParenthesis(const Place& at) {
  const bool endsWord = !Exists(at.next) || IsSpaceOrPunctuation(Code(at.next));
  if (at.glyph.confidence > kDoubtful || IsPunctuation(Code(at.glyph)) || MayReachBelowLine(Code(at.glyph)) ||
      !endsWord || !IsLetterOrDigit(Code(at.previous))) {
    return false;
  }
  if (!HasAlternativeIn(at.glyph, u")]}")) return false;
  const int index = FindNearest(at.line, at.index, kBackwards, [](const ResultChar& c) { return IsOneOf(c, u"()"); });
  if (index < 0 || Code(at.line.chars[index]) != u'(') return false;
  const ResultChar& open = at.line.chars[index];
  return BoxMatches(at.glyph, open) && at.glyph.bottom >= at.previous.bottom + Height(open) / 8;
}

void ReadParentheses(const Place& at) {
  if (IsSmudgedClosingParenthesis(at)) Recode(at.glyph, u')');
}

void ReadByLineContext(const Place& at) {
  if (IsInitialOfIntroduction(at)) return Recode(at.glyph, u'I', kForced);
  if (IsOneOf(at.glyph, u"][lI")) {
    ReadDayAfterMonth(at);
    if (SettleAfterKeyword(at) || SettleBeforeUnit(at)) return;
  }
  if (IsStroke(at.glyph)) return CorrectStroke(at);
  if (IsOneOf(at.glyph, u"0Oo") && !SettleOctober(at)) ReadRingByNeighbours(at);
  ReadExclamationInNumber(at);
}

}  // namespace

// The parentheses are read once the rules of the line have had their say, so that a bracket they read as a figure
// stays one.
void CorrectLatinCharInLine(const Place& at) {
  ReadByLineContext(at);
  ReadParentheses(at);
}

}  // namespace qavlexo::correction
