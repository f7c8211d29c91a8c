// The passes that settle the blocks as a page: a ruled table falls into many small candidates, large regions were never
// part of an area, and scraps lie beside figures. A block that finds no room in the list is not added.
#pragma once

#include "layout/regions/page_areas.h"

namespace qavlexo::segmentation {

using BlockList = BoundedList<RegionRecord>;

// In the order in which they run.
void MergeTableCandidateBlocks(const SegmentedPage& page, BlockList& blocks);
// Large regions and frames become candidates, and candidates grow along the rules that stick out of them.
void AddTableCandidateBlocks(const SegmentedPage& page, BlockList& blocks);
// Uncertain blocks and small candidates join a neighbour, or go when they stand alone.
void MergeBlocksWithNearest(const SegmentedPage& page, BlockList& blocks);
void MergeNearbyTableCandidates(const SegmentedPage& page, BlockList& blocks);
void ResolveUncertainBlocks(const SegmentedPage& page, BlockList& blocks);

// The kind of a block that was absorbed or given up. Every pass ends by dropping these.
constexpr int16_t kRemovedBlock = 1;

constexpr bool IsRemoved(const RegionRecord& block) { return block.kind == kRemovedBlock; }
constexpr bool IsTextBlock(const RegionRecord& block) { return block.kind == PageBlockKind::kText; }
constexpr bool IsUncertain(const RegionRecord& block) { return block.kind == PageBlockKind::kUncertain; }
constexpr bool IsCandidate(const RegionRecord& block) { return block.kind == PageBlockKind::kTableCandidate; }

void Absorb(RegionRecord& block, RegionRecord& absorbed);

// Gives a block another kind, in the map as well.
void ChangeKind(ImageView map, RegionRecord& block, int16_t kind);

enum class MergeMode {
  kSpareText,   // text is taken in only where there is very little of it
  kAroundText,  // for a large region: text stays as it is and the rest is taken in
};

// A candidate of the list takes over the blocks inside and across its box. False when it left all as it was.
bool MergeContainedBlocks(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block, MergeMode mode);

// A text block of the list takes over the blocks inside it, unless one is a candidate or another block crosses it.
bool AbsorbContainedBlocks(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block);

struct NearestBlock {
  int gap;  // before the search, the limit
  const RegionRecord* block = nullptr;
};

// Boxes that overlap have no gap; for those that lie diagonally it is the larger distance.
void UpdateNearestBlock(const RegionRecord& from, const RegionRecord& other, NearestBlock& nearest);

template <class Test>
NearestBlock FindNearestBlock(std::span<const RegionRecord> blocks, const RegionRecord& from, int limit, Test counts) {
  NearestBlock nearest = {limit};
  for (const RegionRecord& other : blocks) {
    if (!IsRemoved(other) && counts(other)) UpdateNearestBlock(from, other, nearest);
  }
  return nearest;
}

// The nearest text block to the left or right that shares more than an edge row.
NearestBlock FindTextBeside(std::span<const RegionRecord> blocks, const RegionRecord& from, int limit);

}  // namespace qavlexo::segmentation
