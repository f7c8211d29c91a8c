/*
 * Takes the lines of a zone one by one and runs the passes over each in a fixed order: merge,
 * split, context rules, lookalikes. The passes share the IdeographLine, whose typical box and gap
 * are set here before the passes that measure against them. Both are measured again after merging,
 * because joined cells change the sizes.
 */
#include <algorithm>

#include "recognition/cjk/cjk.h"
#include "recognition/cjk/second_look/passes.h"

namespace qavlexo::second_look {
namespace {

constexpr int kLeastIdeographsForClusters = 6;

// A pass may leave a line too short for the next.
bool HasContext(const IdeographLine& line) { return InRange(CellCount(line), 3, kMaxCellsPerLine); }

bool RunsWithTheText(const BoxRect& box, bool vertical) {
  return vertical ? Height(box) >= Width(box) : Width(box) >= Height(box);
}

void MergeAgainstSquares(IdeographLine& line, int ideographs) {
  // A line of 30 cells needs 5 ideographs; a short one still needs 3.
  if (ideographs < std::max(3, CellCount(line) / 6)) return;
  const std::optional<SquareIdeographs> squares = MeasureSquareIdeographs(Cells(line), line.vertical);
  if (!squares || !InRange(squares->aspect, 80, 125)) return;
  line.typical = squares->box;
  line.ideographGap = MeanIdeographGap(Cells(line), line.vertical);
  // Many means 4 of 9 cells, 8 of 24, and 12 from 36 cells on.
  MergeSplitIdeographPairs(line, squares->aspect, ideographs >= std::clamp(CellCount(line) / 3, 4, 12));
}

void CorrectCjkLine(IdeographLine& line) {
  if (!HasContext(line) || !RunsWithTheText(line.box, line.vertical)) return;
  const int ideographs = CountIdeographs(Cells(line));
  MergeAgainstSquares(line, ideographs);

  std::optional<IdeographBox> typical = FindDominantIdeographSize(Cells(line), line.vertical);
  // The count dates from before merging. With six or more ideographs, a line without a dominant
  // size is left as it is.
  if (!typical && ideographs < kLeastIdeographsForClusters) typical = AverageIdeographSize(Cells(line));
  if (!typical || !HasContext(line)) return;
  line.typical = *typical;
  SplitWideIdeographCells(line);
  line.ideographGap = MeanIdeographGap(Cells(line), line.vertical);
  ApplyCjkLineContextRules(line);
  if (HasContext(line)) CorrectIdeographLookalikes(line);
}

}  // namespace
}  // namespace qavlexo::second_look

namespace qavlexo {

void CorrectCjkLines(EngineContext& context, bool vertical) {
  ForEachLine(context.zone, [&](const TextLine& textLine) {
    second_look::IdeographLine line{MakeCjkLine(context, textLine), vertical};
    second_look::CorrectCjkLine(line);
  });
}

}  // namespace qavlexo
