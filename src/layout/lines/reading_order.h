#pragma once

#include <span>

#include "layout/lines/segmentation.h"

namespace qavlexo {

// The text that was found by its edges. As with blocks, a line's block index is the zone number of its region.
struct EdgeText {
  BoundedList<LayoutBlock> regions;
  LineList lines;
};

// Where a table stands in the reading order: its place among all the areas, and how many blocks are read before it.
struct TablePlace {
  int16_t place;
  int16_t blocksBefore;
};

// Adds the lines of the edge text to those of the blocks and sorts them all: blocks and regions in reading order,
// column by column (vertical text by tops, its rows from the right), the lines of each by line group and piece index. A
// line that lies in a larger line of another block, and so would be read twice, becomes part of that line. Afterwards
// the block index counts in reading order, and every record is a line of its own. The tables are read among the
// blocks, each as one area, and `tablePlaces` (one for each) says where. Of the horizontal `rules`, those that run
// across the gaps between areas part the page into sections, each read before the next.
LayoutStatus AssignLinesToBlocks(std::span<const LayoutBlock> blocks, const EdgeText& edgeText,
                                 std::span<const InclusiveBox> tables, std::span<const InclusiveBox> rules,
                                 int tolerance, LineList& lines, std::span<TablePlace> tablePlaces);

// One above the largest block index.
int GetBlockCount(std::span<const LayoutRegion> regions);

}  // namespace qavlexo
