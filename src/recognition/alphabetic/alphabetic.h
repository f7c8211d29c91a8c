// Turns the line finder's boxes of a Latin or Cyrillic zone into characters.
#pragma once

#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Reads the cells of every line, splitting and joining them by what the classifiers answer. A cell that could not be
// read is left with the code 0.
void SegmentAlphaZone(EngineContext& context);

}  // namespace qavlexo
