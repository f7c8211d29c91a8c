// Text blocks: the areas of a page that can each be cut into lines by one projection.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "layout/layout_status.h"
#include "layout/text_direction.h"
#include "page/region_record.h"

namespace qavlexo {

constexpr int16_t kNoZoneNumber = 10'000;

struct LayoutBlock : InclusiveBox {
  TextDirection direction;
  int16_t zoneNumber;  // the block index that its lines carry, or kNoZoneNumber
};

// A rectangle of a block's text. Other blocks may reach into a block's box, but not into its pieces.
struct BlockPiece : BoxRect {
  int16_t block;
};

struct PageBlocks {
  BoundedList<LayoutBlock> blocks;
  BoundedList<BlockPiece> pieces;
};

// The text that the search by ink has found, in a work image whose ink is 0.
struct InkText {
  ImageView image;
  std::span<const RegionRecord> components;
  int height;  // the dominant one
};

// Makes a block of every text box, except that a large box with gutters is cut along its blank space. Overwrites
// `workMap`, which has the size of the image. The lists of `found` are taken from the arena and stay there.
LayoutStatus SegmentTextBlocks(const InkText& text, std::span<const InclusiveBox> textBoxes, ImageView workMap,
                               PageBlocks& found);

// Puts the blocks in reading order; the pieces keep pointing at theirs.
void SortRegionsByTop(PageBlocks& page, int tolerance);

// Makes every block cover the components that it meets, with a pixel to spare.
void RefitBlocksToComponents(const InkText& text, std::span<LayoutBlock> blocks);

}  // namespace qavlexo
