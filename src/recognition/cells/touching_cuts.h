// Where letters that touch may be cut apart.
#pragma once

#include <array>

#include "recognition/cells/zone_state.h"

namespace qavlexo {

constexpr int kMaxTouchingCuts = 20;

enum class CutMode {
  kAll,       // every strategy, and steps in the outline; the cuts come sorted, close ones merged
  kValley,    // the sharpest dip in the ink
  kLowerGap,  // letters joined at their feet
  kUpperGap,  // letters joined at their heads
  kLeastInk,  // the thin stretch nearest to the middle
  kEveryDip,  // every dip in the ink as thin as the sharpest one may be, from the left
};

struct CutSearch {
  CutMode mode;
  int leastGapWidth = 2;
};

// In zone coordinates, with room for one more column of the caller's own.
struct CutColumns {
  std::array<int, kMaxTouchingCuts + 1> columns;
  int count = 0;

  const int* begin() const { return columns.data(); }
  const int* end() const { return columns.data() + count; }
};

// Searches from `from` up to `to`, which lie strictly inside the cell and at least 5 apart; of a long window only the
// middle 46 columns. A single strategy gives at most one cut. A cell with more than kMaxTouchingCuts is taken for noise
// and gives none. The cell's region becomes current.
CutColumns FindTouchingCut(ZoneState& zone, const CharCell& cell, int from, int to, CutSearch search);

}  // namespace qavlexo
