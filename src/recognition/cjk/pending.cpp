#include "recognition/cjk/cjk.h"

namespace qavlexo {

void SegmentCjkColumn(EngineContext&) {}
void CorrectCjkLines(EngineContext&, bool) {}

}  // namespace qavlexo
