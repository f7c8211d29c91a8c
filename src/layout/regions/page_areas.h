// The areas of the separator map: 4-connected stretches of free pixels, each of which may become a block.
#pragma once

#include "layout/regions/raster.h"
#include "layout/regions/region_sizes.h"

namespace qavlexo::segmentation {

// What the grouping and the merging passes work on.
struct SegmentedPage {
  ImageView labels;
  ImageView map;  // until segmentation ends, the area of a block holds the block's kind
  std::span<RegionRecord> regions;
  int charHeight;  // the dominant region height
};

// Floods every area of the map and drops it, makes it a rule or a frame, cuts it up or appends it as a block. One slot
// of the list stays free; the areas that find no room stay free too.
LayoutStatus GroupRegionsIntoBlocks(const SegmentedPage& page, BoundedList<RegionRecord>& blocks);

struct AreaRun {
  int16_t y, left, right;
};

// An area whose pixels hold kExamined.
struct FloodedArea {
  InclusiveBox box;
  int pixelCount;
  std::span<const AreaRun> runs;
};

// Starts at a free pixel. Runs for which `slots` has no room stay free.
FloodedArea FloodArea(ImageView map, int x, int y, std::span<AreaRun> slots);

// Whether the rest of the area's box is separator that hides neither text nor a large region.
bool FillsBoxWithSeparators(const SegmentedPage& page, const FloodedArea& area);

// Turns the outer rows and columns without text ink into separator. A box without any is left empty.
void MarkEmptyBoxRows(const SegmentedPage& page, InclusiveBox& box);

// Turns the ink of a long thin area into a rule along the given lines. False when it holds no region to become one.
bool MarkRegionAsRule(const SegmentedPage& page, const InclusiveBox& box, Axis axis);

// Turns a large area that only runs around the edge of its box into a frame. False when it is no such area.
bool MarkRegionAsFrame(const SegmentedPage& page, const FloodedArea& area);

}  // namespace qavlexo::segmentation
