/*
 * Puts a space before each character whose gap is at least three times the line's usual one. That
 * threshold is fixed before the first insertion, because added spaces would change the gaps and
 * the count behind it.
 */
#include <algorithm>
#include <numeric>

#include "base/arithmetic.h"
#include "correction/cjk/cjk_context.h"
#include "correction/cjk/passes.h"

namespace qavlexo::correction {
namespace {

// These leave most of their square empty.
constexpr std::u16string_view kFullWidthMarks = u"、。「」‘’“”！，：；？";

// At either end of the sorted gaps.
int ExtremeGapsToIgnore(int charCount) { return charCount > 36 ? 4 : charCount > 24 ? 3 : charCount > 12 ? 2 : 1; }

int UsualGap(const ResultLine& line) {
  // So few gaps give no useful mean, so half the thickness stands in.
  if (line.charCount <= 6) return (Thickness(line) + 1) / 2;
  std::array<int, kMaxCharsPerLine> slots;
  const std::span<int> gaps = std::span(slots).first(line.charCount - 1);
  // Overlapping boxes count as no gap, so that they cannot pull the mean below zero.
  for (int i = 1; i < line.charCount; ++i) gaps[i - 1] = std::max(GapBefore(line, i), 0);
  std::ranges::sort(gaps);
  const int ignored = ExtremeGapsToIgnore(line.charCount);
  // Stays positive: 7 characters give 6 - 2 = 4 gaps, and 13 give 12 - 4 = 8.
  const int counted = int(gaps.size()) - 2 * ignored;
  const int mean = (std::reduce(gaps.begin() + ignored, gaps.end() - ignored) + counted / 2) / counted;
  return std::max(mean, Height(line) / 4);
}

bool IsSpaceBefore(const ResultLine& line, int index, int leastGap) {
  const int gap = GapBefore(line, index);
  const bool isBesideMark =
      IsOneOf(CodeAt(line, index - 1), kFullWidthMarks) || IsOneOf(CodeAt(line, index), kFullWidthMarks);
  // With a thickness of 40 and a least gap of 30, a gap beside a mark must exceed 60.
  return gap >= leastGap && (!isBesideMark || gap > std::max(Thickness(line), 2 * leastGap));
}

void InsertSpaceBefore(ResultLine& line, int index) {
  std::copy_backward(line.chars + index, line.chars + line.charCount, line.chars + line.charCount + 1);
  const ResultChar& previous = line.chars[index - 1];
  ResultChar& space = line.chars[index];
  // The slot still holds a copy of the character moved up, whose near edge is where the space
  // ends.
  BoxOf(space) = line.vertical ? MakeBoxRect(space.left, space.right, previous.bottom, space.top)
                               : MakeBoxRect(previous.right, space.left, space.top, space.bottom);
  SetCandidates(space, {u' '});
  space.confidence = kDoubtful;
  SetCharCount(line, line.charCount + 1);
}

}  // namespace

void InsertSpacesAtWideGaps(ResultLine& line) {
  if (!InRange(Thickness(line), 10, 239)) return;
  const int leastGap = 3 * UsualGap(line);
  for (int i = 1; i < line.charCount && line.charCount < line.capacity - 1; ++i) {
    // The step passes over the new space, and the loop's own step over the character after it.
    if (IsSpaceBefore(line, i, leastGap)) InsertSpaceBefore(line, i++);
  }
}

}  // namespace qavlexo::correction
