// Tightens a loose box and cuts off the stray pieces of its neighbours that it has caught.
#pragma once

#include "recognition/cells/zone_state.h"

namespace qavlexo {

// In zone coordinates, on the current region. A box that is empty or not wholly inside that region stays as it is; ink
// of at most two rows collapses the box to no height.
void ShrinkRectToInk(const ZoneState& zone, BoxRect& box);
inline void ShrinkCellToInk(CharCell& cell, const ZoneState& zone) { ShrinkRectToInk(zone, cell); }

// The same and its two halves, in a bitmap's own coordinates. Ink that reaches the bottom may also move the bottom
// down.
void ShrinkRectToInk(ConstImageView bitmap, BoxRect& box);
void TrimRectRowsToInk(ConstImageView bitmap, BoxRect& box);
void TrimRectColumnsToInk(ConstImageView bitmap, BoxRect& box);

}  // namespace qavlexo
