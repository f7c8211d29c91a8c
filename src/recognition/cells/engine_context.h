#pragma once

#include "recognition/cells/zone_state.h"
#include "recognition/classifier/classifier.h"

namespace qavlexo {

struct GlyphPixel {
  uint8_t x, y;
};

// All that recognition keeps: the loaded language's data and the line being read.
struct EngineContext {
  GlyphQuery query;
  ZoneState zone;
  RecognitionFiles files;
  RecognitionModels models;
  std::array<GlyphPixel, kMaxGlyphSide * kMaxGlyphSide> pixelQueue;  // scratch for labelling the parts of one cell
};

}  // namespace qavlexo
