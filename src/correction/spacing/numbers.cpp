// Word breaks beside figures. Figures are set at one pitch, so a narrow 1 stands inside a wide bearing of its own,
// and the gaps beside it look like spaces.

#include <algorithm>

#include "correction/spacing/gaps.h"

namespace qavlexo::correction {
namespace {

// Where the edge of the ink falls, within a pixel.
constexpr int kEdgeOfInk = 1;

bool IsWideFigure(const ResultChar& glyph) { return IsDigit(glyph) && Code(glyph) != u'1'; }

int MeanWidthOfWideFigures(const ResultLine& line) {
  int count = 0, sum = 0;
  for (const ResultChar& glyph : Chars(line)) {
    if (!IsWideFigure(glyph)) continue;
    ++count;
    sum += Width(glyph);
  }
  return sum / std::max(count, 1);
}

int MedianGapInsideNumbers(const ResultLine& line, int mean) {
  std::array<int, kMaxCharsPerLine> widths;
  int count = 0;
  for (int i = 1; i < line.charCount; ++i) {
    const int gap = GapBetween(line.chars[i - 1], line.chars[i]);
    if (IsWideFigure(line.chars[i - 1]) && IsWideFigure(line.chars[i]) && gap <= mean) {
      widths[count++] = std::max(gap, 0);
    }
  }
  if (count == 0) return -1;
  std::nth_element(widths.begin(), widths.begin() + count / 2, widths.begin() + count);
  return widths[count / 2];
}

// What a 1 lacks of the width of the other figures of the line, or of half its own height where there are none.
int LackOfOne(const ResultChar& glyph, const LineGaps& line) {
  if (Code(glyph) != u'1') return 0;
  const int figureWidth = line.figureWidth > 0 ? line.figureWidth : Height(glyph) / 2;
  return std::max(figureWidth - Width(glyph), 0);
}

// Less than a space, for faces whose 1 is set narrower than the other figures and has no wide bearing.
int MostBearingOfOne(const ResultChar& glyph) { return Code(glyph) == u'1' ? Height(glyph) / 3 : 0; }

// Two measures must agree. With what a 1 lacks taken off, the gap is no wider than the line's mean: a face may set its
// 1 to either side of its cell, so one gap can hold all of the lack, while between two 1s it holds the lack of one,
// each giving its own share. And however the 1 stands, the gaps on its two sides together exceed those between other
// figures by what it lacks, so the one gap cannot exceed them by more.
bool IsBearingOfOne(const ResultChar& left, const ResultChar& right, int width, const LineGaps& line) {
  const int leftLack = LackOfOne(left, line);
  const int rightLack = LackOfOne(right, line);
  if (leftLack + rightLack == 0) return false;
  const int mostBearing =
      std::min(std::max(leftLack, rightLack), std::max(MostBearingOfOne(left), MostBearingOfOne(right)));
  const int figureGap = line.figureGap >= 0 ? line.figureGap : std::max(line.smallest, 0);
  return width - std::max(leftLack, rightLack) <= line.mean && width <= figureGap + mostBearing + kEdgeOfInk;
}

bool AreFiguresOfANumber(const ResultChar& left, const ResultChar& right, int width, const LineGaps& line) {
  return IsDigit(left) && IsDigit(right) && left.confidence > kDoubtful && right.confidence > kDoubtful &&
         (width <= line.mean || IsBearingOfOne(left, right, width, line));
}

// A decimal point or a thousands comma stands between the figures of one number, so no word ends in front of it.
bool IsBeforeMarkInNumber(const ResultLine& line, const LineGaps& gaps, int index) {
  return IsDigit(line.chars[index - 1]) && IsOneOf(line.chars[index], u".,") && IsDigit(CharAt(line, index + 1)) &&
         gaps.before[index] <= 2 * gaps.mean;
}

// The 1 of many serif faces has the foot and the flag of their l and I, and the classifier, which sees no
// neighbours, often reads it so; the look-alikes settle it only once the spaces are in. Until then, an l or an I
// whose run of figures, marks and such strokes reaches a sure digit on one side and no letter on either is a 1,
// and the rules for figures hold for it. Without this, the wide bearings of those 1s read as spaces, and a table's
// figures come out as "1 ,3 18. 1". The run ends at a gap of twice the line's mean, which no number holds, so that
// the word after a number is no part of it.
bool IsStrokeOrMark(const ResultChar& glyph) { return IsOneOf(glyph, u"lI.,"); }

bool IsSureDigit(const ResultChar& glyph) { return IsDigit(glyph) && glyph.confidence > kDoubtful; }

// What stands first beyond the strokes and marks next to the character, looking one way; nothing past a wide gap.
const ResultChar& BeyondStrokes(const ResultLine& line, const LineGaps& gaps, int index, int step) {
  for (int at = index + step; at >= 0 && at < line.charCount; at += step) {
    if (gaps.before[std::max(at, at - step)] >= 2 * gaps.mean) break;
    if (!IsStrokeOrMark(line.chars[at])) return line.chars[at];
  }
  return kNoChar;
}

bool IsOneReadAsStroke(const ResultLine& line, const LineGaps& gaps, int index) {
  if (index < 0 || index >= line.charCount || !IsOneOf(line.chars[index], u"lI")) return false;
  const ResultChar& before = BeyondStrokes(line, gaps, index, -1);
  const ResultChar& after = BeyondStrokes(line, gaps, index, 1);
  return (IsSureDigit(before) || IsSureDigit(after)) && !IsLetter(Code(before)) && !IsLetter(Code(after));
}

// The character as the figure rules see it: such a stroke as a 1, as sure as a digit must be to count.
ResultChar AsFigure(const ResultLine& line, const LineGaps& gaps, int index) {
  ResultChar glyph = line.chars[index];
  if (!IsOneReadAsStroke(line, gaps, index)) return glyph;
  Recode(glyph, u'1', std::max<int>(glyph.confidence, kDoubtful + 1));
  return glyph;
}

bool IsFigure(const ResultLine& line, const LineGaps& gaps, int index) {
  return IsSureDigit(CharAt(line, index)) || IsOneReadAsStroke(line, gaps, index);
}

// A 1 read as a stroke on either side of the gap, with a figure on the other: the figure rules judge it.
bool IsBesideOneReadAsStroke(const ResultLine& line, const LineGaps& gaps, int index) {
  if (!IsOneReadAsStroke(line, gaps, index - 1) && !IsOneReadAsStroke(line, gaps, index)) return false;
  if (IsFigure(line, gaps, index - 1) && IsFigure(line, gaps, index)) {
    return AreFiguresOfANumber(AsFigure(line, gaps, index - 1), AsFigure(line, gaps, index), gaps.before[index], gaps);
  }
  const bool beforeMark =
      IsFigure(line, gaps, index - 1) && IsOneOf(line.chars[index], u".,") && IsFigure(line, gaps, index + 1);
  return beforeMark && gaps.before[index] <= 2 * gaps.mean;
}

// Nor does a word start behind the mark: the mark stands inside the number like a figure, with the gaps on its two
// sides alike but for what a 1 after it lacks, while a number that ends a sentence has a whole space after its full
// stop. Without this, "6.1500" came out as "6. 1500" in short lines, where the gap after the stop stood out. A 1
// stands in the middle of the width it lacks, so the gap after the mark holds half of that, and a 1 in front of the
// mark widens the gap before it as much: counting more let the space go after a sentence that ends in a number, in
// a face whose 1 is much narrower than its other figures, and after the comma of a list such as "1, 1, 2". A 1 read
// as a stroke is held to the same measure as the figure it is, so that those spaces stay however it was read.
bool IsAfterMarkInNumber(const ResultLine& line, const LineGaps& gaps, int index) {
  const auto isFigure = [&](int at) { return IsDigit(line.chars[at]) || IsOneReadAsStroke(line, gaps, at); };
  if (index < 2 || !isFigure(index - 2) || !IsOneOf(line.chars[index - 1], u".,")) return false;
  const ResultChar figure = AsFigure(line, gaps, index);
  const int after = gaps.before[index];
  const int lack = (std::max(LackOfOne(figure, gaps) - LackOfOne(AsFigure(line, gaps, index - 2), gaps), 0) + 1) / 2;
  const bool likeGapBefore = after <= gaps.before[index - 1] + lack + kEdgeOfInk;
  return isFigure(index) && after <= 2 * gaps.mean && (after <= gaps.mean || likeGapBefore);
}

}  // namespace

void MeasureFigures(const ResultLine& line, LineGaps& gaps) {
  gaps.figureWidth = MeanWidthOfWideFigures(line);
  gaps.figureGap = MedianGapInsideNumbers(line, gaps.mean);
}

bool IsInsideNumber(const ResultLine& line, const LineGaps& gaps, int index) {
  return AreFiguresOfANumber(line.chars[index - 1], line.chars[index], gaps.before[index], gaps) ||
         IsBeforeMarkInNumber(line, gaps, index) || IsAfterMarkInNumber(line, gaps, index) ||
         IsBesideOneReadAsStroke(line, gaps, index);
}

}  // namespace qavlexo::correction
