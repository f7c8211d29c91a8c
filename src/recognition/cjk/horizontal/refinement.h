// The last walk over a horizontal line, which joins the known pieces of characters whatever was decided about them.
#pragma once

#include <optional>
#include <span>

#include "recognition/cjk/horizontal/neighbours.h"

namespace qavlexo {

struct CellTurn {
  CjkLine& line;
  int index;
  CharCell& cell;
  const CharCell* previous;  // null outside the line
  const CharCell* next;
  const CharCell* afterNext;
};

// A rule that ends the cell's turn answers the index at which the walk goes on.
using Resume = std::optional<int>;
using RefinementRule = Resume (*)(const CellTurn&);

inline Resume EndTurn(const CellTurn& turn) { return turn.index + 1; }
inline Resume EndTurnIf(const CellTurn& turn, bool acted) { return acted ? EndTurn(turn) : std::nullopt; }

// After the cell has gone into those before it, the next one stands in its place.
inline Resume StayIf(const CellTurn& turn, bool acted) { return acted ? Resume{turn.index} : std::nullopt; }

inline bool FitsWithNext(const CellTurn& turn) { return FitOneCharacter(turn.line, turn.index, turn.index + 1); }
inline bool TakeWithNext(const CellTurn& turn, const CharCell& joined) {
  return ReplaceCells(turn.line, turn.index, turn.index + 1, joined);
}
inline CharCell ReadWithNext(const CellTurn& turn) { return ReadUnion(turn.line, turn.index, turn.index + 1); }
inline Resume JoinNextIfItReads(const CellTurn& turn, std::u16string_view codes) {
  return EndTurnIf(turn, JoinPairIfItReads(turn.line, turn.index, codes));
}

// Deletes slivers, and takes every other cell through the rules until one ends its turn.
void WalkLineWithRules(CjkLine& line, std::span<const RefinementRule> rules);

// For Chinese and Japanese lines.
void RefineCjkLine(CjkLine& line);

}  // namespace qavlexo
