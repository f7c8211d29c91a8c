/*
 * Takes a page from raw ink to settled blocks: it labels the ink, measures a typical character
 * height, sorts the regions by it, paints blank space into the separator map and groups what lies
 * between. The steps share one SegmentedPage that refers to the caller's image, map and region
 * list, so later steps rely on what earlier ones wrote there. A failing step ends the run at once.
 */
#include "layout/regions/regions.h"

#include "base/work_arena.h"
#include "layout/regions/blank_bands.h"
#include "layout/regions/block_merging.h"

namespace qavlexo {
namespace {

using namespace segmentation;

LayoutStatus BuildSeparatorMap(const SegmentedPage& page) {
  const ArenaMark mark;
  const auto horizontalSlots = AllocWorkArray<BlankBand>(kMaxBlankBands);
  const auto verticalSlots = AllocWorkArray<BlankBand>(kMaxBlankBands);
  if (AnyMissing(horizontalSlots, verticalSlots)) return LayoutStatus::kArenaExhausted;

  const GapThresholds gaps = ComputeGapThresholds(page.labels, page.regions, page.charHeight);
  BlankBands horizontal = FindBlankBands(page.labels, Axis::kRows, horizontalSlots);
  // Bands of blank rows are judged by their height, so they take the vertical threshold, and bands
  // of columns take the horizontal one.
  MergeBlankBands(horizontal, gaps.vertical);
  BlankBands vertical = FindBlankBands(page.labels, Axis::kColumns, verticalSlots);
  MergeBlankBands(vertical, gaps.horizontal);
  RelateBlankBands(horizontal, vertical);
  PaintSeparatorMap(page.map, horizontal, vertical);
  ReleaseWordGapBands(page.map, page.labels, vertical, page.regions, gaps.horizontal, page.charHeight);
  return LayoutStatus::kOk;
}

void SettleBlocks(const SegmentedPage& page, BlockList& blocks) {
  MergeTableCandidateBlocks(page, blocks);
  AddTableCandidateBlocks(page, blocks);
  MergeBlocksWithNearest(page, blocks);
  MergeNearbyTableCandidates(page, blocks);
  ResolveUncertainBlocks(page, blocks);
}

}  // namespace

LayoutStatus SegmentPageRegions(ImageView image, ImageView separatorMap, BoundedList<RegionRecord>& regions,
                                BoundedList<RegionRecord>& blocks) {
  blocks.count = 0;
  if (const LayoutStatus status = LabelConnectedRegions(image, regions); status != LayoutStatus::kOk) return status;
  // The height is measured before classification, so regions count here whatever their kind.
  const SegmentedPage page = {image, separatorMap, Items(regions), FindDominantRegionHeight(Items(regions))};
  ClassifyRegions(page.regions, page.charHeight);
  if (const LayoutStatus status = BuildSeparatorMap(page); status != LayoutStatus::kOk) return status;
  if (const LayoutStatus status = GroupRegionsIntoBlocks(page, blocks); status != LayoutStatus::kOk) return status;
  SettleBlocks(page, blocks);
  // Marks of these two block kinds become free space again, while those of table candidates and
  // separators stay.
  for (const uint8_t kind : {PageBlockKind::kText, PageBlockKind::kUncertain}) {
    ReplaceInBox(separatorMap, WholeImage(separatorMap), kind, MapMark::kFree);
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
