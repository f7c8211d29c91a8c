// Layout analysis inside the caller's zones: each is binarised by itself and cut into lines as one block.
#include <algorithm>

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

// Mark ink that is to go, of a rule down a column and of one along a row; a bilevel image holds nothing else between
// ink and paper.
constexpr uint8_t kColumnRuleInk = 1, kRowRuleInk = 2;

// A rule is thin for its length; the stem of a large letter, a drop capital's say, is long only with the letter,
// and stays. The same ratio as the removal of long lines.
constexpr int kRuleLengthPerThickness = 10;

// Marks the runs of ink of at least `least` pixels along one line of pixels, `step` apart.
void MarkLongRuns(uint8_t* first, int count, ptrdiff_t step, int least, uint8_t mark) {
  for (int start = 0, end = 0; start < count; start = end + 1) {
    while (start < count && first[start * step] == 255) ++start;
    for (end = start; end < count && first[end * step] != 255;) ++end;
    if (end - start < least) continue;
    for (int i = start; i < end; ++i) first[i * step] = mark;
  }
}

// Gives back to the ink the marks `mark` in a run of ink across theirs, `step` apart, thicker than `most` pixels: the
// whole run, as a stem's marks may stop short of its sides where its ends curve. A run across as long as a rule is
// one that crosses it, and leaves its marks.
void KeepThickMarks(uint8_t* first, int count, ptrdiff_t step, int most, int least, uint8_t mark) {
  for (int start = 0, end = 0; start < count; start = end + 1) {
    while (start < count && first[start * step] == 255) ++start;
    for (end = start; end < count && first[end * step] != 255;) ++end;
    if (end - start <= most || end - start >= least) continue;
    for (int i = start; i < end; ++i) {
      if (first[i * step] == mark) first[i * step] = kInk;
    }
  }
}

// A straight run of ink along a row or down a column, several letters' heights long, is no stroke of a letter. Half
// the zone long, it is no stroke of a heading's larger letters either, which may stand among the smaller text.
void MarkRules(ImageView bilevel, int textHeight) {
  const int across = std::max(4 * textHeight, bilevel.width / 2), down = std::max(3 * textHeight, bilevel.height / 2);
  for (int x = 0; x < bilevel.width; ++x)
    MarkLongRuns(bilevel.pixels + x, bilevel.height, bilevel.stride, down, kColumnRuleInk);
  for (int y = 0; y < bilevel.height; ++y) {
    KeepThickMarks(Row(bilevel, y).data(), bilevel.width, 1, down / kRuleLengthPerThickness, down, kColumnRuleInk);
  }
  for (int y = 0; y < bilevel.height; ++y) MarkLongRuns(Row(bilevel, y).data(), bilevel.width, 1, across, kRowRuleInk);
  for (int x = 0; x < bilevel.width; ++x) {
    KeepThickMarks(bilevel.pixels + x, bilevel.height, bilevel.stride, across / kRuleLengthPerThickness, across,
                   kRowRuleInk);
  }
}

// Clears the marks, and the page under them with a pixel more on each side, where the edges of a rule are grey.
void PaintMarksOut(const ReducedRegion& work, ImageView page) {
  const ImageView bilevel = work.grey;
  for (int y = 0; y < bilevel.height; ++y) {
    for (int x = 0; x < bilevel.width; ++x) {
      uint8_t& pixel = Row(bilevel, y)[x];
      if (pixel != kColumnRuleInk && pixel != kRowRuleInk) continue;
      pixel = 255;
      const InclusiveBox under = ToPageBox(work, MakeInclusiveBox(x, x + 1, y, y + 1));
      for (int pageY = std::max(under.top - 1, 0); pageY <= std::min<int>(under.bottom, page.height - 1); ++pageY) {
        const std::span<uint8_t> row = Row(page, pageY);
        std::fill(&row[std::max(under.left - 1, 0)], &row[std::min<int>(under.right, page.width - 1)] + 1, 255);
      }
    }
  }
}

// A caller's zone is not searched for tables, so the rules of one that it takes in are ink like its letters: they
// join the rows that they cross into one line, of which nothing is read, and what is read of them is "1" and "I".
// They go from the zone, and from the page that its lines are read from.
LayoutStatus EraseRules(const ZoneAnalysis& analysis, const ReducedRegion& work) {
  const ArenaMark mark;
  const auto components = LabelComponentsByRuns(work.grey, kInk);
  if (!components) return LayoutStatus::kArenaExhausted;
  MarkRules(work.grey, ZoneTextHeight(*components));
  PaintMarksOut(work, analysis.page.grey);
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
  if (polarity == ZonePolarity::kDarkOnLight) {
    if (const auto status = EraseRules(analysis, work); Failed(status)) return status;
  }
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
