// Cuts blocks, table cells and zones into lines by the projection of their ink. Every routine appends to `lines` until
// it is full, and gives each line its position as its line group.
#pragma once

#include <span>

#include "layout/blocks/blocks.h"
#include "layout/tables/tables.h"
#include "page/layout_regions.h"

namespace qavlexo {

using LineList = BoundedList<LayoutRegion>;

// The lines of the horizontal blocks. Blocks get their zone numbers: in Japanese every block its index, otherwise those
// with lines a running number.
void SegmentBlockLines(ConstImageView image, PageBlocks& page, LineList& lines);

// The columns of the vertical blocks. Here and in a zone they come as they are read: from right to left.
void SegmentVerticalLines(ConstImageView image, const PageBlocks& page, LineList& lines);

// Every cell gives its lines, or one record that says it is empty, and learns its `contentKind`. `lines` has at least a
// slot for each cell.
void SegmentCellLines(ConstImageView image, std::span<TableCell> cells, LineList& lines);

void SegmentZoneLines(ConstImageView image, const BoxRect& zone, int zoneIndex, LineList& lines);
void SegmentZoneLinesVertical(ConstImageView image, const BoxRect& zone, int zoneIndex, LineList& lines);

constexpr LayoutRegionKind KindOfLines(const LayoutBlock& block) {
  return block.direction == TextDirection::kVertical ? LayoutRegionKind::kVerticalText
                                                     : LayoutRegionKind::kHorizontalText;
}

// Appends a record with the next line group, unless the list is full.
void AppendLine(LineList& lines, LayoutRegion line);

// A record with nothing but its box, kind and block index.
LayoutRegion MakeLayoutRegion(const InclusiveBox& box, LayoutRegionKind kind, int blockIndex);

}  // namespace qavlexo
