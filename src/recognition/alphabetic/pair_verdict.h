// Whether the two pieces at one cut of the current cell are two glyphs.
#pragma once

#include "recognition/alphabetic/alpha_line.h"
#include "recognition/cells/touching_cuts.h"

namespace qavlexo {

enum class PairVerdict {
  kTryNextCut,
  kGiveUp,
  kOneGlyph,
  kSplit,
  kSplitAndRevisit,  // the right piece is to be examined like a new cell
};

struct PairTrial : CellSplit {
  CutColumns cuts;
  int cut;          // the one between the pieces
  bool leftIsSign;  // so low that the symbol classifier read it
  bool rightIsSign;
  PairVerdict verdict;
};

// May improve the pieces, and the reading of the whole cell.
PairVerdict JudgePair(const AlphaLine& line, PairTrial& trial);

}  // namespace qavlexo
