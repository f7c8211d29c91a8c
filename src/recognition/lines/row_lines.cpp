/*
 * Turns a row of boxes into a text line by dropping those of unlikely shape and cutting the rest
 * into groups. The kept boxes go to the free end of the state's components, groups point at them
 * and the line points at its groups, so the state must stay in place while its lines are in use.
 * The line and component counts move only on success, and the next row overwrites what a refused
 * one left there.
 */
#include "recognition/lines/row_lines.h"

#include <cstdlib>

#include "base/bounded_list.h"
#include "base/language.h"
#include "page/page_descriptor.h"

namespace qavlexo {
namespace {

using Boxes = std::span<const BoxRect>;

constexpr int kCjkGroupBoxes = 12;

BoxRect UnionOf(Boxes boxes) {
  BoxRect all = boxes.front();
  for (const BoxRect& box : boxes) GrowToCover(all, box);
  return all;
}

bool LooksLikeColumn(const BoxRect& line, int boxCount) {
  if (Height(line) < Width(line) || boxCount == 1) return false;
  return IsCjk(g_languageId) ? 2 * Height(line) >= 3 * Width(line) : boxCount > 3;
}

bool IsCharacterLike(const BoxRect& box) {
  const int width = Width(box);
  const int height = Height(box);
  if (IsEmpty(box) || 3 * width >= LongerPaddedSide() || Area(box) >= 65'536) return false;
  // The upright stroke of a Hangul vowel, or of 间 and 川, stands apart from the rest of its character.
  if (16 * width < height) return IsCjk(g_languageId);
  // Height 3 or less admits a dash up to 16 times as wide as high: 45 by 3 passes, 49 by 3 does
  // not.
  return (12 * height >= width || height <= 3) && 16 * height >= width && height < 240;
}

bool CanStandAlone(const BoxRect& box) {
  return Height(box) >= 10 && Height(box) <= 4 * Width(box) && Width(box) <= 2 * Height(box);
}

// The box strictly between `after` and `before` that has the widest gap in front of it; 0 when they all touch.
int FindWidestGap(Boxes boxes, int after, int before) {
  // 0 can mean none because the search starts at `after` + 1, and touching or overlapping boxes
  // never beat it.
  int best = 0;
  int widest = 0;
  for (int i = after + 1; i < before; ++i) {
    const int gap = boxes[i].left - boxes[i - 1].right;
    if (gap > widest) {
      widest = gap;
      best = i;
    }
  }
  return best;
}

bool DifferInHeight(const BoxRect& a, const BoxRect& b) {
  // Heights 20 and 24 still count as alike, 20 and 25 do not.
  return std::abs(Height(a) - Height(b)) > std::min(Height(a), Height(b)) / 5;
}

// Each of these two returns how many of the remaining boxes make the next group.
int AlphabeticGroupSize(Boxes boxes, int lineHeight) {
  const int count = std::ssize(boxes);
  for (int i = 1; i < count - 1; ++i) {
    // Once height, count or width ends the run at i, the cut is sought among the next three boxes.
    if (!DifferInHeight(boxes[i - 1], boxes[i]) && i <= 5 && boxes[i].right - boxes[0].left < 4 * lineHeight) continue;
    const int searchEnd = std::min(i + 4, count);
    const int cut = FindWidestGap(boxes, i, searchEnd);
    if (cut == 0) return (i + searchEnd) / 2;
    // A cut before the last box would leave it alone, so it joins this group.
    return cut == count - 1 ? count : cut;
  }
  return count;
}

int CjkGroupSize(Boxes boxes) {
  const int count = std::ssize(boxes);
  if (count <= kCjkGroupBoxes + 1) return count;
  const bool moreGroupsFollow = count > 2 * kCjkGroupBoxes;
  const int after = moreGroupsFollow ? kCjkGroupBoxes : (count + 2) / 4;
  const int before = moreGroupsFollow ? 2 * kCjkGroupBoxes : count - after;
  const int widest = FindWidestGap(boxes, after, before);
  const int cut = widest > 0 ? widest : (after + before) / 2;
  // Of 14 boxes without gaps the cut would fall at 7 and leave 7, so all 14 stay together; 24 are
  // cut at 12.
  const bool leavesShortRest = count - cut < 8 && !moreGroupsFollow;
  return leavesShortRest ? count : cut;
}

}  // namespace

bool BuildRowLines(LineFinderState& state, std::span<const BoxRect> row, bool vertical) {
  // The last record is kept for a line that the hierarchy splits.
  if (row.empty() || state.lineCount >= kMaxLinesPerZone - 1) return false;
  TextLine& line = state.lines[state.lineCount];
  BoxOf(line) = UnionOf(row);
  // The sides come from the first and last box; top and bottom keep the union's values.
  if (!vertical) BoxOf(line) = MakeBoxRect(row.front().left, row.back().right, line.top, line.bottom);
  if (!vertical && LooksLikeColumn(line, std::ssize(row))) return false;

  BoundedList<BoxRect> kept{std::span(state.components).subspan(state.componentCount)};
  for (const BoxRect& box : row) {
    if (IsCharacterLike(box) && !Append(kept, box)) return false;
  }
  if (kept.count == 0 || (kept.count == 1 && !CanStandAlone(kept[0]))) return false;

  line.groupCount = 0;
  for (Boxes rest = Items(kept); !rest.empty();) {
    if (line.groupCount == kMaxGroupsPerLine || state.groupCount == kMaxGroupsPerZone) return false;
    // The size is at least 1, which UnionOf needs and which makes the loop end.
    const int size = vertical || IsCjk(g_languageId) ? CjkGroupSize(rest) : AlphabeticGroupSize(rest, Height(line));
    CharGroup& group = state.groups[state.groupCount++];
    group = {UnionOf(rest.first(size)), rest.data(), size};
    line.groups[line.groupCount++] = &group;
    rest = rest.subspan(size);
  }
  state.componentCount += kept.count;
  ++state.lineCount;
  return true;
}

void FitLineToGroups(TextLine& line) {
  BoxOf(line) = line.groupCount > 0 ? BoxOf(*line.groups[0]) : BoxRect{};
  for (const CharGroup* group : Groups(line)) GrowToCover(line, *group);
}

void AppendGroups(TextLine& line, std::span<CharGroup* const> groups) {
  for (CharGroup* group : groups) {
    // Groups beyond the limit are dropped silently; only pointers are copied, so both lines share
    // the records.
    if (line.groupCount < kMaxGroupsPerLine) line.groups[line.groupCount++] = group;
  }
}

}  // namespace qavlexo
