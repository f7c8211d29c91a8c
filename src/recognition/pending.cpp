/*
 * Defines RecognizeZone with an empty body, so result stays untouched; recognition.cpp defines the
 * same function, so link only one.
 */
#include "recognition/recognition.h"

namespace qavlexo {

void RecognizeZone(const LayoutZone&, int, EngineContext&, ImageView, WorkMemory, PageResult&) {}

}  // namespace qavlexo
