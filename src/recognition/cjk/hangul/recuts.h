// Rules for poorly read cells that together span two or three pitches: a vowel stroke has stuck to the next syllable,
// so the span is cut again into equal parts.
#pragma once

#include "recognition/cjk/horizontal/refinement.h"

namespace qavlexo {

// The cell is the last vowel stroke of the span.
Resume RecutFourIntoThree(const CellTurn& turn);
Resume RecutThreeIntoTwo(const CellTurn& turn);

// The cell is its first left glyph.
Resume RecutThreeForwards(const CellTurn& turn);
Resume RecutTwoAfterLowGlyph(const CellTurn& turn);
Resume RecutTwoAfterTallGlyph(const CellTurn& turn);

// As a left glyph ends above the foot of its vowel stroke.
inline bool EndsAbove(const CjkLine& line, const CharCell& glyph, const CharCell& stroke) {
  return glyph.bottom <= stroke.bottom - line.gapFloor;
}

}  // namespace qavlexo
