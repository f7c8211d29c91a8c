// Signs along a line that a stroke or a ring is a digit. The Latin, Cyrillic and CJK line rules choose among them.
#pragma once

#include "correction/lookalikes/word.h"

namespace qavlexo::correction {

constexpr std::u16string_view kCyrillicLookAlikes = u"\u0406\u041E\u043E\u0417\u0437\u0431";  // І О о З з б

// On CJK pages a reading from context keeps the classifier's confidence.
inline int ForcedConfidence(const ResultChar& glyph) { return IsCjkPage() ? glyph.confidence : kForced; }

// A letter that no digit resembles.
inline bool IsPlainLetter(char16_t code) { return IsLetter(code) && !IsOneOf(code, u"IOlo"); }
inline bool IsSurePlainLetter(const ResultChar& glyph) {
  return IsPlainLetter(Code(glyph)) && glyph.confidence > kDoubtful;
}

inline bool IsSureCapital(const ResultChar& glyph) {
  const char16_t code = Code(glyph);
  return IsUpperLetter(code) && !IsCaseAmbiguous(code) && !IsSameShapeCapital(code) && glyph.confidence > kDoubtful;
}

inline bool IsGapOrStroke(char16_t code) { return IsSpaceOrPunctuation(code) || IsOneOf(code, u"Il"); }
inline bool IsInBracketedNumber(char16_t code) { return IsGapOrStroke(code) || IsDigit(code); }

// What a number with its separators may have been read as, when none of its digits gave it away.
inline bool IsInNumericRun(char16_t code) { return (IsGapOrStroke(code) && code != u'\'') || IsOneOf(code, u"01O"); }

// The abbreviation No, with its last letter at `index`.
bool EndsNumberSign(const ResultLine& line, int index);

// Every I and l from `first` up to `end` becomes 1, and every O becomes 0.
void ConvertToDigits(ResultLine& line, int first, int end);

// What lies between the nearest opening bracket before a character and the nearest closing one after it.
enum class Enclosure { kNone, kNumber, kText };
Enclosure EnclosureOf(const Place& at, std::u16string_view brackets, CodeTest isInNumber);

// Parentheses decide where there are any, otherwise square brackets.
bool IsEnclosedInNumber(const Place& at, CodeTest isInNumber);

bool PrecedesMatchingDigit(const Place& at, CodeTest mayLieBetween);
// A figure of the run of figures right after the character matches its box.
bool LeadsFiguresItMatches(const Place& at);
bool SettleAsContinuedNumber(const Place& at, char16_t digit);

void ReadDayAfterMonth(const Place& at);
bool SettleAfterKeyword(const Place& at);
bool SettleBeforeUnit(const Place& at);
bool SettleTel(const Place& at);
bool SettleOctober(const Place& at);
void ReadRingByNeighbours(const Place& at);
void ReadExclamationInNumber(const Place& at);

void ReadShortLineAsNumber(ResultLine& line);

// A doubtful Q with a 0 or an O among its candidates, a doubtful commercial at, and an S that ties with a 5 become
// the figure behind them among figures.
void ReadMarkedFigures(ResultLine& line);

// A run of figures that holds letters like the old-style 0 and 2 is one number.
void ReadOldStyleFigures(ResultLine& line);
// A date of figures and strokes whose figures outnumber the letters in it is read as figures throughout.
void ReadFiguresOfSlashedDates(ResultLine& line);
// A number in groups of stops or commas, one of whose figures came as a letter with that figure behind it, is figures.
void ReadFiguresOfGroupedNumbers(ResultLine& line);
// The ends of a number that disagree, a brace, a bracket or an angle read for a parenthesis, are its parentheses.
void ReadBracketsOfNumbers(ResultLine& line);
void ReadFirstItemNumber(ResultLine& line, const ResultLine& following);

void CorrectLatinCharInLine(const Place& at);
void CorrectCyrillicCharInLine(const Place& at);
void CorrectCjkPageCharInLine(const Place& at);

}  // namespace qavlexo::correction
