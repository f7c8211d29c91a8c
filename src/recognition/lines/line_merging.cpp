/*
 * Tidies the lines in two rounds: first each line on its own, then pairs that lie side by side.
 * The bounds are fitted to the groups before lines are sorted out by size and joined, and again at
 * the end, because joining corrects only the right edge and moving a group corrects none. In
 * between, the bounds that steer the joining can lag behind the groups.
 */
#include "recognition/lines/line_merging.h"

#include "recognition/lines/row_lines.h"

namespace qavlexo {
namespace {

using LineList = BoundedList<TextLine>;

constexpr int kMinLineHeight = 18;
constexpr int kMinLineWidth = 20;

// A group of 10 to 19 rows before one of more than 20 must also stand near it: at 12 rows high, a
// gap of 24 passes and 25 does not.
bool IsInLineWith(const CharGroup& group, const CharGroup* next) {
  if (Height(group) < 10) return false;
  if (!next || Height(*next) <= 20) return true;
  const bool spansMiddle = group.top <= CentreY(*next) && CentreY(*next) <= group.bottom;
  return spansMiddle && (Height(group) >= 20 || next->left - group.right <= 2 * Height(group));
}

bool IsLoneDash(const CharGroup& group, const TextLine& line) {
  const int width = Width(group);
  const int height = Height(group);
  const bool dashShaped = group.count == 1 && height >= 4 && 2 * height < width && width < 10 * height;
  const bool oneEmLong = 3 * Height(line) / 4 < width && width < 6 * Height(line) / 5;
  return dashShaped && oneEmLong && std::min(group.top - line.top, line.bottom - group.bottom) > Height(line) / 4;
}

bool IsLargeText(const CharGroup& group) {
  return Height(group) > 40 && (group.count > 2 || Width(group) > 2 * Height(group));
}

// Measures against the line's bounds from before the dropping. A line of nothing but specks ends
// with no groups.
void DropLeadingSpecks(TextLine& line) {
  if (line.groupCount < 2 || line.groups[1]->left <= line.groups[0]->right) return;
  while (line.groupCount > 0) {
    const CharGroup& group = *line.groups[0];
    const CharGroup* next = line.groupCount > 1 ? line.groups[1] : nullptr;
    if (IsInLineWith(group, next) || IsLoneDash(group, line) || IsLargeText(group)) return;
    std::shift_left(line.groups.begin(), line.groups.begin() + line.groupCount--, 1);
  }
}

void JoinLines(LineList& lines, int first, int second) {
  AppendGroups(lines[first], Groups(lines[second]));
  lines[first].right = lines[second].right;
  RemoveAt(lines, second);
}

bool ContinuesShortLine(const TextLine& line, const TextLine& next) {
  const int height = Height(line);
  const int gap = next.left - line.right;
  const int groups = line.groupCount + next.groupCount;
  const bool near = gap > 0 && (gap < 3 * height / 2 || (groups == 3 && gap < 2 * Width(line)));
  const bool level = next.bottom > line.top + 3 * height / 4 && next.top < line.top + height / 4;
  const bool sameSize = 3 * Height(next) / 4 < height && 3 * height / 4 < Height(next);
  return Width(next) > 5 * Height(next) / 3 && near && level && sameSize && groups < 20;
}

bool EndsWithLargerText(const TextLine& line) {
  const int last = line.groupCount - 1;
  return last > 0 && Height(*line.groups[last]) > 3 * Height(*line.groups[last - 1]) / 2;
}

void MoveLastGroupToFront(TextLine& from, TextLine& to) {
  std::shift_right(to.groups.begin(), to.groups.begin() + ++to.groupCount, 1);
  to.groups[0] = from.groups[--from.groupCount];
}

void JoinShortLine(LineList& lines, int index) {
  TextLine& line = lines[index];
  if (Width(line) >= 4 * Height(line)) return;
  for (int next = index + 1; next < lines.count; ++next) {
    if (!ContinuesShortLine(line, lines[next])) continue;
    if (!EndsWithLargerText(line)) return JoinLines(lines, index, next);
    // The line keeps at least one group, as only a line of two or more ends with larger text. The
    // search goes on, so a later line can still be joined.
    MoveLastGroupToFront(line, lines[next]);
  }
}

bool IsWide(const TextLine& line) { return Width(line) >= 2 * Height(line); }

bool ContinuesWideLine(const TextLine& line, const TextLine& next) {
  const int height = Height(line);
  const int gap = next.left - line.right;
  const int last = line.groupCount - 1;
  // A lone group has no gap to compare with; the 0 rules out the wider limit below.
  const int lastGap = last > 0 ? line.groups[last]->left - line.groups[last - 1]->right : 0;
  const bool sameSize = 2 * height <= 3 * Height(next) && 2 * Height(next) <= 3 * height;
  const bool near = gap > 0 && (gap < height / 2 || (height > 40 && sameSize && gap < 2 * lastGap));
  const bool level = next.bottom >= line.top + 7 * height / 8 && next.top < line.top + height / 8;
  return IsWide(next) && near && level && line.groupCount + next.groupCount < 40;
}

void JoinWideLine(LineList& lines, int index) {
  if (!IsWide(lines[index])) return;
  for (int next = index + 1; next < lines.count; ++next) {
    if (ContinuesWideLine(lines[index], lines[next])) return JoinLines(lines, index, next);
  }
}

void MergeOverlappingLines(LineList& lines) {
  // Short lines go first, since a joined one may have become wide enough for the second pass.
  for (int i = 0; i < lines.count; ++i) JoinShortLine(lines, i);
  for (int i = 0; i < lines.count; ++i) JoinWideLine(lines, i);
}

}  // namespace

void CleanLines(BoundedList<TextLine>& lines) {
  for (TextLine& line : lines) {
    DropLeadingSpecks(line);
    FitLineToGroups(line);
  }
  // Beside other lines a narrow one is a stray mark; alone it is a digit in a table cell or a page number.
  const int minWidth = lines.count > 1 ? kMinLineWidth : 0;
  // The limit was set before the removal, so of two lines that are both narrow neither stays.
  RemoveIf(lines, [=](const TextLine& line) { return Height(line) < kMinLineHeight || Width(line) < minWidth; });
  MergeOverlappingLines(lines);
  std::ranges::for_each(lines, FitLineToGroups);
}

}  // namespace qavlexo
