/*
 * Splits a ragged area of the separator map by painting lines of separator through it where its
 * outline steps far back. CutRegionAtOutlineNotches traces the area's kExamined pixels, closes the
 * notches that hold nothing but idle separator, and then walks from each large jump that remains
 * in search of clear lines. Both sides share one set of outlines, which the filling keeps in step
 * with the map and the cutting only reads, so the filling has to come first. After a cut the
 * remaining pixels turn free, ready to be flooded again.
 */
#include <cstdlib>

#include "base/language.h"
#include "layout/regions/cuts.h"

namespace qavlexo::segmentation {
namespace {

constexpr int kMinJump = 9;
constexpr int kFreeWalkLength = 20;

// One side of a ragged area. `outward` is -1 for its top or left and 1 for its bottom or right.
struct AreaSide {
  const SegmentedPage& page;
  InclusiveBox box;
  const Outlines& outlines;
  int outward;
};

bool IsIdleSeparator(const SegmentedPage& page, const InclusiveBox& box) {
  for (int y = box.top; y <= box.bottom; ++y) {
    if (std::ranges::count(RowPart(page.map, y, ColumnsOf(box)), MapMark::kSeparator) < Width(box)) return false;
  }
  // Separator may cover the ink of a large region, and a notch with such ink must stay outside the
  // area.
  return !BoxHolds(page.labels, box, InkLabel::kLarge);
}

// Refers into the shared outlines, so an assignment changes what the later steps see.
int& RowEnd(const AreaSide& side, int y) { return FarEndOf(side.outlines.rows[y], side.outward); }
int EdgeColumn(const AreaSide& side) { return FarEnd(ColumnsOf(side.box), side.outward); }

// The notch lies above (step -1) or below the part of the area that reaches the edge.
void FillNotch(const AreaSide& side, const InclusiveBox& notch, int step) {
  PaintBox(side.page.map, notch, kExamined);
  const int nearRow = NearEnd(RowsOf(notch), step), farRow = FarEnd(RowsOf(notch), step);
  for (int x = notch.left; x <= notch.right; ++x) {
    int& columnEnd = FarEndOf(side.outlines.columns[x], step);
    // Closes the gap between the column's old end and the notch. With step -1, notch rows 10 to 19
    // and a column that starts at 23, rows 23 to 20 are marked and the column then starts at 10.
    for (int y = columnEnd; Ahead(y, nearRow, step) > 0; y += step) At(side.page.map, x, y) = kExamined;
    if (Ahead(columnEnd, farRow, step) > 0) columnEnd = farRow;
  }
  for (int y = notch.top; y <= notch.bottom; ++y) RowEnd(side, y) = EdgeColumn(side);
}

// Fills the outline's steps from row `from` on. Answers the first row that it left as it was.
int FillNotchesFrom(const AreaSide& side, int from, int step) {
  const int edge = EdgeColumn(side), limit = FarEnd(RowsOf(side.box), step);
  while (Ahead(from, limit, step) >= 0 && RowEnd(side, from) != edge) {
    const int end = RowEnd(side, from);
    const int next = SkipWhile(from, limit, step, [&](int y) { return RowEnd(side, y) == end; });
    // With the edge at 100, `outward` 1 and rows 40 to 49 all ending at 80, the notch is columns
    // 81 to 100 of those rows.
    const InclusiveBox notch = BoxOfLines(Axis::kRows, Between(from, next - step), Between(end + side.outward, edge));
    if (!IsIdleSeparator(side.page, notch)) break;
    FillNotch(side, notch, step);
    from = next;
  }
  return from;
}

void FillNotches(const AreaSide& side) {
  const auto reachesEdge = [&](int y) { return RowEnd(side, y) == EdgeColumn(side); };
  for (int from = side.box.top; const auto run = NextRun(from, side.box.bottom, 1, reachesEdge);) {
    FillNotchesFrom(side, run->first - 1, -1);
    // Filled rows now reach the edge themselves, so the search goes on from the first row left
    // alone.
    from = FillNotchesFrom(side, run->last + 1, 1);
  }
}

// Paints the first clear lines that a walk from `start` meets as separator.
bool CutClearLines(const AreaSide& side, Axis axis, Interval range, int start, int step) {
  const std::span<const Interval> outline = OutlineOf(side.outlines, axis);
  const int inward = -side.outward;
  bool painted = false;
  int scanEnd = 0;
  for (int line = start, walked = 0; Ahead(line, FarEnd(range, step), step) >= 0; line += step, ++walked) {
    const int farEnd = FarEnd(outline[line], inward);
    // From the 21st line on, the walk continues only while the previous scan got beyond this
    // line's far end. A band of clear lines can thus run on, but the search for one ends.
    if (walked >= kFreeWalkLength && Ahead(farEnd, scanEnd, inward) <= 0) break;
    scanEnd = SkipWhile(NearEnd(outline[line], inward), farEnd, inward,
                        [&](int at) { return !StopsCut(OnLine(side.page.labels, axis, line, at)); });
    const bool clear = scanEnd == farEnd + inward;
    if (!clear && painted) break;
    if (clear) PaintBox(side.page.map, BoxOfLines(axis, {line, line}, outline[line]), MapMark::kSeparator);
    painted |= clear;
  }
  return painted;
}

// Tries a cut wherever the side steps far back between two of the lines in `range`.
bool CutAtJumps(const AreaSide& side, Axis axis, Interval range) {
  const std::span<const Interval> outline = OutlineOf(side.outlines, axis);
  const int edge = FarEnd(ExtentOf(side.box, axis), side.outward);
  const auto depth = [&](int line) { return Ahead(FarEnd(outline[line], side.outward), edge, side.outward); };
  // Reads the line after `line` as well, so the range must end before the last traced line.
  const auto jump = [&](int line) { return std::abs(depth(line) - depth(line + 1)); };
  int largestJump = 0;
  for (int line = range.first; line <= range.last; ++line) largestJump = std::max(largestJump, jump(line));

  bool cut = false;
  for (int line = range.first; line <= range.last; ++line) {
    // With a largest jump of 60, a step from depth 0 to 12 is passed over because 12 is below 30,
    // while one from 28 to 40 counts.
    if (jump(line) < kMinJump || std::max(depth(line), depth(line + 1)) < largestJump / 2) continue;
    // The walk starts four lines inside the part that reaches further and crosses the jump.
    const int step = depth(line + 1) < depth(line) ? -1 : 1;
    const int start = std::clamp(step < 0 ? line + 4 : line - 3, range.first, range.last);
    cut |= CutClearLines(side, axis, range, start, step);
  }
  return cut;
}

bool IsNarrowJapaneseColumn(const InclusiveBox& box, int charHeight) {
  return g_languageId == LanguageId::kJapanese && Width(box) > 2 * charHeight && Width(box) < 7 * charHeight &&
         Height(box) > 4 * Width(box);
}

}  // namespace

bool CutRegionAtOutlineNotches(const SegmentedPage& page, const InclusiveBox& box, const Outlines& outlines) {
  if (!TraceOutlines(page.map, box, outlines)) return false;
  const AreaSide sides[] = {{page, box, outlines, -1}, {page, box, outlines, 1}};
  for (const AreaSide& side : sides) FillNotches(side);

  const bool narrow = IsNarrowJapaneseColumn(box, page.charHeight);
  const Interval columns = ColumnsOf(Inset(box, (narrow ? 1 : 2) * page.charHeight));
  bool cut = false;
  for (const AreaSide& side : sides) cut |= CutAtJumps(side, Axis::kColumns, columns);
  // In a narrow column, a cut between columns rules out further cuts between rows.
  if (!(narrow && cut)) {
    for (const AreaSide& side : sides) cut |= CutAtJumps(side, Axis::kRows, RowsOf(Inset(box, 8)));
  }
  // Filled notches are freed along with the rest; without a cut they stay kExamined.
  if (cut) ReplaceInBox(page.map, box, kExamined, MapMark::kFree);
  return cut;
}

}  // namespace qavlexo::segmentation
