/*
 * Turns the spaces between neighbouring characters into the figures that the word-break rules
 * compare against. MeasureGaps fills a LineGaps in one walk, then derives the mean and the
 * reference from its sums and the widths it saw. ShortLineMean reads the stored gaps again, so it
 * has to come after.
 */
#include "correction/spacing/gaps.h"

#include <algorithm>
#include <numeric>

namespace qavlexo::correction {
namespace {

constexpr int kSmallestMean = 3;

// Which gap widths occur. The last entry is a sentinel, two empty entries past the widest gap.
using GapWidths = std::array<bool, kGapLimit + 3>;

// Widths 2, 3 and 6 give 7: entries 4 and 5 are two holes, 7 is stepped over uncounted, 8 to 241
// are 234 more, and the sentinel at 242 yields 243 - 236. The sentinel also stops the inner loop.
int GapReference(GapWidths occurs) {
  occurs.back() = true;
  int reference = 0;
  int holes = 0;
  int width = int(std::ranges::find(occurs, true) - occurs.begin());
  while (width < kGapLimit - 1) {
    if (occurs[width]) {
      ++width;
      continue;
    }
    for (; !occurs[width]; ++width) ++holes;
    reference = width + 1 - holes;
    width += 2;
  }
  return reference;
}

bool IsGapCounted(const ResultChar& after) {
  return !IsKanaOrIdeograph(Code(after)) || IsEnglishPage() || IsKoreanPage();
}

void CountScripts(const ResultLine& line, LineGaps& gaps) {
  for (const ResultChar& glyph : Chars(line)) {
    gaps.letterCount += IsLetter(Code(glyph));
    gaps.digitCount += IsDigit(glyph);
    if (!IsCjkCharacter(Code(glyph))) continue;
    ++gaps.cjkCount;
    gaps.cjkWidth += Width(glyph);
    gaps.cjkHeight += Height(glyph);
  }
  // One less than the count, so eleven characters 20 wide give 22; at least 1, so a line with none
  // divides safely by 1.
  const int divisor = std::max(gaps.cjkCount - 1, 1);
  gaps.cjkWidth /= divisor;
  gaps.cjkHeight /= divisor;
}

// How many of the largest gaps, and as many of the smallest, stay out of a short line's mean.
int ExtremesToDrop(int charCount) { return charCount >= 37 ? 4 : charCount >= 25 ? 3 : charCount >= 13 ? 2 : 1; }

}  // namespace

LineGaps MeasureGaps(const ResultLine& line) {
  LineGaps gaps{};
  gaps.smallest = gaps.largest = std::abs(GapBetween(line.chars[0], line.chars[1]));
  GapWidths occurs{};
  int counted = 0, gapSum = 0, widthSum = 0;
  for (int i = 1; i < line.charCount; ++i) {
    const int gap = gaps.before[i] = GapBetween(line.chars[i - 1], line.chars[i]);
    if (!IsGapCounted(line.chars[i])) continue;
    gaps.before[i] = std::clamp(gap, 0, kGapLimit - 1);
    // A gap that had to be clamped stays out of the statistics, which also keeps the index into
    // `occurs` within range.
    if (gaps.before[i] != gap) continue;
    occurs[gap] = true;
    ++counted;
    gapSum += gap;
    widthSum += Width(line.chars[i]);
    gaps.smallest = std::min(gaps.smallest, gap);
    gaps.largest = std::max(gaps.largest, gap);
  }
  const int extremes = gaps.smallest + gaps.largest;
  // One smallest and one largest gap are left out: 3, 4, 5 and 20 give (32 - 23) / 2 = 4.
  gaps.mean = std::max(counted <= 2 ? extremes / 2 : (gapSum - extremes) / (counted - 2), kSmallestMean);
  gaps.meanCharWidth = widthSum / std::max(counted, 1);
  gaps.reference = GapReference(occurs);
  CountScripts(line, gaps);
  return gaps;
}

int ShortLineMean(const ResultLine& line, const LineGaps& gaps) {
  if (line.charCount <= 6) return (Height(line) + 1) / 2;

  // Sorting a copy keeps the line's own gaps in character order.
  auto copy = gaps.before;
  const std::span sorted = std::span(copy).subspan(1, line.charCount - 1);
  std::ranges::sort(sorted);
  const int dropped = ExtremesToDrop(line.charCount);
  // Seven characters have six gaps and lose two, so `kept` is at least 4 here.
  const int kept = int(sorted.size()) - 2 * dropped;
  const int sum = std::accumulate(sorted.begin() + dropped, sorted.end() - dropped, 0);
  return std::max({(sum + kept / 2) / kept, Height(line) / (IsKoreanPage() ? 5 : 4), kSmallestMean});
}

bool IsInsideUnspacedScript(const Gap& gap) {
  return IsKanaOrIdeograph(Code(gap.left)) && IsKanaOrIdeograph(Code(gap.right)) && gap.index > 1 &&
         !IsLatin(g_languageId) && !IsKoreanPage();
}

}  // namespace qavlexo::correction
