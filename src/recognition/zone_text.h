#pragma once

#include "page/page_result.h"
#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Makes one cell of each component of the zone's lines. False for too many lines or cells.
[[nodiscard]] bool BuildZoneCells(ZoneState& zone);

// Reads the lines that were found in the zone and appends them to the page. A failure adds no line.
[[nodiscard]] bool RecognizeZoneText(EngineContext& context, PageResult& page);

}  // namespace qavlexo
