#pragma once

#include "recognition/cjk/columns/column.h"

namespace qavlexo::columns {

// Joins the cells into which one character has fallen apart at blank rows.
void JoinStackedPieces(CjkLine& column);

// Two digits set side by side in one square, before a counter or between brackets, become two cells.
void SplitPairedDigits(CjkLine& column);

inline void RefineCjkColumn(CjkLine& column) {
  JoinStackedPieces(column);
  SplitPairedDigits(column);
}

}  // namespace qavlexo::columns
