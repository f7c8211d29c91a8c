// Blocks are found by rules made for horizontal text. These cut a Japanese column wherever a stop or a flat character
// leaves a gap, and cannot tell the direction of a piece only a few characters long.
#pragma once

#include "layout/lines/segmentation.h"

namespace qavlexo {

inline bool IsColumn(const LayoutRegion& line) { return line.kind == LayoutRegionKind::kVerticalText; }

// A block no wider than a character is a column when it stands beside columns.
void TurnShortColumns(std::span<LayoutBlock> blocks, int textHeight);

// What a column may run on through: the page's ink, and the blocks that keep theirs to themselves.
struct ColumnSurroundings {
  std::span<const RegionRecord> components;  // from the top of the page down
  std::span<const RegionRecord> pageBlocks;
  int textHeight;
};

// Lengthens every column for as long as characters follow, and lets it absorb the pieces that it then covers. Blocks
// that shared a column become one, and a block left without lines loses its zone number.
void MendBrokenColumns(const ColumnSurroundings& page, std::span<LayoutBlock> blocks, LineList& lines);

}  // namespace qavlexo
