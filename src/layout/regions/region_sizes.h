// What the labelled regions tell about the size of the page's text and of the gaps inside it.
#pragma once

#include <span>

#include "layout/regions/regions.h"

namespace qavlexo::segmentation {

// Specks, outlines, rules and large regions belong to no block.
constexpr bool MayBeMember(const RegionRecord& region) { return region.kind < RegionKind::kSpeck; }

// The height that most regions share, at least 8.
int FindDominantRegionHeight(std::span<const RegionRecord> regions);

// Marks the text regions that cannot be characters of that height as solid or as small pieces.
void ClassifyRegions(std::span<RegionRecord> regions, int dominantHeight);

// Blank space has to be wider or higher than this to separate blocks.
struct GapThresholds {
  int horizontal;  // about a gap between words
  int vertical;
};

GapThresholds ComputeGapThresholds(ConstImageView labels, std::span<const RegionRecord> regions, int dominantHeight);

}  // namespace qavlexo::segmentation
