// Text that the search by ink has passed over, light on dark or inside a picture: found by its edges, and grouped into
// lines region by region.
#include "layout/box_relations.h"
#include "layout/edges/edges.h"
#include "layout/pipeline/page_analysis.h"
#include "layout/pipeline/preparation.h"
#include "layout/sorting.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

constexpr int kNoRegion = -1;

// Zoning sees only horizontal lines, so for a vertical region both images are turned. They are turned back only when a
// horizontal region follows: nothing else reads them again.
struct TurnableImages {
  ImageView grey;
  ImageView edgeMap;
  bool turned;
};

// A region that is empty or overlaps an earlier one is dropped; the others claim their components through `link`.
void AssignComponentsToRegions(TextRegionLists& found) {
  for (RegionRecord& component : found.components) component.link = kNoRegion;
  BoundedList<RegionRecord> kept{found.regions.slots};
  for (const RegionRecord& region : found.regions) {
    if (std::ranges::any_of(kept, [&](const RegionRecord& earlier) { return BoxesCross(earlier, region); })) continue;
    bool hasMembers = false;
    for (RegionRecord& component : found.components) {
      if (component.link != kNoRegion || !Contains(region, component)) continue;
      component.link = kept.count;
      hasMembers = true;
    }
    if (hasMembers) Append(kept, region);
  }
  found.regions = kept;
}

LayoutStatus TurnFor(bool vertical, TurnableImages& images) {
  if (images.turned == vertical) return LayoutStatus::kOk;
  images.turned = vertical;
  const int degrees = vertical ? 270 : 90;
  if (const auto status = TurnImage(images.grey, degrees); Failed(status)) return status;
  return TurnImage(images.edgeMap, degrees);
}

// Gives the pieces of the region's lines as they lie on the page; none when zoning finds no line.
LayoutStatus ZoneRegion(const TurnableImages& images, WorkSize largestWorkSize, const TextRegionLists& found,
                        int regionIndex, LineList& zones) {
  const ArenaMark mark;
  BoundedList<RegionRecord> members;
  if (!TakeWorkList(members, found.components.count)) return LayoutStatus::kArenaExhausted;
  for (RegionRecord component : found.components) {
    if (component.link != regionIndex) continue;
    if (images.turned) BoxOf(component) = TurnedAnticlockwise(component, images.grey.height);
    Append(members, component);
  }

  int groupCount = 0;
  zones.count = 0;
  const auto status =
      SegmentTextRegion({images.grey, images.edgeMap, largestWorkSize}, Items(members), zones, groupCount);
  if (groupCount <= 0) zones.count = 0;
  for (LayoutRegion& zone : zones) {
    if (images.turned) BoxOf(zone) = TurnedClockwise(zone, images.grey.height);
  }
  return status;
}

// A region in which zoning finds nothing is still read, as one line.
void AppendRegion(const LayoutBlock& region, LineList zones, EdgeText& text) {
  Append(text.regions, region);
  if (zones.count == 0) Append(zones, {BoxOf(region), 0, ZonePolarity::kDarkOnLight});
  SortRegionsByGroup(Items(zones));
  // Zoning numbers its line groups by their tops, so that of two pieces of one line that stayed apart the higher came
  // first even when it stood to the right.
  if (region.direction == TextDirection::kHorizontal) SortRegionsIntoRows(Items(zones));
  for (LayoutRegion zone : zones) {
    zone.kind = KindOfLines(region);
    zone.blockIndex = region.zoneNumber;
    AppendLine(text.lines, zone);
  }
}

LayoutStatus ZoneRegions(PageAnalysis& analysis, const TextRegionLists& found) {
  LineList zones;
  if (!TakeWorkList(zones, kMaxLayoutRegions)) return LayoutStatus::kArenaExhausted;
  TurnableImages images{analysis.work.grey, analysis.labelMap, false};
  for (int index = 0; index < found.regions.count && !IsFull(analysis.edgeText.lines); ++index) {
    LayoutBlock region{BoxOf(found.regions[index]), TextDirection::kHorizontal, int16_t(index)};
    LayoutStatus status =
        DetectRegionDirection(analysis.bilevel, SameSides<BoxRect>(region), analysis.text.height, region.direction);
    if (!Failed(status)) status = TurnFor(region.direction == TextDirection::kVertical, images);
    if (!Failed(status)) status = ZoneRegion(images, analysis.largestWorkSize, found, index, zones);
    if (Failed(status)) return status;
    AppendRegion(region, zones, analysis.edgeText);
  }
  return LayoutStatus::kOk;
}

}  // namespace

LayoutStatus FindTextByEdges(PageAnalysis& analysis) {
  EdgeText& text = analysis.edgeText;
  if (!TakeWorkList(text.lines, kMaxLayoutRegions) || !TakeWorkList(text.regions, kMaxTextRegions)) {
    return LayoutStatus::kArenaExhausted;
  }
  const ArenaMark mark;
  TextRegionLists found;
  if (!TakeWorkList(found.regions, kMaxTextRegions) || !TakeWorkList(found.components, kMaxRegionRecords)) {
    return LayoutStatus::kArenaExhausted;
  }
  const auto status = DetectTextRegions(analysis.work.grey, Items(analysis.pageBlocks), analysis.components.count,
                                        analysis.labelMap, found);
  if (Failed(status)) return status;
  AssignComponentsToRegions(found);
  return ZoneRegions(analysis, found);
}

}  // namespace qavlexo
