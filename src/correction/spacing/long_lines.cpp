// Word breaks in a line that has enough of them to stand out from the gaps between letters.

#include "correction/spacing/gaps.h"

namespace qavlexo::correction {
namespace {

bool IsAtLeastTwiceANeighbour(const Gap& gap) {
  return (gap.next > 0 && gap.width >= 2 * gap.next) || (gap.previous > 0 && gap.width >= 2 * gap.previous);
}

bool IsUnderTimesANeighbour(const Gap& gap, int factor) {
  return (gap.next > 0 && gap.width < factor * gap.next) || (gap.previous > 0 && gap.width < factor * gap.previous);
}

bool IsUnderTimesBothNeighbours(const Gap& gap, int factor) {
  const bool underNext = gap.next <= 0 || gap.width < factor * gap.next;
  const bool underPrevious = gap.previous <= 0 || gap.width < factor * gap.previous;
  return (gap.next > 0 || gap.previous > 0) && underNext && underPrevious;
}

bool IsFarFromMean(const Gap& gap) { return std::abs(gap.width - gap.line.mean) > gap.line.mean / 2; }

// An opening mark or a currency sign begins a word, so the gap in front of it is judged by its width like any other.
bool OpensAWord(const ResultChar& glyph) { return IsOneOf(glyph, u"([{«“‘$"); }

bool IsSureMark(const ResultChar& glyph) {
  return (IsPunctuation(Code(glyph)) || IsOneOf(glyph, u"′@")) && glyph.confidence > kSure && !OpensAWord(glyph);
}

bool IsBearingBeforeNarrowLetter(const Gap& gap, bool capitalFollows) {
  if (!IsNarrowLetter(Code(gap.right))) return false;
  const bool likeNeighbours =
      gap.width <= 2 * gap.next && gap.width <= 2 * gap.previous && gap.next < 10 && gap.previous < 10;
  return IsJustBelowMean(gap) || (likeNeighbours && !capitalFollows) ||
         (IsTurkishPage() && gap.width < Width(gap.right));
}

Ruling JudgeAfterNarrowLetter(const Gap& gap, bool capitalFollows) {
  if (!IsNarrowLetter(Code(gap.left))) return {};
  const int mean = gap.line.mean;
  if (std::abs(gap.width / 2 - mean) <= mean / 2 && gap.width <= mean) return kNoBreak;
  if (gap.width < 2 * gap.next && gap.width < 2 * gap.previous && !capitalFollows) return kNoBreak;
  if (Code(gap.right) == u'j' && IsAtLeastTwiceANeighbour(gap) && gap.width > mean) return kBreak;
  return {};
}

// The hook of an f and the tail of a j reach into the space, which then measures narrow.
Ruling JudgeOverhang(const Gap& gap) {
  const bool overhangs = (Code(gap.left) == u'f' && IsOneOf(gap.right, u"l1iıtampsFb0")) ||
                         (Code(gap.left) == u'a' && Code(gap.right) == u'j');
  if (!overhangs || IsTooNarrowForSpaceUnderHook(gap)) return {};
  if (IsFrenchPage() && (ExceedsTimes(gap, 2, gap.next) || ExceedsTimes(gap, 2, gap.previous))) return kBreak;
  if (!IsEnglishPage() || !(IsAtLeastTwiceANeighbour(gap) || gap.width >= 3 * gap.line.mean / 4)) return {};
  if (IsOneOf(gap.right, u"ijl1") && IsUnderTimesANeighbour(gap, 2)) return kNoBreak;
  return gap.width > gap.next || gap.width > gap.previous;
}

// The gap in front of a narrow letter holds its other bearing, or half of it where a narrow letter stands there too.
int BearingInFront(const Gap& gap) { return IsOneOf(gap.preceding, u"ijl1I") ? gap.previous / 2 : gap.previous; }

// Whether more than the line's mean is left of a gap behind a narrow letter once a bearing like the one in front of
// the letter is taken off.
bool LeavesMoreThanBearing(const Gap& gap) {
  return gap.previous > 0 && gap.width - BearingInFront(gap) > gap.line.mean;
}

// A 1 stands in the wide cell of a figure, so the space after one that a word follows, as in "in 2011 we" or "gate 1
// opens", measures under three times the gap in front of the 1 and would pass for its bearing. Where a letter follows
// and what a bearing like the one in front of the 1 leaves of the gap is more than the line's mean, it is a space.
bool IsSpaceBetweenOneAndLetter(const Gap& gap) {
  return Code(gap.left) == u'1' && IsLetter(Code(gap.right)) && LeavesMoreThanBearing(gap);
}

// Faces that set i, j and l far from their neighbours widen the gap in front of the letter as much, and a space after
// the letter then measures under three times that gap. It is a space where it reaches three times the gap on either
// side, or where what a bearing like the one in front of the letter leaves of it is more than the line's mean.
bool IsSpaceAfterWideSetLetter(const Gap& gap) {
  return IsOneOf(gap.left, u"ijl") && (!IsUnderTimesBothNeighbours(gap, 3) || LeavesMoreThanBearing(gap));
}

// A wide gap after a narrow letter may be no more than the letter's bearing, while it stays under three times a
// neighbouring gap; after a 1 either neighbour keeps the gap inside a number, since figures are set at one pitch.
bool IsBearingOfNarrowLetter(const Gap& gap) {
  if (!IsOneOf(gap.left, u"ijl1") || gap.width <= 0 || !IsUnderTimesANeighbour(gap, 3)) return false;
  return !IsSpaceBetweenOneAndLetter(gap) && !IsSpaceAfterWideSetLetter(gap);
}

bool IsBreakAmongLargeGaps(const Gap& gap) {
  const LineGaps& line = gap.line;
  const bool inRange = gap.width >= line.smallest && gap.width <= line.largest;
  if (gap.width <= line.mean && !(IsFarFromMean(gap) && inRange)) return false;

  const bool likeNeighbours = gap.next > 0 && std::abs(gap.width - gap.next) < line.mean && gap.previous > 0 &&
                              std::abs(gap.width - gap.previous) <= line.mean;
  if (likeNeighbours && gap.width < 2 * line.mean && gap.width < 4 * line.reference / 5) return false;
  return !(IsEnglishPage() && IsBearingOfNarrowLetter(gap));
}

bool IsTightFrenchBreak(const Gap& gap) {
  return IsFrenchPage() && gap.next != 0 && gap.width > 4 * gap.next && gap.previous != 0 &&
         gap.width > 4 * gap.previous && gap.width > gap.line.mean / 2;
}

bool IsBreakBetweenSyllables(const Gap& gap) {
  return gap.line.letterCount == 0 && IsHangulOrHanja(Code(gap.left)) && IsHangulOrHanja(Code(gap.right)) &&
         gap.next > 0 && 2 * gap.width > 3 * gap.next && gap.previous > 0 && 2 * gap.width > 3 * gap.previous &&
         gap.width > Height(gap.right) / 2;
}

bool IsBreakAmongSmallGaps(const Gap& gap) {
  const LineGaps& line = gap.line;
  const bool standsOut = gap.width > line.reference && gap.width > gap.next && gap.width > gap.previous;
  return (gap.width >= 2 * line.mean && (gap.width >= line.meanCharWidth / 2 || standsOut)) ||
         IsTightFrenchBreak(gap) || IsBreakBetweenSyllables(gap);
}

Ruling JudgeBySize(const Gap& gap) {
  if (gap.line.mean > gap.line.largest) return gap.width >= gap.line.mean ? kBreak : Ruling{};
  if (LeanToLargest(gap) >= 0) return IsBreakAmongLargeGaps(gap);
  return IsBreakAmongSmallGaps(gap) ? kBreak : Ruling{};
}

bool IsBreakAfterEnglishF(const Gap& gap) {
  const int measured = GapBetween(gap.left, gap.right);
  return IsEnglishPage() && Code(gap.left) == u'f' && !IsNarrowLetter(Code(gap.right)) &&
         measured > 5 * gap.line.mean / 4 && measured >= gap.next && measured >= gap.previous;
}

bool IsBreakBeforeLastChar(const Gap& gap) {
  const bool standsOut = gap.width >= 2 * gap.line.mean && ExceedsTimes(gap, 2, gap.previous);
  return (LeanToLargest(gap) > 0 || standsOut) && IsFarFromMean(gap);
}

}  // namespace

bool IsBreakInLongLine(const ResultLine& line, const LineGaps& gaps, int index) {
  const ResultChar& left = line.chars[index - 1];
  const ResultChar& right = line.chars[index];
  const bool isLast = index == line.charCount - 1;
  const int next = isLast ? 0 : GapBetween(right, line.chars[index + 1]);
  const int previous = index >= 2 ? std::abs(GapBetween(line.chars[index - 2], left)) : next;
  const ResultChar& preceding = CharAt(line, index - 2);
  const Gap gap{gaps, index, preceding, left, right, gaps.before[index], previous, next};

  if (IsInsideUnspacedScript(gap)) return false;
  if (isLast) return IsBreakBeforeLastChar(gap);

  const bool capitalFollows = IsUpperLetter(CodeAt(line, index + 1));
  if (IsInsideNumber(line, gaps, index) || IsSureMark(right) || IsBearingBeforeNarrowLetter(gap, capitalFollows))
    return false;
  if (const Ruling ruling = JudgeAfterNarrowLetter(gap, capitalFollows)) return *ruling;
  if (const Ruling ruling = JudgeOverhang(gap)) return *ruling;
  if (const Ruling ruling = JudgeBySize(gap)) return *ruling;
  return IsBreakAfterEnglishF(gap);
}

}  // namespace qavlexo::correction
