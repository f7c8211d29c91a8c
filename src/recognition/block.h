// One line image, from its grey pixels to lines of the page result.
#pragma once

#include "base/memory.h"
#include "page/page_result.h"
#include "recognition/cells/engine_context.h"
#include "recognition/lines/line_image.h"

namespace qavlexo {

// Starts the zone afresh, with one region for the whole image, whose bitmap the block's binarisation fills from the
// image's grey. The zone points into the front of `work` from then on. False for an image too small to hold text, or
// when the memory does not suffice.
[[nodiscard]] bool PrepareBlockRecognition(ZoneState& zone, const LineImage& image, WorkMemory& work);

// Binarises the prepared zone, finds its lines and reads them. A failure adds no line to the page.
[[nodiscard]] bool RecognizeBlock(EngineContext& context, const LineImage& image, WorkMemory work, PageResult& page);

}  // namespace qavlexo
