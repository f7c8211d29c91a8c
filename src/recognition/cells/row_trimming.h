// Takes off what a cell has caught above or below its character. Both make the cell's region current, and leave a cell
// without one as it is.
#pragma once

#include "recognition/cells/line_metrics.h"

namespace qavlexo {

// Cuts the cell back to the band and the ink that hangs together with it, then shrinks it to its ink. Where the band is
// not believable, an alphabetic cell keeps the one of its two stacked parts that is more like a letter. A cell with
// nothing in the band is left without height.
void TrimCellRows(ZoneState& zone, const LineMetrics& metrics, CharCell& cell, int bandTop, int bandBottom);

// Moves the top below the first blank rows of the upper half; false when there are none.
[[nodiscard]] bool TrimCellTop(ZoneState& zone, CharCell& cell);

// The height of the ink under the lowest blank row that parts a mark above from the body of the cell's letter; 0 when
// no blank row stands at least a third of the cell above its bottom, or when the ink over it is more than one band.
int MeasureBodyUnderMark(ZoneState& zone, const CharCell& cell);

}  // namespace qavlexo
