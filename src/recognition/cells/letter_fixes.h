// The classifier sees a glyph without its size. These fixes hold its answer against the cell's height; `midHeight` lies
// halfway between the line's x-height and its capital height.
#pragma once

#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Whether the two best candidates are known look-alikes, which explains a low confidence: it is then raised to fair.
bool ResolveConfusionPair(CharCell& cell, int midHeight);

// Picks the candidate that suits the cell's height, and takes confidence from a reading that does not suit it.
void FixCaseAndSize(EngineContext& context, CharCell& cell, int midHeight);

// Reads the cell as a letter or digit and fixes the reading. A cell too low for a letter stays as it is, with whatever
// reading it had.
void RecognizeAndFixCell(CharCell& cell, EngineContext& context, int midHeight);

}  // namespace qavlexo
