// Follows the module boundaries from one side of a symbol inwards, a band of modules at a time.
#include <cstdlib>

#include "barcode/square/edge_lines.h"
#include "barcode/square/locator.h"

namespace qavlexo::square {
namespace {

// No pixels are copied. From the bottom the view starts at the last image row and steps upwards;
// from the right it starts at the last column and steps leftwards.
SideView ViewFromSide(ConstImageView image, Side side) {
  if (side == kTop) return {image.pixels, image.width, image.height, 1, image.stride};
  if (side == kBottom) return {&At(image, 0, image.height - 1), image.width, image.height, 1, -image.stride};
  if (side == kLeft) return {image.pixels, image.height, image.width, image.stride, 1};
  return {&At(image, image.width - 1, 0), image.height, image.width, image.stride, -1};
}

struct Tracing {
  SideView view;
  // Refers to the profile of the TracedSide being built, so the rows added during tracing show up
  // there directly.
  EdgeProfile& profile;
  int thickness;            // of a module, as last measured
  std::span<int> frontier;  // for each column, the line where the next band begins
  BoundedList<EdgeSegment> segments;
  BoundedList<EdgeLine> lines;
};

int RunLengthAt(const SideView& view, int column, int line) {
  const bool dark = IsDark(view, column, line);
  int end = line + 1;
  while (end < view.lines && IsDark(view, column, end) == dark) ++end;
  return end - line;
}

// The runs that begin at the frontier.
void CollectEdgeSegments(Tracing& tracing) {
  BoundedList<EdgeSegment>& segments = tracing.segments;
  segments.count = 0;
  for (int column = 0; column < tracing.view.columns; ++column) {
    const int row = tracing.frontier[column];
    if (row >= tracing.view.lines) continue;
    const int runLength = RunLengthAt(tracing.view, column, row);
    EdgeSegment* const last = segments.count > 0 ? &Items(segments).back() : nullptr;
    if (last && EndColumn(*last) == column && last->row == row && last->runLength == runLength) {
      ++last->columnCount;
    } else {
      Append(segments, {column, 1, row, runLength});
    }
  }
}

// Keeps the wanted segments of the lines, and the lines that have some left.
void KeepLineSegments(Tracing& tracing, auto isWanted) {
  // Packs the kept segments at the front of the same slots, which works because the lines hold
  // them in ascending order. The spans of the lines move along. Segments in no line are lost, so
  // the next thickness estimate sees only wanted ones.
  BoundedList<EdgeSegment> kept{tracing.segments.slots};
  for (EdgeLine& line : tracing.lines) {
    const int start = kept.count;
    for (const EdgeSegment segment : line.segments) {
      if (isWanted(segment)) Append(kept, segment);
    }
    line.segments = Items(kept).subspan(start);
  }
  tracing.segments = kept;
  RemoveIf(tracing.lines, [](const EdgeLine& line) { return line.segments.empty(); });
}

std::span<int16_t> AppendEdgeRow(Tracing& tracing, RowBand band) {
  const std::span<int16_t> rows = ProfileRow(tracing.profile, tracing.profile.rowCount++);
  DrawEdgeRow(Items(tracing.lines), tracing.thickness, band, rows);
  return rows;
}

bool TraceFirstEdgeRow(Tracing& tracing) {
  for (int column = 0; column < tracing.view.columns; ++column) {
    // Leading paper is skipped, so the first boundary is where ink begins. A column without ink
    // gets the depth of the view and is left out by CollectEdgeSegments.
    tracing.frontier[column] = IsDark(tracing.view, column, 0) ? 0 : RunLengthAt(tracing.view, column, 0);
  }
  CollectEdgeSegments(tracing);
  const int tolerance = std::max(tracing.thickness / 3, 2);
  tracing.thickness = EstimateEdgeThickness(Items(tracing.segments), tracing.thickness);
  MergeEdgeSegments(tracing.segments, tracing.thickness, tracing.lines);
  if (tracing.lines.count == 0) return false;
  KeepOuterEdgeLines(Items(tracing.lines), tracing.thickness, tolerance);
  // DrawEdgeRow reads the segments of the first and last line, so emptied lines must go before it
  // runs.
  RemoveIf(tracing.lines, [](const EdgeLine& line) { return line.segments.empty(); });
  std::ranges::copy(AppendEdgeRow(tracing, {0, tracing.view.lines - 1}), tracing.frontier.begin());
  return true;
}

// Moves the segments to the far ends of their runs. False when too few of those lie in the image.
bool StepOverRuns(Tracing& tracing) {
  for (EdgeSegment& segment : tracing.segments) segment.row += segment.runLength;
  RemoveIf(tracing.segments, [&](const EdgeSegment& segment) { return segment.row >= tracing.view.lines; });
  int columns = 0;
  for (const EdgeSegment& segment : tracing.segments) columns += segment.columnCount;
  // With 101 columns, at least 25 must still have a run that ends inside the image; otherwise the
  // tracing is over.
  return columns >= (tracing.view.columns - 1) / 4;
}

// A boundary shows only where the colour changes; elsewhere it is drawn in between.
bool TraceNextEdgeRow(Tracing& tracing) {
  const std::span<const int16_t> previous = ProfileRow(tracing.profile, tracing.profile.rowCount - 1);
  CollectEdgeSegments(tracing);
  if (!StepOverRuns(tracing)) return false;
  MergeEdgeSegments(tracing.segments, tracing.thickness, tracing.lines);
  const int tolerance = std::max(tracing.thickness / 3, 1);
  // Only a run that ends about one module below the previous boundary counts. With thickness 12
  // the distance may be 8 to 16, so a run of two modules, 24, is dropped. Once a row has been
  // drawn through its middle, the rest is measured from there and fits.
  KeepLineSegments(tracing, [&](const EdgeSegment& segment) {
    return std::abs(segment.row - previous[segment.column] - tracing.thickness) <= tolerance;
  });
  if (tracing.lines.count == 0) return false;

  tracing.thickness = EstimateEdgeThickness(Items(tracing.segments), tracing.thickness);
  const auto below = [&](int distance) { return std::min(previous[0] + distance, tracing.view.lines - 1); };
  const std::span<const int16_t> rows =
      AppendEdgeRow(tracing, {below(tracing.thickness / 3), below(2 * tracing.thickness)});
  // The frontier only moves inwards, even where the drawn row lies above it.
  std::ranges::transform(rows, tracing.frontier, tracing.frontier.begin(), [](int a, int b) { return std::max(a, b); });
  return true;
}

void MergeShortRuns(BoundedList<SideRun>& runs, int shortestKept) {
  for (;;) {
    const int index = std::ranges::min_element(runs, {}, &SideRun::length) - runs.begin();
    // The first run has no predecessor to join, so merging ends when it is the shortest, even if
    // others are short too.
    if (index == 0 || runs[index].length >= shortestKept) return;
    // A short run and its successor go into the predecessor: 5, 1, 6 becomes 12 in the colour of
    // the 5. That keeps the colours alternating; a short last run goes in alone.
    for (int merged = 0; merged < 2 && index < runs.count; ++merged) {
      runs[index - 1].length += runs[index].length;
      RemoveAt(runs, index);
    }
  }
}

// False when the outer edge runs so deep that the image ends behind it.
bool ReadSideRuns(const Tracing& tracing, BoundedList<SideRun>& runs) {
  const SideView& view = tracing.view;
  // One line up to thickness 4, two up to 14 and four from 15 on. The first column is read at the
  // edge itself.
  const int inset = tracing.thickness <= 4 ? 1 : tracing.thickness / 3 < 5 ? 2 : 4;
  const std::span<const int16_t> edge = ProfileRow(tracing.profile, 0);
  for (int column = 0; column < view.columns; ++column) {
    const int line = edge[column] + (column > 0 ? inset : 0);
    if (line >= view.lines) return false;
    const bool dark = IsDark(view, column, line);
    if ((runs.count == 0 || Items(runs).back().dark != dark) && !Append(runs, {dark, 0})) break;
    ++Items(runs).back().length;
  }
  const int crowded = view.columns / (kMostSideRuns + 1);
  // A wide image raises the limit: 2560 columns and thickness 12 give 10 against 4, so runs
  // shorter than 11 are merged.
  MergeShortRuns(runs, std::max(crowded > tracing.thickness / 3 ? crowded + 1 : tracing.thickness / 3, 2));
  return true;
}

}  // namespace

std::optional<TracedSide> TraceSymbolSide(ConstImageView symbol, Side side, int moduleSize, WorkMemory& work) {
  const SideView view = ViewFromSide(symbol, side);
  TracedSide traced{.side = side,
                    .depth = view.lines,
                    .profile = {CarveArray<int16_t>(work, kMostProfileRows * view.columns), view.columns},
                    .runs = {CarveArray<SideRun>(work, kMostSideRuns)}};
  // A copy: what is carved from it is free again when this function returns, while the profile and
  // the runs, carved from `work` above, stay taken.
  WorkMemory scratch = work;
  Tracing tracing{.view = view,
                  .profile = traced.profile,
                  .thickness = moduleSize,
                  .frontier = CarveArray<int>(scratch, view.columns),
                  .segments = {CarveArray<EdgeSegment>(scratch, view.columns)},
                  .lines = {CarveArray<EdgeLine>(scratch, view.columns)}};
  if (AnyMissing(traced.profile.positions, traced.runs.slots, tracing.frontier, tracing.segments.slots,
                 tracing.lines.slots) ||
      !TraceFirstEdgeRow(tracing)) {
    return std::nullopt;
  }
  while (traced.profile.rowCount < kMostProfileRows && TraceNextEdgeRow(tracing)) continue;
  // After the first boundary, a row that cannot be traced only ends the loop. Whether the tracing
  // went deep enough is judged later, in ModulesCrossed.
  return ReadSideRuns(tracing, traced.runs) ? std::optional(traced) : std::nullopt;
}

}  // namespace qavlexo::square
