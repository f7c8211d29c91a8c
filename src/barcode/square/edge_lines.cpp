/*
 * Turns the edge pieces seen column by column into one boundary row over the full width. The
 * pieces are first merged into nearly straight lines, then the lines inside the outline may be
 * emptied, and finally the row is drawn through what is left. The lines are spans into the segment
 * storage, so moving segments means renewing the spans as well.
 */
#include "barcode/square/edge_lines.h"

#include <cmath>
#include <optional>

#include "barcode/geometry.h"

namespace qavlexo::square {
namespace {

constexpr int kMostLines = 100;

// Works in place: the loop copies a segment before writing and writes no faster than it reads. A
// piece with a run of at most 2 that touches its neighbour in the same row is dropped, and its
// columns stay open as a gap.
void JoinNeighbours(BoundedList<EdgeSegment>& segments) {
  BoundedList<EdgeSegment> joined{segments.slots};
  for (const EdgeSegment segment : segments) {
    EdgeSegment* const current = joined.count > 0 ? &Items(joined).back() : nullptr;
    if (!current || EndColumn(*current) != segment.column || current->row != segment.row) {
      Append(joined, segment);
    } else if (segment.runLength > 2) {
      current->columnCount += segment.columnCount;
      current->runLength = std::max(current->runLength, segment.runLength);
    }
  }
  segments = joined;
}

// The line that begins with the first of `segments`.
EdgeLine LeadingLine(std::span<EdgeSegment> segments, int thickness) {
  size_t length = 1;
  while (length < segments.size() && std::abs(segments[length].row - segments[length - 1].row) <= 1) ++length;
  const EdgeLine chain{segments.first(length)};
  const float rise = Rise(chain);
  // A chain can drift away by single rows, so it is cut where it leaves its own chord: with
  // thickness 12, by more than 3 rows. Starting at 1 leaves at least one segment in the line, so
  // the loop in MergeEdgeSegments gets ahead.
  for (size_t i = 1; i < length; ++i) {
    const float predicted = First(chain).row - rise * (segments[i].column - First(chain).column);
    if (std::abs(segments[i].row - predicted) > std::max(thickness / 4, 2)) return {segments.first(i)};
  }
  return chain;
}

int MiddleColumn(const EdgeLine& line) { return First(line).column + Span(line) / 2; }
int MiddleRow(const EdgeLine& line) { return First(line).row - int(Span(line) * Rise(line) / 2); }
int RowAtMiddleColumn(const EdgeLine& line) { return int(First(line).row - Span(line) / 2 * Rise(line)); }

// How far the middle of `line` lies below `other`, if that is drawn on from `middleRow`.
int DepthBelow(const EdgeLine& line, const EdgeLine& other, int middleRow) {
  return RowAtMiddleColumn(line) - int(middleRow - (MiddleColumn(line) - MiddleColumn(other)) * Rise(other));
}

// Walks over the lines from one end. The outer edge ends with a line that is followed by a step down into the symbol;
// of the first two such lines the second counts only when it lies clearly higher.
int FindOuterEdgeLine(std::span<const EdgeLine> lines, int start, int direction, int tolerance) {
  const auto outerOf = [&](int one, int other) {
    return DepthBelow(lines[other], lines[one], RowAtMiddleColumn(lines[one])) <= -tolerance ? other : one;
  };
  // Both searches of KeepOuterEdgeLines get the same answer here, so only one of two lines is
  // kept.
  if (lines.size() == 2) return outerOf(0, 1);
  int best = start;
  std::optional<int> candidate;
  for (int next = start + direction; next >= 0 && next < std::ssize(lines); next += direction) {
    const EdgeLine& current = lines[next - direction];
    const int referenceRow = First(current).row + int(0.5f * Span(current) * Rise(lines[next]));
    const int depth = DepthBelow(lines[next], current, referenceRow);
    if (depth < -tolerance) best = next;
    if (depth <= tolerance) continue;
    if (candidate) return outerOf(*candidate, best);
    candidate = best;
  }
  // Without a step down nothing is cut off at this end, even if the lines have climbed on the way.
  return candidate.value_or(start);
}

// Empties the lines below the chord from the first line to the last, and splits the chord at a line high above it.
void SimplifyEdgeLines(std::span<EdgeLine> lines, int tolerance) {
  const EdgeSegment& start = First(lines.front());
  const float rise = RiseBetween(start, Last(lines.back()));
  size_t highest = 0;
  float highestHeight = tolerance;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    if (lines[i].segments.empty()) continue;
    const float height = start.row - rise * (MiddleColumn(lines[i]) - start.column) - MiddleRow(lines[i]);
    if (height < -tolerance) lines[i] = {};
    if (height > highestHeight) {
      highest = i;
      highestHeight = height;
    }
  }
  // The highest line becomes an end of both halves. It lies above the chord, so it has not been
  // emptied, and it is neither the first nor the last line, so both halves are shorter and the
  // recursion ends.
  if (highest == 0) return;
  SimplifyEdgeLines(lines.first(highest + 1), tolerance);
  SimplifyEdgeLines(lines.subspan(highest), tolerance);
}

// Fills the columns between two segments with a staircase.
void InterpolateEdgeGap(const EdgeSegment& from, const EdgeSegment& to, std::span<int16_t> rows) {
  if (to.column <= EndColumn(from)) return;
  const std::span<int16_t> gap = rows.subspan(EndColumn(from), to.column - EndColumn(from));
  const int drop = to.row - from.row;
  const int stairs = std::abs(drop) + 1;
  for (int stair = 0; stair < stairs; ++stair) {
    std::fill(gap.begin() + gap.size() * stair / stairs, gap.begin() + gap.size() * (stair + 1) / stairs,
              stair == stairs - 1 ? to.row : from.row + drop * stair / stairs);
  }
}

// A short or nearly level line says little about the direction of the whole edge.
float RiseBeyondEnd(const EdgeLine& end, std::span<const EdgeLine> lines, int thickness) {
  constexpr float kThreeDegrees = 0.0524f;
  const bool isUnreliable = std::abs(Rise(end)) < kThreeDegrees || Span(end) < 4 * thickness;
  const float rise = isUnreliable ? RiseBetween(First(lines.front()), Last(lines.back())) : Rise(end);
  // The result lies between -1 and 1: where the edge as a whole is steeper, the end line's own
  // rise is used and clamped.
  return std::abs(rise) < 1 ? rise : std::clamp(Rise(end), -1.0f, 1.0f);
}

}  // namespace

int EstimateEdgeThickness(std::span<const EdgeSegment> segments, int previous) {
  const int negligible = std::clamp(previous / 3, 2, 8);
  // A thicker band may be several modules of one colour, so the thinnest that is not negligible
  // stands for a module. With 10 as the thinnest, the mean below takes runs up to 15 and leaves
  // out a double module of 20.
  std::optional<int> thinnest;
  for (const EdgeSegment& segment : segments) {
    if (segment.columnCount > 1 && segment.runLength > negligible) {
      thinnest = std::min(thinnest.value_or(segment.runLength), segment.runLength);
    }
  }
  const int thickness = thinnest.value_or(previous);
  int area = 0;
  int columns = 0;
  for (const EdgeSegment& segment : segments) {
    if (segment.runLength > (3 * thickness + 1) / 2 || segment.columnCount < negligible) continue;
    area += segment.runLength * segment.columnCount;
    columns += segment.columnCount;
  }
  return std::max(columns > 0 ? RoundedMean(area, columns) : thickness, 3);
}

void MergeEdgeSegments(BoundedList<EdgeSegment>& segments, int thickness, BoundedList<EdgeLine>& lines) {
  // Joining comes first, so that single columns which continue a segment are not lost with the
  // stray ones.
  JoinNeighbours(segments);
  RemoveIf(segments, [](const EdgeSegment& segment) { return segment.columnCount == 1; });
  lines.count = 0;
  for (std::span<EdgeSegment> rest = Items(segments); !rest.empty();) {
    const EdgeLine line = LeadingLine(rest, thickness);
    Append(lines, line);
    rest = rest.subspan(line.segments.size());
  }
  // With thickness 12, lines of up to 4 columns go at first. The limit then rises by one until at
  // most kMostLines remain. There may be none left, which callers must check.
  int tooShort = std::clamp(thickness / 3, 2, 10);
  do {
    RemoveIf(lines, [&](const EdgeLine& line) { return Span(line) <= tooShort; });
    ++tooShort;
  } while (lines.count > kMostLines);
}

void KeepOuterEdgeLines(std::span<EdgeLine> lines, int thickness, int tolerance) {
  const int stepHeight = std::max(thickness / 3, 2);
  // The searches from the two ends can pass each other, so their results are put in order. Emptied
  // lines keep their places until the caller removes them.
  const auto [first, last] = std::minmax(
      {FindOuterEdgeLine(lines, 0, 1, stepHeight), FindOuterEdgeLine(lines, lines.size() - 1, -1, stepHeight)});
  SimplifyEdgeLines(lines.subspan(first, last - first + 1), tolerance);
  std::ranges::fill(lines.first(first), EdgeLine{});
  std::ranges::fill(lines.subspan(last + 1), EdgeLine{});
}

void DrawEdgeRow(std::span<const EdgeLine> lines, int thickness, RowBand band, std::span<int16_t> rows) {
  const auto extrapolate = [&](const EdgeLine& end, const EdgeSegment& from, int column) {
    const float row = from.row - RiseBeyondEnd(end, lines, thickness) * (column - from.column) - 0.5f;
    rows[column] = std::clamp(int(row), band.first, band.last);
    return EdgeSegment{.column = column, .columnCount = 1, .row = rows[column]};
  };
  // The end rows are written first: a segment that covers an outermost column replaces the
  // extrapolated row there, and InterpolateEdgeGap then finds no gap to fill.
  const EdgeSegment rightEnd = extrapolate(lines.back(), Last(lines.back()), rows.size() - 1);
  EdgeSegment previous = extrapolate(lines.front(), First(lines.front()), 0);
  for (const EdgeLine& line : lines) {
    for (const EdgeSegment& segment : line.segments) {
      InterpolateEdgeGap(previous, segment, rows);
      std::ranges::fill(rows.subspan(segment.column, segment.columnCount), segment.row);
      previous = segment;
    }
  }
  InterpolateEdgeGap(previous, rightEnd, rows);
}

}  // namespace qavlexo::square
