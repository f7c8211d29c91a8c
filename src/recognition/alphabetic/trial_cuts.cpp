/*
 * Finds columns where the line's current cell may be cut, and cuts it there, reading both pieces
 * as letters where asked. The split is handed back by value, so judging and storing it is left to
 * the caller.
 */
#include <algorithm>

#include "recognition/alphabetic/splitters.h"

namespace qavlexo {
namespace {

CellSplit ReadBothSides(const AlphaLine& line, CellSplit split) {
  ReadLetter(line, split.left);
  ReadLetter(line, split.right);
  return split;
}

}  // namespace

CutColumns FindCutsAcrossCell(const AlphaLine& line, bool middleFirst) {
  const CharCell& cell = Current(line);
  CutColumns cuts =
      FindTouchingCut(line.context.zone, cell, cell.left + line.gapFloor, cell.right - line.gapFloor, {CutMode::kAll});
  if (middleFirst && IsCutInside(cell, CentreX(cell))) {
    // The middle goes in front and the rest move up: 30, 52 with a middle of 40 become 40, 30, 52.
    std::shift_right(cuts.columns.begin(), cuts.columns.end(), 1);
    cuts.columns[0] = CentreX(cell);
    ++cuts.count;
  }
  return cuts;
}

std::optional<CellSplit> CutCurrentCell(const AlphaLine& line, int from, int to, CutSearch search) {
  const CutColumns cuts = FindTouchingCut(line.context.zone, Current(line), from, to, search);
  // Without a cut the first column means nothing, so this test precedes its use.
  if (cuts.count == 0) return std::nullopt;
  return SplitCellAtColumn(line.context.zone, Current(line), cuts.columns[0]);
}

std::optional<CellSplit> CutAndReadLetters(const AlphaLine& line, int from, int to, CutSearch search) {
  const std::optional<CellSplit> split = CutCurrentCell(line, from, to, search);
  if (!split) return std::nullopt;
  return ReadBothSides(line, *split);
}

CellSplit ReadLettersBeside(const AlphaLine& line, int column) {
  return ReadBothSides(line, SplitCellAtColumn(line.context.zone, Current(line), column));
}

}  // namespace qavlexo
