/*
 * Gives SegmentCjkLine and FixLatinLookalikes empty bodies, so neither changes its argument.
 */
#include "recognition/cjk/cjk.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {

void SegmentCjkLine(EngineContext&) {}
void FixLatinLookalikes(CjkLine&) {}

}  // namespace qavlexo
