// Layout analysis inside the caller's zones: each is binarised by itself and cut into lines as one block.
#include "layout/edges/edges.h"
#include "layout/lines/growth.h"
#include "layout/lines/margins.h"
#include "layout/lines/repair.h"
#include "layout/pipeline/preparation.h"
#include "layout/polarity.h"
#include "layout/size_statistics.h"
#include "layout/work_list.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

constexpr GrowthLimits kZoneGrowthLimits{.componentHeightTenths = 16, .crowdFifths = 10};

struct ZoneAnalysis {
  const LayoutRequest& request;
  LayoutPageImage& page;
  WorkSize largestWorkSize;
};

ReducedRegion CopyArea(const ZoneAnalysis& analysis, const BoxRect& area) {
  return CopyReducedRegion(analysis.page.grey, area, analysis.largestWorkSize, SamplingFor(analysis.page));
}

LayoutStatus TurnUpright(const ZoneAnalysis& analysis) {
  if (!analysis.request.options.detectOrientation) return LayoutStatus::kOk;
  const ArenaMark mark;
  const ImageView image = CopyArea(analysis, Bounds(analysis.page.grey)).grey;
  if (!image.pixels || !BinarisePageRectAlt(image, image)) return LayoutStatus::kArenaExhausted;
  int degrees = 0;
  const auto status = DetectPageOrientation(*analysis.request.models, analysis.page.grey, image, degrees);
  mark.Release();
  return Failed(status) ? status : TurnPage(analysis.page, degrees);
}

LayoutStatus PreparePage(const ZoneAnalysis& analysis) {
  const LayoutRequest& request = analysis.request;
  DropColour(request.options, analysis.page);
  if (const auto status = PassCheckpoint(request.progress, 0); Failed(status)) return status;
  Deskew(request.options, analysis.page);
  if (const auto status = PassCheckpoint(request.progress, 20); Failed(status)) return status;
  return TurnUpright(analysis);
}

void Invert(ImageView image) {
  for (int y = 0; y < image.height; ++y) {
    for (uint8_t& pixel : Row(image, y)) pixel = uint8_t(255 - pixel);
  }
}

// In place. Light text is inverted first, as binarisation leaves everything but the text as paper.
bool BinariseZone(const ImageProcessOption& options, ZonePolarity polarity, ImageView image) {
  if (polarity == ZonePolarity::kLightOnDark) Invert(image);
  return BinarisePageRectAlt(image, image) && (!options.removeSpecks || RemoveSpecks(image)) &&
         (!options.removeLongLines || RemoveLongLines(image));
}

int ZoneTextHeight(std::span<const RegionRecord> components) {
  const int dominant = FindDominantHeight(components);
  const int mean = ComputeMeanHeight(components);
  return std::max(mean >= 2 * dominant ? mean : dominant, kLeastTextHeight);
}

LayoutStatus CutZoneIntoLines(ImageView bilevel, int zoneIndex, LineList& lines) {
  const auto components = LabelComponentsByRuns(bilevel, kInk);
  if (!components) return LayoutStatus::kArenaExhausted;
  const InkText text{bilevel, *components, ZoneTextHeight(*components)};
  TextDirection direction{};
  if (const auto status = DetectTextDirection(bilevel, Bounds(bilevel), text.height, direction); Failed(status)) {
    return status;
  }
  if (direction == TextDirection::kVertical) {
    SegmentZoneLinesVertical(bilevel, Bounds(bilevel), zoneIndex, lines);
  } else {
    SegmentZoneLines(bilevel, Bounds(bilevel), zoneIndex, lines);
  }
  GrowLinesVertically(text, kZoneGrowthLimits, Items(lines));
  MergeBlockLines(lines);
  MeasureLineTextHeights(text.components, Items(lines));
  return LayoutStatus::kOk;
}

LayoutStatus AppendLinesOfZone(const ZoneAnalysis& analysis, const BoxRect& zone, int zoneIndex, LineList& regions) {
  const ArenaMark mark;
  const ReducedRegion work = CopyArea(analysis, zone);
  LineList lines;
  if (!work.grey.pixels || !TakeWorkList(lines, kMaxLayoutRegions)) return LayoutStatus::kArenaExhausted;
  if (IsEmpty(Bounds(work.grey))) return LayoutStatus::kOk;

  const bool isInverse = TestRegionGreyLevels(analysis.page.grey, zone) == ZonePolarity::kLightOnDark;
  const ZonePolarity polarity = isInverse ? ZonePolarity::kLightOnDark : ZonePolarity::kDarkOnLight;
  if (!BinariseZone(analysis.request.options, polarity, work.grey)) return LayoutStatus::kArenaExhausted;
  if (const auto status = CutZoneIntoLines(work.grey, zoneIndex, lines); Failed(status)) return status;

  for (LayoutRegion& line : lines) {
    line = ToPageRegion(work, line);
    line.polarity = polarity;
  }
  ExtendLinesToNeighbours(Items(lines), zone, {});
  for (const LayoutRegion& line : lines) AppendLine(regions, line);
  return LayoutStatus::kOk;
}

}  // namespace

LayoutStatus AnalyseZoneLayout(const LayoutRequest& request, LayoutPageImage& page, std::span<const BoxRect> zones,
                               BoundedList<LayoutRegion>& regions) {
  if (!IsAnalysable(request, page)) return LayoutStatus::kBadValue;
  const ScopedWorkArena arena(request.arena);
  const ZoneAnalysis analysis{request, page, LargestWorkSize(page.grey.width, page.grey.height)};
  regions.count = 0;
  if (const auto status = PreparePage(analysis); Failed(status)) return status;

  for (int index = 0; index < int(zones.size()); ++index) {
    // The zones do not turn with the page, so a quarter turn can leave them outside it.
    const BoxRect zone = Intersection(zones[index], Bounds(page.grey));
    if (IsEmpty(zone)) continue;
    if (const auto status = AppendLinesOfZone(analysis, zone, index, regions); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
