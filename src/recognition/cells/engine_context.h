#pragma once

#include "recognition/cells/zone_state.h"
#include "recognition/classifier/classifier.h"

namespace qavlexo {

// All that recognition keeps: the loaded language's data and the line being read.
struct EngineContext {
  GlyphQuery query;
  ZoneState zone;
  RecognitionFiles files;
  RecognitionModels models;
};

}  // namespace qavlexo
