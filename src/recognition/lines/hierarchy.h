#pragma once

#include "recognition/cells/zone_state.h"
#include "recognition/lines/row_lines.h"

namespace qavlexo {

// Cleans the lines that were found, joins the pieces of one line, and arranges them in the zone's blocks, in reading
// order. False when no line is large enough to read, or the lines need too many blocks.
[[nodiscard]] bool BuildZoneHierarchy(ZoneState& zone, LineFinderState& found);

}  // namespace qavlexo
