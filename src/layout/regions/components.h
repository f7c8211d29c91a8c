// The first class of a connected piece of ink, given while labelling meets it.
#pragma once

#include "layout/regions/raster.h"
#include "layout/regions/regions.h"

namespace qavlexo::segmentation {

// Text ink that labelling has passed. It becomes kInk again at the end.
constexpr uint8_t kLabelledText = 2;

struct InkPoint {
  int16_t x, y;
};

// A piece of ink whose pixels hold kExamined.
struct Component {
  ImageView image;
  std::span<const InkPoint> points;  // the first is the leftmost of the top row
  RegionRecord& region;
};

// Gives the region its kind and its pixels their label. Ink that is split off becomes kInk, to be labelled anew.
void ClassifyComponent(const Component& component, const Outlines& scratch);

// Looks for a long thin stroke at one end of a large component. True when the region has become that stroke; otherwise
// it may still have lost an empty box hanging from its side.
bool SplitRuleStrokes(ImageView image, RegionRecord& region, const Outlines& scratch);

}  // namespace qavlexo::segmentation
