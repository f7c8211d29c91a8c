// Character recognition: reads the lines of a zone into the page result.
#pragma once

#include "base/image_view.h"
#include "base/memory.h"
#include "page/page_layout.h"
#include "page/page_result.h"
#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Appends the zone's lines to `result`, marked with `zoneIndex`. A line that cannot be read is passed over. The
// contrast of dark lines may be stretched in `grey` itself.
void RecognizeZone(const LayoutZone& zone, int zoneIndex, EngineContext& context, ImageView grey, WorkMemory work,
                   PageResult& result);

}  // namespace qavlexo
