// Segmentation of Chinese, Japanese and Korean text.
#pragma once

#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Splits, merges and recognises the cells of every line or column of the zone.
void SegmentCjkZone(EngineContext& context);

// Second look at Chinese and Japanese lines, guided by the size of their typical ideograph.
void CorrectCjkLines(EngineContext& context, bool vertical);

}  // namespace qavlexo
