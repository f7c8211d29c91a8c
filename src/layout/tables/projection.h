// Finds the ruling lines of a cut-out in its projection profiles, taken at the tilt that makes them sharpest.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "layout/tables/tables.h"

namespace qavlexo::table_search {

// A cut-out is the copy of a table candidate that holds its lines, thickened, and as little of its text as possible.
constexpr uint8_t kLineInk = 255;
constexpr uint8_t kBackground = 0;

// Lines, and the edges of cells, that are no further apart than this are one.
constexpr int kLineTolerance = 10;

constexpr int kMaxProfileLines = 512;

struct ProfileLine {
  int16_t position;
  int8_t margin;  // from its middle to the first pixel beside it
  bool bandEdge;  // a side of a dark band, not a line
};

using ProfileLines = BoundedList<ProfileLine>;

// The ink along lines of that orientation, one entry for each row (or column) of the box, where the line meets the
// box's left (or top) side. The tilt is in tenths of a degree, at most 10 either way. False when the arena is
// exhausted.
[[nodiscard]] bool GetExpectRotProject(ConstImageView cutOut, const InclusiveBox& box, RuleOrientation lines,
                                       std::span<uint16_t> profile, int& tilt);

// Horizontal lines fill nine tenths of `width`; vertical ones the given share of `height`.
void LineDetectbyProjection(std::span<const uint16_t> rowProfile, int width, ProfileLines& lines);
void LineDetectbyProjection_vertical(std::span<const uint16_t> columnProfile, int height, int percent,
                                     ProfileLines& lines);

}  // namespace qavlexo::table_search
