#pragma once

#include "base/memory.h"
#include "recognition/cells/zone_state.h"
#include "recognition/lines/row_lines.h"

namespace qavlexo {

// Finds the lines of the zone's binarised regions and their character boxes; `state` starts zeroed. The bitmaps are
// changed on the way: italics are set upright, outlines smoothed and rules erased. False when no more than half of the
// regions with ink yield lines.
[[nodiscard]] bool FindBlockLines(LineFinderState& state, ZoneState& zone, WorkMemory& work);

}  // namespace qavlexo
