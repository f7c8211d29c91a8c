// Where text flows around a figure, the blank rows between its lines run from the side of the box up to the figure.
// The cut follows their ends like a staircase. Positions across the box are depths: columns counted from that side.
#include <array>

#include "layout/regions/cuts.h"

namespace qavlexo::segmentation {
namespace {

constexpr int kMaxSteps = 64;
constexpr int kMinCorridorWidth = 4;

struct IndentedSide {
  const SegmentedPage& page;
  int edge;    // the column of depth 0
  int inward;  // 1 from the left side, -1 from the right
  int width;
  Interval rows;
  int minIndent;
};

// A row that is blank from the side up to some depth.
struct Step {
  int row;
  int blankLength;
};

// Clear columns between the text and the figure, from the row of one step to the row before the next.
struct Corridor {
  Interval rows;
  Interval depths;
};

int ColumnAt(const IndentedSide& side, int depth) { return side.edge + side.inward * depth; }

bool IsBlank(const IndentedSide& side, int depth, int y) {
  const uint8_t label = At(side.page.labels, ColumnAt(side, depth), y);
  return label != InkLabel::kText && label != InkLabel::kLarge;
}

int BlankLength(const IndentedSide& side, int y) {
  return SkipWhile(0, side.width - 1, 1, [&](int depth) { return IsBlank(side, depth, y); });
}

// The first and the last step span the box. False when there are too many.
bool FindSteps(const IndentedSide& side, BoundedList<Step>& steps) {
  const int charHeight = side.page.charHeight, lastRow = side.rows.last;
  Append(steps, {side.rows.first, side.width});
  for (int y = side.rows.first + charHeight; y <= lastRow; ++y) {
    Step step = {y, BlankLength(side, y)};
    if (step.blankLength < side.minIndent) continue;
    while (++y <= lastRow) {
      const int length = BlankLength(side, y);
      if (length < step.blankLength - side.minIndent / 2) break;
      if (length >= step.blankLength) step = {y, length};
    }
    if (!Append(steps, step)) return false;
    y += charHeight / 2;
  }
  if (Length({steps[steps.count - 1].row, lastRow}) <= charHeight) --steps.count;
  return Append(steps, {lastRow, side.width});
}

// Then no figure interrupts the lines.
bool MostStepsCrossTheBox(const IndentedSide& side, std::span<const Step> steps) {
  const auto crosses = [&](Step step) { return step.blankLength == side.width; };
  return std::ranges::count_if(steps.subspan(1), crosses) >= std::ssize(steps) / 2;
}

// False when a pair of steps has none.
bool FindCorridors(const IndentedSide& side, std::span<const Step> steps, BoundedList<Corridor>& corridors) {
  Step upper = steps.front();
  for (const Step lower : steps.subspan(1)) {
    const Interval rows = {upper.row, lower.row - 1};
    const auto isClear = [&](int depth) {
      return SkipWhile(rows.first, rows.last, 1, [&](int y) { return IsBlank(side, depth, y); }) > rows.last;
    };
    const auto depths =
        NextRunOf(kMinCorridorWidth, std::min(upper.blankLength, lower.blankLength) - 1, 0, -1, isClear);
    if (!depths) return false;
    if (depths->first == 0) continue;  // no text between these two
    Append(corridors, {rows, *depths});
    upper = lower;
  }
  return corridors.count > 0;
}

bool CanContinueThrough(const Corridor& corridor, const Corridor& neighbour) {
  return Covers(neighbour.depths, {corridor.depths.last - kMinCorridorWidth, corridor.depths.last});
}

// Straightens the staircase, beginning with the shallowest corridor.
void MergeCorridors(BoundedList<Corridor>& corridors) {
  for (int done = -1;;) {
    int chosen = -1;
    for (int index = 0; index < corridors.count; ++index) {
      const int depth = corridors[index].depths.last;
      if (depth > done && (chosen < 0 || depth < corridors[chosen].depths.last)) chosen = index;
    }
    if (chosen < 0) return;
    Corridor merged = corridors[chosen];
    const auto absorb = [&](int index) {
      if (!CanContinueThrough(merged, corridors[index])) return false;
      merged = {Hull(merged.rows, corridors[index].rows), Shared(merged.depths, corridors[index].depths)};
      return true;
    };
    const int first = SkipWhile(chosen - 1, 0, -1, absorb) + 1;
    const int last = SkipWhile(chosen + 1, corridors.count - 1, 1, absorb) - 1;
    corridors[first] = merged;
    for (int index = last; index > first; --index) RemoveAt(corridors, index);
    done = merged.depths.last;
  }
}

InclusiveBox BoxAt(const IndentedSide& side, Interval rows, Interval depths) {
  return BoxOfLines(Axis::kRows, rows, Between(ColumnAt(side, depths.first), ColumnAt(side, depths.last)));
}

void PaintCorridors(const IndentedSide& side, std::span<const Corridor> corridors) {
  const ImageView map = side.page.map;
  for (const Corridor& corridor : corridors) {
    const bool isFirst = &corridor == &corridors.front(), isLast = &corridor == &corridors.back();
    const int stepRow = corridor.rows.last + 1;
    const Interval textRows = {corridor.rows.first + !isFirst, stepRow - !isLast};
    PaintBox(map, BoxAt(side, textRows, {0, corridor.depths.first - 1}), MapMark::kFree);
    PaintBox(map, BoxAt(side, {corridor.rows.first, stepRow}, corridor.depths), MapMark::kSeparator);
    if (!isLast) PaintBox(map, BoxAt(side, {stepRow, stepRow}, {0, corridor.depths.last}), MapMark::kSeparator);
  }
}

// Moves the side of the box to the shallowest corridor, but no deeper than `maxDepth`.
bool CutAlongSteps(const IndentedSide& side, std::span<const Step> steps, int maxDepth, BlockStats& block) {
  std::array<Corridor, kMaxSteps> slots;
  BoundedList<Corridor> corridors = {slots};
  if (!FindCorridors(side, steps, corridors)) return false;
  MergeCorridors(corridors);
  PaintCorridors(side, Items(corridors));

  int depth = maxDepth;
  for (const Corridor& corridor : corridors) depth = std::min(depth, corridor.depths.last);
  ReplaceInBox(side.page.map, BoxAt(side, RowsOf(block.box), {0, depth - 1}), kExamined, MapMark::kFree);
  (side.inward > 0 ? block.box.left : block.box.right) = ColumnAt(side, depth);
  block.ragged = true;
  return true;
}

IndentedSide SideOf(const SegmentedPage& page, const InclusiveBox& box, int inward, int minIndent) {
  return {page, NearEnd(ColumnsOf(box), inward), inward, Width(box), RowsOf(box), minIndent};
}

}  // namespace

bool CutRegionAtIndentSteps(const SegmentedPage& page, BlockStats& block) {
  bool cut = false;
  for (const int inward : {1, -1}) {
    const IndentedSide side = SideOf(page, block.box, inward, 10 * page.charHeight);
    if (RoomBeside(block, -inward) <= side.minIndent) continue;
    std::array<Step, kMaxSteps> slots;
    BoundedList<Step> steps = {slots};
    if (!FindSteps(side, steps) || MostStepsCrossTheBox(side, Items(steps))) break;
    if (!CutAlongSteps(side, Items(steps), side.width, block)) break;
    cut = true;
  }
  return cut;
}

bool CutRegionAtIndentStepsByProfile(const SegmentedPage& page, BlockStats& block,
                                     std::span<const Interval> rowOutline) {
  bool cut = false;
  for (const int inward : {1, -1}) {
    IndentedSide side = SideOf(page, block.box, inward, 8 * page.charHeight);
    if (RoomBeside(block, -inward) <= side.minIndent) continue;
    const auto indentOf = [&](int y) { return Ahead(side.edge, NearEnd(rowOutline[y], inward), inward); };
    const auto flushRows = NextRun(block.box.top, block.box.bottom, 1, [&](int y) { return indentOf(y) == 0; });
    if (!flushRows) break;
    side.rows = *flushRows;
    int leastIndent = side.width;
    for (int y = block.box.top; y <= block.box.bottom; ++y) {
      if (indentOf(y) > 0) leastIndent = std::min(leastIndent, indentOf(y));
    }
    std::array<Step, kMaxSteps> slots;
    BoundedList<Step> steps = {slots};
    if (!FindSteps(side, steps) || !CutAlongSteps(side, Items(steps), leastIndent, block)) break;
    cut = true;
  }
  return cut;
}

}  // namespace qavlexo::segmentation
