#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/horizontal/refinement.h"

namespace qavlexo {
namespace {

bool IsSliver(const CjkLine& line, const CharCell& cell) {
  if (Width(cell) >= line.gapFloor || IsSmallPunct(cell.codes[0])) return false;
  // In text of common size the stem of an l, and the short stroke of 刂, are no wider than a sliver.
  if (Width(cell) >= 2 && Height(cell) > line.half) return false;
  // On a Korean line it may be a vowel stroke.
  return !(IsKorean(g_languageId) && Reads(cell, u'1'));
}

int TakeTurn(CjkLine& line, int index, std::span<const RefinementRule> rules) {
  CharCell& cell = *CellAt(line, index);
  if (IsSliver(line, cell)) {
    if (!DeleteCellAt(line, index)) return index + 1;
    if (CharCell* previous = CellAt(line, index - 1)) previous->status = CellStatus::kCjk;
    return index;
  }
  const CellTurn turn = {line, index, cell, CellAt(line, index - 1), CellAt(line, index + 1), CellAt(line, index + 2)};
  for (const RefinementRule rule : rules) {
    if (const Resume resume = rule(turn)) return std::max(*resume, line.start);
  }
  return index + 1;
}

}  // namespace

void WalkLineWithRules(CjkLine& line, std::span<const RefinementRule> rules) {
  for (int index = line.start; index < line.end;) index = TakeTurn(line, index, rules);
}

}  // namespace qavlexo
