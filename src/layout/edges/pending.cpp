/*
 * The detection functions here return kOk at once without reading their images, giving zero groups
 * or zero degrees where they have such a result, while the grey level test hands its zone to
 * DetectZonePolarity.
 */
#include "layout/edges/edges.h"
#include "layout/polarity.h"

namespace qavlexo {

LayoutStatus DetectTextRegions(ImageView, std::span<const RegionRecord>, int, ImageView, TextRegionLists&) {
  return LayoutStatus::kOk;
}

LayoutStatus SegmentTextRegion(const ZoningImages&, std::span<RegionRecord>, BoundedList<LayoutRegion>&,
                               int& groupCount) {
  groupCount = 0;
  return LayoutStatus::kOk;
}

ZonePolarity TestRegionGreyLevels(ConstImageView grey, const BoxRect& zone) { return DetectZonePolarity(grey, zone); }

LayoutStatus DetectPageOrientation(RecognitionModels&, ConstImageView, ConstImageView, int& degrees) {
  degrees = 0;
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
