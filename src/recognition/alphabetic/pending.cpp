/*
 * Defines SegmentAlphaZone with an empty body, so a call leaves the context unchanged.
 */
#include "recognition/alphabetic/alphabetic.h"

namespace qavlexo {

void SegmentAlphaZone(EngineContext&) {}

}  // namespace qavlexo
