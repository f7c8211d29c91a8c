// The lengths, in pixels of the work image, by which a page is searched for blank space.
#pragma once

#include "layout/blocks/blocks.h"
#include "preprocess/component_box.h"

namespace qavlexo {

struct ComponentSpacing {
  int horizontal;  // a little more than the gap between words
  int vertical;
};

// 8 and 8 on a page with too few components to tell.
ComponentSpacing EstimateComponentSpacing(const InkText& text);

struct BlockScales {
  int charHeight;  // 0 on a page with hardly any components
  int stripUnit;
  int smearGap;
  int rowStripHeight;
  int columnStripWidth;
  int thinStripHeight;
  int candidateHeight;  // a box must be taller to be searched for gutters
};

BlockScales ChooseBlockScales(const ComponentStats& stats, ComponentSpacing spacing, int textHeight);

}  // namespace qavlexo
