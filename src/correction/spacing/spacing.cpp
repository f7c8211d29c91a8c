#include "correction/spacing/spacing.h"

#include <algorithm>
#include <climits>

#include "correction/spacing/gaps.h"
#include "correction/spacing/type_cells.h"

namespace qavlexo::correction {
namespace {

constexpr int kSmallestLineHeight = 10;
constexpr int kLongestShortLine = 26;
constexpr int kSmallestTellingSpread = 5;
constexpr int kLeastPairsForPitch = 5;

// Whether a word break lies in front of each character.
using Breaks = std::array<bool, kMaxCharsPerLine>;

bool IsEvenlySpaced(const LineGaps& gaps) { return Spread(gaps) < kSmallestTellingSpread; }

bool IsSpacedOutCjk(const ResultLine& line, const LineGaps& gaps) {
  return gaps.cjkCount == line.charCount && gaps.smallest >= std::max(gaps.cjkHeight, gaps.cjkWidth) / 3;
}

struct GapGroup {
  int count = 0;
  int sum = 0;
  int smallest = INT_MAX;
  int largest = INT_MIN;
};

GapGroup GroupGaps(const ResultLine& line, const LineGaps& gaps, const Breaks& breaks, bool isBreak) {
  GapGroup group;
  for (int i = 1; i < line.charCount; ++i) {
    const char16_t code = CodeAt(line, i);
    if (breaks[i] != isBreak || (IsKanaOrIdeograph(code) && !IsHangulOrHanja(code))) continue;
    ++group.count;
    group.sum += gaps.before[i];
    group.smallest = std::min(group.smallest, gaps.before[i]);
    group.largest = std::max(group.largest, gaps.before[i]);
  }
  return group;
}

int TrimmedMean(const GapGroup& group) {
  const int extremes = group.smallest + group.largest;
  return group.count <= 2 ? extremes >> 1 : (group.sum - extremes) / (group.count - 2);
}

// Once a line has shown what its word breaks measure, the gaps that resemble them are breaks too.
void AddBreaksLikeThoseFound(const ResultLine& line, const LineGaps& gaps, Breaks& breaks) {
  const GapGroup betweenWords = GroupGaps(line, gaps, breaks, true);
  const GapGroup betweenLetters = GroupGaps(line, gaps, breaks, false);
  if (betweenWords.count <= 2 || betweenLetters.count == 0) return;
  const int wordGap = TrimmedMean(betweenWords);
  const int letterGap = TrimmedMean(betweenLetters);
  if (letterGap <= 1 || wordGap < (IsKoreanPage() ? 3 : 4) * letterGap) return;

  for (int i = 1; i < line.charCount - 1; ++i) {
    if (CodeAt(line, i - 1) == u'i' || IsOneOf(CodeAt(line, i), u"il1")) continue;
    // A gap that the figures on either side keep closed stays so, however near it comes to the spaces of the line.
    if (IsInsideNumber(line, gaps, i)) continue;
    const int lean = std::abs(gaps.before[i] - letterGap) - std::abs(gaps.before[i] - wordGap);
    if (lean > 0 || (lean == 0 && IsKoreanPage())) breaks[i] = true;
  }
}

// The tail of an f that hangs below the line, as that of an italic f or of a long s does, reaches back under the
// letter before it. Inside a word it meets that letter; between words it takes a good part of the space, which then
// measures no wider than the gaps between some letters, but less than three fifths of it. So a gap there a quarter
// wider than the line's mean, wider than the gap in front of the letter before it, and wider than two fifths of the
// line's spaces, is a space. A gap only a pixel or two over the mean is one between letters: small type scanned
// coarsely measures its gaps in a few pixels, and a typewriter's face leaves wide ones beside its narrow letters, as in
// "half". A letter before it that hangs as low leaves no line to measure the tail by. A letter before it that stands
// after a space, as a word of one letter or the ampersand does, has a space in front of it, which the narrowed one
// is not held against.
bool IsSpaceOverTailOfF(const ResultLine& line, const LineGaps& gaps, const Breaks& breaks, int index, int wordGap) {
  if (index < 2) return false;
  const ResultChar& left = line.chars[index - 1];
  const ResultChar& f = line.chars[index];
  const int gap = gaps.before[index];
  const bool hangs = 4 * (f.bottom - left.bottom) > Height(left);
  const bool isWiderThanLetterGaps = gap > 5 * gaps.mean / 4;
  const bool isWiderThanGapBefore = breaks[index - 1] || gap > gaps.before[index - 1];
  return Code(f) == u'f' && hangs && isWiderThanLetterGaps && isWiderThanGapBefore && 5 * gap > 2 * wordGap;
}

// Only once the line's spaces are measured, which such a space, narrowed by the tail, would make look narrower.
void AddSpacesOverTailsOfF(const ResultLine& line, const LineGaps& gaps, Breaks& breaks) {
  const GapGroup betweenWords = GroupGaps(line, gaps, breaks, true);
  if (betweenWords.count <= 2) return;
  const int wordGap = TrimmedMean(betweenWords);
  for (int i = 1; i < line.charCount; ++i) breaks[i] = breaks[i] || IsSpaceOverTailOfF(line, gaps, breaks, i, wordGap);
}

bool AreSyllables(const ResultChar& left, const ResultChar& right) {
  return IsHangulOrHanja(Code(left)) && IsHangulOrHanja(Code(right));
}

int TwiceCentreDistance(const ResultChar& left, const ResultChar& right) {
  return right.left + right.right - left.left - left.right;
}

// Syllables are set at one pitch but fill it unevenly, so the gap behind 이 can be as wide as a space. The distance
// between their centres tells the two apart.
void SetBreaksBySyllablePitch(const ResultLine& line, Breaks& breaks) {
  std::array<int, kMaxCharsPerLine> distances;
  int count = 0;
  for (int i = 1; i < line.charCount; ++i) {
    if (AreSyllables(line.chars[i - 1], line.chars[i])) {
      distances[count++] = TwiceCentreDistance(line.chars[i - 1], line.chars[i]);
    }
  }
  if (count < kLeastPairsForPitch) return;
  // About two pairs in three lie inside a word.
  std::nth_element(distances.begin(), distances.begin() + count / 3, distances.begin() + count);
  const int twicePitch = distances[count / 3];
  for (int i = 1; i < line.charCount; ++i) {
    const ResultChar& left = line.chars[i - 1];
    const ResultChar& right = line.chars[i];
    if (AreSyllables(left, right)) {
      breaks[i] = TwiceCentreDistance(left, right) > twicePitch + twicePitch / 7;
    } else if (IsDigit(left) && IsHangulOrHanja(Code(right))) {
      // From the end of a number to the centre of its unit is little more than half a pitch.
      breaks[i] = breaks[i] && right.left + right.right - 2 * left.right > 7 * twicePitch / 10;
    }
  }
}

// A colon between figures states a ratio or a scale, as "3 : 1", and its spaces are those of the text.
bool IsColonOfRatio(const ResultLine& line, int index) {
  return Code(line.chars[index]) == u':' && IsDigit(CodeAt(line, index - 1)) && IsDigit(CodeAt(line, index + 1));
}

// Old books, and typists after them, set a space in front of ; : ? and ! that measures like a word break. Outside
// French, whose spelling puts a space there, no word ends in front of such a mark where the mark ends its own word:
// the gap is one of type, not of text. A gap wider than half the line's height is a column or a form's leader.
bool IsSpaceOfTypeBeforeClosingMark(const ResultLine& line, const Breaks& breaks, int index) {
  if (IsFrenchPage() || !IsOneOf(line.chars[index], u";:?!") || IsColonOfRatio(line, index)) return false;
  // Closing quotes and brackets may stand between the mark and the end of its word.
  int end = index + 1;
  while (end < line.charCount && IsOneOf(line.chars[end], u"\"')]”’»") && !breaks[end]) ++end;
  const bool endsItsWord = end == line.charCount || breaks[end];
  return endsItsWord && GapBetween(line.chars[index - 1], line.chars[index]) <= Height(line) / 2;
}

// A typewriter sets every character in the middle of a cell of one width, so the gaps between the ink of its
// characters are as wide as the characters are narrow: the gap in front of a full stop or a comma, or beside an i or
// an f, is as wide as a word space of proportional type, and the rules, which measure gaps, see word breaks there, as
// in "the office , and" or "f or". The cells tell: a space is a cell left empty, which puts the next character two
// cells on, as in a typist's "2 . 3 ." or " ,that", while the comma of "office," stands in the next cell. Between a
// mark and the word after it the rules keep their say, since typists often ran on there without the space that the
// text has, as in "end.Then".
bool IsInNextCell(const ResultLine& line, int index, int twiceCellWidth) {
  const bool wordAfterMark = IsMarkOfItsOwnCell(line.chars[index - 1]) && !IsMarkOfItsOwnCell(line.chars[index]);
  return twiceCellWidth > 0 && !wordAfterMark &&
         AreInNeighbouringCells(line.chars[index - 1], line.chars[index], twiceCellWidth);
}

// Italian and Spanish typists wrote the raised letters of an abbreviation on the line after its stop, as in
// "Spett.le", "Ill.mo" or "s.s.s.", and struck the stop in a cell of its own, so the gaps on either side of it are
// those of any narrow character. A sentence that runs on after its stop starts with a capital after a word, and the
// words of these languages mostly end in a vowel, while an abbreviation cuts its word after a consonant: a small
// letter after the stop of a small consonant, or a lone capital and its stop after the stop of another ("S.A."), go
// on with the abbreviation. A capital I comes as an l here, so the consonant keeps "fine.Il" apart. The three stand a
// cell apart, each within a quarter of a cell of it: a space that the typist struck puts the next one a cell further.
// On the typescripts of other languages such a stop mostly has a space of the text after it even where the cells show
// none, so the rule keeps to these two.
bool IsOneCellOn(const ResultChar& left, const ResultChar& right, int twicePitch) {
  return 4 * std::abs(TwiceCentre(right) - TwiceCentre(left) - twicePitch) <= twicePitch;
}

bool ContinuesAbbreviation(const ResultLine& line, const Breaks& breaks, int index, int twiceCellWidth) {
  if (!PageIs(LanguageId::kItalian, LanguageId::kSpanish) || twiceCellWidth <= 0 || index < 2 ||
      CodeAt(line, index - 1) != u'.') {
    return false;
  }
  const char16_t before = CodeAt(line, index - 2), after = CodeAt(line, index);
  const auto isSmall = [](char16_t code) { return IsLetter(code) && !IsUpperLetter(code); };
  const bool wordGoesOn = isSmall(before) && !IsOneOf(before, u"aeiouàèéìòùáíóúü") && isSmall(after);
  const bool initialsGoOn = IsUpperLetter(before) && (breaks[index - 2] || !IsLetter(CodeAt(line, index - 3))) &&
                            IsUpperLetter(after) && CodeAt(line, index + 1) == u'.';
  return (wordGoesOn || initialsGoOn) && IsOneCellOn(line.chars[index - 2], line.chars[index - 1], twiceCellWidth) &&
         IsOneCellOn(line.chars[index - 1], line.chars[index], twiceCellWidth);
}

// The marks that stand against a word and never alone.
constexpr std::u16string_view kQuotesSetOff = u"\"'";

// A mark that ends a clause comes after the quote that closes the word, so a quote with one hard after it closes the
// word before it, however far old type set it off.
bool IsClosingQuoteBeforeMark(const ResultLine& line, const Breaks& breaks, int index) {
  return index + 1 < line.charCount && !breaks[index + 1] && IsOneOf(line.chars[index + 1], u",.;:!?");
}

// At the start of a line, a bullet or the star of a note, worn or small, reads as an apostrophe as often as a single
// quote opens the line.
bool IsLeadingMarkLikeApostrophe(const ResultChar& mark) { return Code(mark) == u'\''; }

// A quote stands against the word it opens or closes, but old books set it off from both neighbours, and an apostrophe
// that marks a letter left out as well. Where breaks are found on both sides, the narrower gap is inside the quoted
// text or the word; at either end of the line the mark belongs to the word beside it.
void KeepQuoteWithItsWord(const ResultLine& line, Breaks& breaks, int index) {
  if (!IsOneOf(line.chars[index], kQuotesSetOff)) return;
  const bool isFirst = index == 0;
  const bool isLast = index == line.charCount - 1;
  if (isFirst || isLast) {
    if (isFirst && line.charCount > 1 && !IsLeadingMarkLikeApostrophe(line.chars[index])) breaks[1] = false;
    if (isLast && index > 0) breaks[index] = false;
    return;
  }
  if (breaks[index] && IsClosingQuoteBeforeMark(line, breaks, index)) {
    breaks[index] = false;
    return;
  }
  if (!breaks[index] || !breaks[index + 1]) return;
  const int before = GapBetween(line.chars[index - 1], line.chars[index]);
  const int after = GapBetween(line.chars[index], line.chars[index + 1]);
  breaks[after < before ? index + 1 : index] = false;
}

Breaks FindBreaks(const ResultLine& line, int twiceCellWidth) {
  Breaks breaks{};
  LineGaps gaps = MeasureGaps(line);
  if (IsEvenlySpaced(gaps) && !IsSpacedOutCjk(line, gaps)) return breaks;

  const bool isShort = line.charCount <= kLongestShortLine || IsEvenlySpaced(gaps);
  if (isShort) gaps.mean = ShortLineMean(line, gaps);
  MeasureFigures(line, gaps);
  for (int i = 1; i < line.charCount; ++i) {
    breaks[i] = isShort ? IsBreakInShortLine(line, gaps, i) : IsBreakInLongLine(line, gaps, i);
  }
  AddBreaksLikeThoseFound(line, gaps, breaks);
  if (!isShort) AddSpacesOverTailsOfF(line, gaps, breaks);
  if (IsKoreanPage() && !IsSpacedOutCjk(line, gaps)) SetBreaksBySyllablePitch(line, breaks);
  for (int i = line.charCount - 1; i >= 1; --i) {
    if (breaks[i] && (IsInNextCell(line, i, twiceCellWidth) || ContinuesAbbreviation(line, breaks, i, twiceCellWidth) ||
                      IsSpaceOfTypeBeforeClosingMark(line, breaks, i))) {
      breaks[i] = false;
    }
  }
  for (int i = 0; i < line.charCount; ++i) KeepQuoteWithItsWord(line, breaks, i);
  return breaks;
}

// The space is as tall as the character after it.
void InsertSpace(ResultLine& line, int index) {
  std::copy_backward(line.chars + index, line.chars + line.charCount, line.chars + line.charCount + 1);
  ResultChar& space = line.chars[index];
  space.right = space.left;
  space.left = line.chars[index - 1].right;
  SetCandidates(space, {u' '});
  space.confidence = kSure;
  SetCharCount(line, line.charCount + 1);
}

}  // namespace

void RemoveSpaceChars(ResultLine& line) {
  SetCharCount(line, int(std::remove_if(line.chars, line.chars + line.charCount, IsSpace) - line.chars));
}

void InsertSpacesByGaps(ResultLine& line, int twiceCellWidth) {
  if (line.charCount < 2 || Height(line) < kSmallestLineHeight || Height(line) >= kGapLimit) return;
  Breaks breaks = FindBreaks(line, twiceCellWidth);
  const int charCount = line.charCount;
  // The statistics leave such gaps out, so that letters set evenly around them would take the line for one word,
  // but no word holds a gap wider than the tallest line.
  for (int i = 1; i < charCount; ++i) breaks[i] |= GapBetween(line.chars[i - 1], line.chars[i]) >= kGapLimit;
  for (int i = 1; i < charCount && line.charCount < line.capacity - 1; ++i) {
    const int inserted = line.charCount - charCount;
    if (breaks[i]) InsertSpace(line, i + inserted);
  }
}

}  // namespace qavlexo::correction
