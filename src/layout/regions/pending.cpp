/*
 * Both functions answer kOk at once and leave the lists and images as they are.
 */
#include "layout/regions/regions.h"

namespace qavlexo {

LayoutStatus LabelConnectedRegions(ImageView, BoundedList<RegionRecord>&) { return LayoutStatus::kOk; }

LayoutStatus SegmentPageRegions(ImageView, ImageView, BoundedList<RegionRecord>&, BoundedList<RegionRecord>&) {
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
