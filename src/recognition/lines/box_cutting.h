// Cuts a band into character boxes, and repairs bands in which two lines meet. All coordinates are the bitmap's.
#pragma once

#include <optional>

#include "base/bounded_list.h"
#include "recognition/lines/bands.h"

namespace qavlexo {

using BoxList = BoundedList<BoxRect>;

constexpr int kMaxPiecesPerCut = 255;

// Whether a stroke runs through column `x` in one of the rows, going on at both of its sides.
bool IsColumnCrossed(ConstImageView bitmap, int x, int top, int bottom);

// The three cutters append to `boxes`. They fail when there are too many pieces, and for a band that stays one piece
// too long to be a character.

// Where a line was cut out: a table's cell is cut through the rules around it.
enum class LineSource { kText, kTableCell };

// For a box that holds one line. Underlines and other long rules are erased from the bitmap.
[[nodiscard]] bool CutLineIntoCharBoxes(ImageView bitmap, const BoxRect& line, const BandDivision& division,
                                        BoxList& boxes, LineSource source = LineSource::kText);
// For one of several lines, and for a column of vertical text.
[[nodiscard]] bool CutBandIntoCharBoxes(ConstImageView bitmap, const BandDivision& division, int band, BoxList& boxes);
[[nodiscard]] bool CutColumnBandIntoCharBoxes(ConstImageView bitmap, const BandDivision& division, int band,
                                              BoxList& boxes);

// Narrows each box that a touching line has made far too wide to the rows of its own line, and cuts it again.
void RecutTouchingLines(ConstImageView bitmap, BoxList& boxes);

// Where the second and the third of three runs of boxes start.
struct SplitPoints {
  int first;
  int second;
};

// Cuts a line again that holds two small lines beside a large one. The boxes become three runs: the lower small line,
// then the upper, and before or after them the large one. `line` is the box that `boxes`, three or more, were cut from.
std::optional<SplitPoints> ResplitTallLine(ImageView bitmap, const BoxRect& line, const BandDivision& division,
                                           BoxList& boxes);

}  // namespace qavlexo
