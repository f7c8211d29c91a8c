#pragma once

#include "recognition/cjk/columns/column.h"

namespace qavlexo::columns {

// The top stroke of う or こ and the bars of 言 are good signs and characters by themselves, and would be settled as
// such. But a square holds only one character, so the tallest stack that fits into one and reads well is it.

// Joins the cells into which one character has fallen apart at blank rows.
void JoinStackedPieces(CjkLine& column);

// Two digits set side by side in one square, before a counter or between brackets, become two cells.
void SplitPairedDigits(CjkLine& column);

inline void RefineCjkColumn(CjkLine& column) {
  JoinStackedPieces(column);
  SplitPairedDigits(column);
}

}  // namespace qavlexo::columns
