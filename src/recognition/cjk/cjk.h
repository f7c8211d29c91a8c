// Segmentation of Chinese, Japanese and Korean text.
#pragma once

#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Split, merge and recognise the cells of every line, or of every column, of the zone.
void SegmentCjkLine(EngineContext& context);
void SegmentCjkColumn(EngineContext& context);

// The one of the two that suits the zone.
inline void SegmentCjkZone(EngineContext& context) {
  context.zone.verticalZone ? SegmentCjkColumn(context) : SegmentCjkLine(context);
}

// Second look at Chinese and Japanese lines, guided by the size of their typical ideograph.
void CorrectCjkLines(EngineContext& context, bool vertical);

}  // namespace qavlexo
