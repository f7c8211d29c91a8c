// Appends the recognised lines of a zone to the page result, leaving out those that read as noise.
#pragma once

#include "page/page_result.h"
#include "recognition/cells/zone_state.h"

namespace qavlexo {

// The zone's `alphabeticZone` decides the lines' kind and the rule by which doubtful cells are left out; those end up
// behind the others of their group, which no longer counts them. False, with no line added, when a line has too many
// characters or the page too many lines. A page whose characters have run out just takes no more.
[[nodiscard]] bool ExportLinesToPageResult(ZoneState& zone, PageResult& page);

// Moves the specks and unread cells of one group behind the others, and returns how many stay.
[[nodiscard]] int DropNoiseComponents(std::span<CharCell> cells);

}  // namespace qavlexo
