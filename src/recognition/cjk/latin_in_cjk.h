// Latin letters and digits in CJK text, which the CJK classifier reads as the ideographs or kana that they resemble.
#pragma once

#include "recognition/cjk/cjk_line.h"

namespace qavlexo {

// Re-reads weak readings that have a Latin twin, and spreads outwards from every cell that is clearly Latin. A cell
// that holds two Latin characters is split. Serves lines and columns.
void FixLatinLookalikes(CjkLine& line);

// Looks for the digits that stand before date units and counters, and behind the ordinal sign.
void FixDateContext(CjkLine& line);

// The cell cut at its middle, with each half read and settled as a letter.
CellSplit ReadHalvesAsLetters(const CjkLine& line, const CharCell& cell);

}  // namespace qavlexo
