// Word breaks in a line that is short or evenly spaced, where the height of the line stands in for its statistics.

#include <algorithm>

#include "correction/spacing/gaps.h"

namespace qavlexo::correction {
namespace {

int MostOfMean(const Gap& gap) { return 4 * gap.line.mean / 5; }
int MostOfReference(const Gap& gap) { return 4 * gap.line.reference / 5; }

bool ExceedsTwiceBothNeighbours(const Gap& gap) {
  return ExceedsTimes(gap, 2, gap.next) && ExceedsTimes(gap, 2, gap.previous);
}

// An empty ruling leaves the gap to the rules after this one, while a ruling of no break ends the
// search just as a break does.
Ruling JudgeBeforeNarrowLetter(const Gap& gap) {
  if (!IsNarrowLetter(Code(gap.right))) return {};
  const int mean = gap.line.mean;
  const bool clearlyWide = gap.width - Width(gap.right) / 3 >= mean;
  const bool standsOutNearMean = std::abs(gap.width - mean) <= mean / 2 && ExceedsTwiceBothNeighbours(gap);
  if (!IsJustBelowMean(gap) && !clearlyWide && !standsOutNearMean) return {};

  const bool smallByMean = gap.width <= MostOfMean(gap);
  const bool smallByReference = gap.width < MostOfReference(gap);
  // On Spanish pages one small measure is enough to close the gap, elsewhere both must agree. With
  // a mean of 10 and a reference of 15 the limits are 8 and 12, so a gap of 10 that got this far
  // is closed in Spanish and a break elsewhere.
  if (IsSpanishPage() ? smallByMean || smallByReference : smallByMean && smallByReference) return kNoBreak;
  if (gap.width >= (IsFrenchPage() ? MostOfMean(gap) : mean)) return kBreak;
  return {};
}

bool IsBreakUnderOverhang(const Gap& gap) {
  const bool overhangs = (IsEnglishPage() && Code(gap.left) == u'f') ||
                         (IsFrenchPage() && Code(gap.left) == u't' && IsOneOf(gap.right, u"fp"));
  // A neighbour of 0 or 1 pixel is no measure, since a gap of 2 would already double it.
  return overhangs && !IsTooNarrowForSpaceUnderHook(gap) &&
         ((gap.next > 1 && gap.width >= 2 * gap.next) || (gap.previous > 1 && gap.width >= 2 * gap.previous));
}

bool IsBearingAfterNarrowLetter(const Gap& gap) {
  if (!IsOneOf(gap.left, u"il1I")) return false;
  return (IsJustBelowMean(gap) && gap.width < gap.line.reference - gap.line.mean / 2) ||
         (gap.width <= MostOfMean(gap) && gap.width < gap.line.reference);
}

bool IsPlainlyWide(const Gap& gap) {
  const LineGaps& line = gap.line;
  // The first test matters for a mean under 5, whose fifth rounds down to 0 and would let a gap
  // equal to the mean pass.
  if (line.cjkCount == 0) return gap.width > line.mean && gap.width - line.mean >= line.mean / 5;
  return line.letterCount == 0 && gap.width >= line.mean && gap.width >= line.cjkHeight / 4;
}

bool IsWideAmongFewCjk(const Gap& gap) {
  const LineGaps& line = gap.line;
  return gap.width > MostOfMean(gap) && line.cjkCount < 15 && line.letterCount == 0 &&
         line.digitCount < 2 * line.cjkCount;
}

// Turns down a gap that JudgeMiddlingGap would otherwise take for a break.
bool IsUnconvincingInLanguage(const Gap& gap, bool betweenTightGaps) {
  const int mean = gap.line.mean;
  const bool looselySet = gap.width < mean && gap.next > mean / 2 && gap.previous > mean / 2;
  if (IsRussianPage()) {
    const bool besideWiderGap =
        std::abs(gap.next - gap.previous) > mean && gap.width < std::max(gap.next, gap.previous);
    return gap.width <= MostOfMean(gap) || besideWiderGap || looselySet;
  }
  if (IsEnglishPage()) return looselySet && gap.width > 2 * std::min(gap.next, gap.previous);
  return IsTurkishPage() && !betweenTightGaps;
}

Ruling JudgeMiddlingGap(const Gap& gap) {
  const int tight = 3 * gap.line.mean / 4;
  const bool betweenTightGaps =
      ExceedsTwiceBothNeighbours(gap) && gap.next < tight && gap.previous < tight && gap.width >= tight;
  // A gap of exactly three quarters of the mean needs equal neighbours as well: with a mean of 12,
  // a 9 between 4 and 4 stands out, but between 4 and 3 it does not. At index 1 the previous gap
  // is a copy of the next, so their equality would prove nothing there.
  const bool standsOut = betweenTightGaps && (gap.width > tight || (gap.index > 2 && gap.next == gap.previous));
  if (!standsOut && !IsWideAmongFewCjk(gap)) return {};
  // Either answer is final, so a gap turned down here does not reach IsWideForItsLine.
  return !IsUnconvincingInLanguage(gap, betweenTightGaps) && gap.width >= 4;
}

// The neighbouring gaps must be wide enough themselves for the proportion to mean something.
bool DwarfsNeighbours(const Gap& gap, int factor) {
  // For a factor of 3 and a reference of 16, a gap of 13 needs neighbours of at least 4, so it
  // passes between 4 and 4 but not between 3 and 3.
  const int meaningful = std::min(gap.line.reference / (factor + 1), gap.width >> 1);
  return gap.index >= 2 && gap.width > factor * std::max(gap.next, gap.previous) &&
         std::min(gap.next, gap.previous) >= meaningful;
}

bool IsWideForItsLine(const Gap& gap) {
  const LineGaps& line = gap.line;
  // Even a line with nearly equal gaps has a largest one, so leaning towards it counts only where
  // the gaps spread over more than a third of the mean character width.
  return (LeanToLargest(gap) >= 0 && Spread(line) > line.meanCharWidth / 3) ||
         (gap.width > line.mean && ExceedsTimes(gap, 1, gap.next) && gap.width > MostOfReference(gap)) ||
         DwarfsNeighbours(gap, 3) || (DwarfsNeighbours(gap, 2) && gap.width > 3 * line.mean / 4);
}

bool IsWithinTimesBothNeighbours(const Gap& gap, int factor) {
  const int smaller = std::min(gap.next, gap.previous);
  // A neighbour that touches or overlaps measures 0 and gives no proportion, so the answer is then
  // no.
  return smaller > 0 && gap.width <= factor * smaller;
}

// Has the last word over IsWideForItsLine, holding the gap against the height of the letter after
// it.
bool IsNarrowForItsLetter(const Gap& gap) {
  const int third = gap.line.mean / 3;
  const int height = Height(gap.right);
  if (gap.width < third && std::abs(gap.width - gap.next) < third && std::abs(gap.width - gap.previous) < third) {
    return true;
  }
  // A capital needs no support from the neighbours: at a height of 20 a gap of 5 is narrow before
  // it, while another letter needs a gap of 4 or less that is also within three times the smaller
  // neighbour.
  if (IsUpperLetter(Code(gap.right)) ? gap.width <= height / 4
                                     : gap.width <= height / 5 && IsWithinTimesBothNeighbours(gap, 3)) {
    return true;
  }
  if (IsRoundXHeightLetter(Code(gap.right)) && gap.width <= height / 3 &&
      gap.width <= 3 * std::max(gap.next, gap.previous) && gap.width < 3 * gap.line.mean / 4) {
    return true;
  }
  return gap.width < height / 3 && IsWithinTimesBothNeighbours(gap, 2);
}

}  // namespace

// The first rule to decide wins, so their order is part of the result. The index must be at least
// 1, and gaps must already hold the short line's mean and the figure measures, as FindBreaks sets
// them.
bool IsBreakInShortLine(const ResultLine& line, const LineGaps& gaps, int index) {
  const ResultChar& left = line.chars[index - 1];
  const ResultChar& right = line.chars[index];
  const int next = index + 1 < line.charCount ? std::max(GapBetween(right, line.chars[index + 1]), 0) : 0;
  // The first gap has none before it and borrows the next, so that tests on both neighbours still
  // work.
  const int previous = index >= 2 ? std::max(GapBetween(line.chars[index - 2], left), 0) : next;
  const ResultChar& preceding = CharAt(line, index - 2);
  const Gap gap{gaps, index, preceding, left, right, gaps.before[index], previous, next};

  // Figures come first, because the wide bearing of a 1 could pass for a space in the rules below.
  if (IsInsideUnspacedScript(gap) || IsInsideNumber(line, gaps, index)) return false;
  if (const Ruling ruling = JudgeBeforeNarrowLetter(gap)) return *ruling;
  if (IsBreakUnderOverhang(gap)) return true;
  if (IsBearingAfterNarrowLetter(gap)) return false;
  if (IsPlainlyWide(gap)) return true;
  if (const Ruling ruling = JudgeMiddlingGap(gap)) return *ruling;
  return IsWideForItsLine(gap) && !IsNarrowForItsLetter(gap);
}

}  // namespace qavlexo::correction
