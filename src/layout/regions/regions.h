// Region segmentation: labels the ink of a page, finds the blank space that separates its columns and paragraphs, and
// turns the areas in between into blocks. Some rules depend on g_languageId.
#pragma once

#include <cstdint>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "layout/layout_status.h"
#include "page/region_record.h"

namespace qavlexo {

// `RegionRecord::kind` in the list of regions, the connected pieces of ink.
struct RegionKind {
  static constexpr int16_t kText = 2;
  static constexpr int16_t kSolid = 246;       // too large, too solid or too sparse for a character
  static constexpr int16_t kSmallPiece = 247;  // a dot or accent beside text
  static constexpr int16_t kSpeck = 250;
  static constexpr int16_t kNonText = 251;  // an outline, a frame or a drawing of thin strokes
  static constexpr int16_t kVerticalRule = 252;
  static constexpr int16_t kHorizontalRule = 253;  // or an underline
  static constexpr int16_t kLarge = 254;           // a picture, or the grid of a table
};

// The pixels of the label image. Text, solid regions and small pieces stay kInk, and the paper stays kPaper.
struct InkLabel {
  static constexpr uint8_t kText = kInk;
  static constexpr uint8_t kSpeck = 250;
  static constexpr uint8_t kNonText = 251;
  static constexpr uint8_t kVerticalRule = 252;
  static constexpr uint8_t kHorizontalRule = 253;
  static constexpr uint8_t kLarge = 254;
};

// `RegionRecord::kind` in the list of blocks.
struct PageBlockKind {
  static constexpr int16_t kText = 2;
  static constexpr int16_t kTextOnDark = 3;  // understood by the later stages, but segmentation never reports it
  static constexpr int16_t kUncertain = 245;
  static constexpr int16_t kTable = 249;           // set by table detection
  static constexpr int16_t kTableCandidate = 254;  // a table, a picture, a framed or ruled area
};

// The pixels of the separator map.
struct MapMark {
  static constexpr uint8_t kFree = 0;     // text may lie here
  static constexpr uint8_t kTable = 249;  // painted by table detection
  static constexpr uint8_t kTableCandidate = 254;
  static constexpr uint8_t kSeparator = 255;  // blank space, rules and frames
};

constexpr int kMaxPageBlocks = 2000;

// A block's `pixelCount` is the ink of its members. The count of those leaves out small pieces, and is -1 for a block
// that is one large region.
constexpr int BlockMemberCount(const RegionRecord& block) { return block.spare; }
// The pixels of the map that the block covers.
constexpr int BlockAreaSize(const RegionRecord& block) { return block.link; }

// Turns `image` (kInk and kPaper) into the label image and lists its regions in the order in which a row-by-row scan
// meets them. The outermost pixels and pieces of up to three pixels become paper. One slot of the list always stays
// free, and ink for which it has no room stays kInk. Needs about two bytes per pixel of the work arena.
LayoutStatus LabelConnectedRegions(ImageView image, BoundedList<RegionRecord>& regions);

// Turns `image` (kInk and kPaper) into the label image, writes all of `separatorMap` (of the same size; the strides may
// differ) and fills the lists, which need kMaxRegionRecords and kMaxPageBlocks slots. A page without ink gives empty
// lists. Fails with kArenaExhausted, or kBadValue for an image without pixels; the arena is left as it was.
LayoutStatus SegmentPageRegions(ImageView image, ImageView separatorMap, BoundedList<RegionRecord>& regions,
                                BoundedList<RegionRecord>& blocks);

}  // namespace qavlexo
