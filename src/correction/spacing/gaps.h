// The gaps of a line, and the two sets of rules that tell word breaks among them.
#pragma once

#include <array>
#include <optional>

#include "correction/glyphs/line.h"

namespace qavlexo::correction {

// Gaps and lines of this size or more are beyond the statistics.
constexpr int kGapLimit = 240;

struct LineGaps {
  std::array<int, kMaxCharsPerLine> before;  // the gap in front of each character
  int mean;                                  // without the extremes
  int smallest;
  int largest;
  int reference;  // where the gaps would end if their histogram had no holes
  int meanCharWidth;
  int letterCount;
  int digitCount;
  int figureWidth;  // the mean of the digits other than 1, 0 where the line has none
  int figureGap;    // the median gap between two such digits inside a number, -1 where none stand so
  int cjkCount;
  int cjkWidth;  // a little above the mean
  int cjkHeight;
};

inline int Spread(const LineGaps& gaps) { return gaps.largest - gaps.smallest; }

// The line has two characters or more.
LineGaps MeasureGaps(const ResultLine& line);

// What takes the place of the mean where a line has too few word breaks to show in it.
int ShortLineMean(const ResultLine& line, const LineGaps& gaps);

// Once the line's mean is settled.
void MeasureFigures(const ResultLine& line, LineGaps& gaps);

// One gap, with the characters and the gaps on either side of it.
struct Gap {
  const LineGaps& line;
  int index;                    // of the character after it
  const ResultChar& preceding;  // the character before `left`, or none
  const ResultChar& left;
  const ResultChar& right;
  int width;
  int previous;
  int next;
};

// Whether a rule sees a word break; nothing when it leaves the gap to the next rule.
using Ruling = std::optional<bool>;
constexpr bool kBreak = true;
constexpr bool kNoBreak = false;

// Their side bearings make the gaps beside them look wide.
inline bool IsNarrowLetter(char16_t code) { return IsOneOf(code, u"il1I") || (code == u'ı' && IsTurkishPage()); }

inline bool IsJustBelowMean(const Gap& gap) {
  return gap.width < gap.line.mean && gap.line.mean - gap.width <= gap.line.mean / 2;
}

// The hook of an f reaches into the space after it, but never takes more than half of one: a gap no wider than half
// the line's mean lies inside a word however its neighbours measure, as between the f and the o of "before".
inline bool IsTooNarrowForSpaceUnderHook(const Gap& gap) { return gap.width <= gap.line.mean / 2; }

// Positive when the gap is nearer the line's largest than its smallest.
inline int LeanToLargest(const Gap& gap) {
  return std::abs(gap.width - gap.line.smallest) - std::abs(gap.width - gap.line.largest);
}

// A test against a neighbouring gap means nothing where the characters there touch.
inline bool ExceedsTimes(const Gap& gap, int factor, int neighbour) {
  return neighbour > 0 && gap.width > factor * neighbour;
}

bool IsInsideUnspacedScript(const Gap& gap);

// The gap in front of the character lies between the figures of one number, or on either side of its decimal point.
bool IsInsideNumber(const ResultLine& line, const LineGaps& gaps, int index);

bool IsBreakInLongLine(const ResultLine& line, const LineGaps& gaps, int index);
bool IsBreakInShortLine(const ResultLine& line, const LineGaps& gaps, int index);

}  // namespace qavlexo::correction
