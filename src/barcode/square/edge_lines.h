// The pieces of one module boundary, as seen from a side. Rows grow into the symbol.
#pragma once

#include <cstdint>
#include <span>

#include "base/bounded_list.h"

namespace qavlexo::square {

// Neighbouring columns whose edge lies in one row.
struct EdgeSegment {
  int column;
  int columnCount;
  int row;
  int runLength;  // the thickness of the band of one colour at the edge
};

constexpr int EndColumn(const EdgeSegment& segment) { return segment.column + segment.columnCount; }

// A nearly straight chain of segments.
struct EdgeLine {
  std::span<EdgeSegment> segments;
};

// The rows that an edge climbs for each column, from the start of `first` to the end of `last`.
inline float RiseBetween(const EdgeSegment& first, const EdgeSegment& last) {
  return float(first.row - last.row) / float(EndColumn(last) - first.column);
}

inline const EdgeSegment& First(const EdgeLine& line) { return line.segments.front(); }
inline const EdgeSegment& Last(const EdgeLine& line) { return line.segments.back(); }
inline int Span(const EdgeLine& line) { return EndColumn(Last(line)) - First(line).column; }
inline float Rise(const EdgeLine& line) { return RiseBetween(First(line), Last(line)); }

// The thickness of a single module among the bands, at least 3.
int EstimateEdgeThickness(std::span<const EdgeSegment> segments, int previous);

// Joins and thins `segments`, and chains them into `lines`, which point into them.
void MergeEdgeSegments(BoundedList<EdgeSegment>& segments, int thickness, BoundedList<EdgeLine>& lines);

// Empties the lines that lie inside the symbol's outline. There is at least one line.
void KeepOuterEdgeLines(std::span<EdgeLine> lines, int thickness, int tolerance);

// Rows, both included.
struct RowBand {
  int first, last;
};

// Gives every column a row: that of its segment, or one drawn between or beyond the segments. There is at least one
// line, and the outermost columns stay within `band`.
void DrawEdgeRow(std::span<const EdgeLine> lines, int thickness, RowBand band, std::span<int16_t> rows);

}  // namespace qavlexo::square
