#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "barcode/pdf417/wide_bars.h"

namespace qavlexo::pdf417 {
namespace {

using Runs = std::span<const Pdf417Run>;

constexpr int kMostEdgePoints = 20;
constexpr int kMostFrayedLines = 2;

struct FittedLine {
  PixelPoint through;
  double columnsPerLine;  // positive when the line leans to the right as it goes down
};

PixelPoint PointOnLine(const FittedLine& edge, int line) {
  return {int(edge.through.x + (line - edge.through.y) * edge.columnsPerLine + 0.5), line};
}

std::optional<FittedLine> FitLineThroughEnds(PixelPoint first, PixelPoint last) {
  if (first.x == last.x) return FittedLine{first, 0};
  if (first.y == last.y) return std::nullopt;
  return FittedLine{first, double(last.x - first.x) / (last.y - first.y)};
}

// The left edge of the first few runs that cross the whole bar.
std::optional<FittedLine> FitLeftEdge(std::ranges::range auto runs, int dominantWidth) {
  PixelPoint first{};
  PixelPoint last{};
  int count = 0;
  for (const Pdf417Run& run : runs) {
    if (std::abs(Width(run) - dominantWidth) >= 2) continue;
    last = {run.left, run.line};
    if (count == 0) first = last;
    if (++count == kMostEdgePoints) break;
  }
  return count < 2 ? std::nullopt : FitLineThroughEnds(first, last);
}

// Where a bar leans so that its right corner sticks out, its left corner is on the first line that crosses all of it.
int FirstFullLine(std::ranges::range auto runs, int dominantWidth) {
  return std::ranges::find_if(runs, [=](const Pdf417Run& run) { return Width(run) >= dominantWidth - 1; })->line;
}

int TopCornerLine(Runs runs, const FittedLine& edge, int dominantWidth) {
  if (edge.columnsPerLine < 0) return runs.front().line;
  if (edge.columnsPerLine > 0) return FirstFullLine(runs, dominantWidth);
  int frayed = 0;
  while (frayed < kMostFrayedLines && 4 * Width(runs[frayed]) <= dominantWidth) ++frayed;
  return runs[frayed].line;
}

int BottomCornerLine(Runs runs, const FittedLine& edge, int dominantWidth) {
  return edge.columnsPerLine < 0 ? FirstFullLine(runs | std::views::reverse, dominantWidth) : runs.back().line;
}

// The smallest of the most frequent widths.
std::optional<int> DominantWidth(Runs runs, WorkMemory work) {
  int widest = 0;
  for (const Pdf417Run& run : runs) widest = std::max(widest, Width(run));
  const std::span<int> histogram = CarveZeroedArray<int>(work, widest + 1);
  if (AnyMissing(histogram)) return std::nullopt;
  for (const Pdf417Run& run : runs) ++histogram[Width(run)];
  return std::ranges::max_element(histogram) - histogram.begin();
}

}  // namespace

std::optional<Pdf417PatternColumn> MeasurePatternColumn(Runs runs, WorkMemory work) {
  const std::optional<int> width = DominantWidth(runs, work);
  if (!width) return std::nullopt;
  const std::optional<FittedLine> topEdge = FitLeftEdge(runs, *width);
  const std::optional<FittedLine> bottomEdge = FitLeftEdge(runs | std::views::reverse, *width);
  if (!topEdge || !bottomEdge) return std::nullopt;
  return Pdf417PatternColumn{*width, PointOnLine(*topEdge, TopCornerLine(runs, *topEdge, *width)),
                             PointOnLine(*bottomEdge, BottomCornerLine(runs, *bottomEdge, *width))};
}

}  // namespace qavlexo::pdf417
