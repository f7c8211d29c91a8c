/*
 * Gives SegmentCjkColumn an empty body, so a call leaves the context unchanged.
 */
#include "recognition/cjk/cjk.h"

namespace qavlexo {

void SegmentCjkColumn(EngineContext&) {}

}  // namespace qavlexo
