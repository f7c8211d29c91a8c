#include "recognition/cjk/cjk.h"

namespace qavlexo {

void SegmentCjkZone(EngineContext&) {}
void CorrectCjkLines(EngineContext&, bool) {}

}  // namespace qavlexo
