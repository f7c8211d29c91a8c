// The search for text among the edges of the grey page.
#include "layout/edges/detection.h"
#include "layout/edges/edges.h"
#include "layout/regions/regions.h"
#include "layout/size_statistics.h"
#include "layout/work_list.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo {
namespace {

using namespace edges;

constexpr int kKnownBlockMargin = 6;
constexpr int kFallbackTextHeight = 8;
constexpr int kLeastRegionComponents = 3;

bool MakeEdgeMap(ImageView grey, ImageView edgeMap) {
  if (Failed(Smooth3x3Weighted(grey)) || !DetectCannyEdges(grey, edgeMap)) return false;
  for (int y = 0; y < edgeMap.height; ++y) {
    // Whatever nonzero value marks an edge becomes kInk, so the map holds two values from here on.
    for (uint8_t& pixel : Row(edgeMap, y)) pixel = pixel != 0 ? kInk : kPaper;
  }
  return true;
}

void EraseRegionsFromImage(std::span<const RegionRecord> blocks, ImageView edgeMap) {
  for (const RegionRecord& block : blocks) {
    if (block.kind == PageBlockKind::kText || block.kind == PageBlockKind::kUncertain ||
        block.kind == PageBlockKind::kTable) {
      // Clipping keeps the widened box on the image: a left side of 4 would become -2 and is set
      // to 0.
      ClearBox(edgeMap, Intersection(WithMargin(block, kKnownBlockMargin), WholeImageBox(edgeMap)));
    }
  }
}

bool ListTextComponents(ImageView edgeMap, ComponentList& components) {
  if (!TakeWorkList(components, kMaxRegionRecords) || !LabelContourComponents(edgeMap, components)) return false;
  // Merged before the sizes are judged, so that overlapping pieces are measured as one, and again
  // once the components that are not text can no longer pull others in.
  MergeOverlappingComponents(components);
  ClassifyComponentsBySize(Items(components));
  RemoveIf(components, [](const RegionRecord& component) { return !IsText(component); });
  MergeOverlappingComponents(components);
  ShrinkWorkList(components);
  return true;
}

// A box may hold several components, and takes over their pixels.
RegionRecord GlyphOfBox(const ComponentBox& box, std::span<const RegionRecord> components) {
  RegionRecord glyph{BoxOf(box)};
  for (const RegionRecord& component : components) {
    // Only components wholly inside count, so one that sticks out of the box adds nothing.
    if (IsText(component) && Contains(box, component)) glyph.pixelCount += component.pixelCount;
  }
  glyph.kind = box.sizeClass == ComponentClass::kText ? EdgeKind::kText : EdgeKind::kOffSize;
  glyph.fill = EdgeDensity(glyph);
  return glyph;
}

bool IsLargeEnough(const InclusiveBox& region, std::span<const RegionRecord> components, int glyphHeight) {
  const auto isInside = [&](const RegionRecord& component) { return Contains(region, component); };
  return std::min(SpanX(region), SpanY(region)) >= glyphHeight &&
         std::ranges::count_if(components, isInside) >= kLeastRegionComponents;
}

// Fills both lists; the components are not yet limited to those inside a region.
bool GroupComponentsIntoRegions(ConstImageView grey, std::span<RegionRecord> components, ImageView scratch,
                                TextRegionLists& found) {
  const ArenaMark mark;
  ComponentBoxList boxes;
  ComponentBoxList regions;
  if (!TakeWorkList(boxes, kMaxGroupedComponents) || !TakeWorkList(regions, kMaxXYCutBlocks)) return false;

  const int dominantHeight = FindDominantHeight(components);
  const int textHeight = dominantHeight > 0 ? dominantHeight : kFallbackTextHeight;
  TagComponentCentres(components, textHeight, scratch);
  for (const RegionRecord& component : components) {
    if (IsText(component)) Append(boxes, {BoxOf(component), ComponentClass::kText});
  }
  // No text is a result and not a failure: both lists stay empty.
  if (boxes.count == 0) return true;
  MergeOverlappingBoxes(boxes);
  const ComponentStats stats = MeasureComponentStats(Items(boxes));
  SplitBoxesByXYCut(grey.width, grey.height, Items(boxes), stats, regions);
  for (const ComponentBox& box : boxes) Append(found.components, GlyphOfBox(box, components));

  const std::span<RegionRecord> glyphs = Items(found.components);
  RemoveIf(regions, [&](const ComponentBox& region) { return !TestTextRegion(grey, region, textHeight, glyphs); });
  for (const ComponentBox& region : regions) {
    // Counts the components as they were before their boxes were merged, so three that share one
    // box still make a region.
    if (IsLargeEnough(region, components, stats.textHeight)) {
      Append(found.regions, {BoxOf(region), 0, 0, EdgeKind::kText});
    } else {
      DeleteComponentsInBox(glyphs, region);
    }
  }
  // Dropped only after the loop, because `glyphs` views this very list and would no longer match
  // it once items move.
  RemoveIf(found.components, [](const RegionRecord& glyph) { return !IsText(glyph); });
  return true;
}

// The result is built in `scratch`, so overlapping boxes do no harm and the map stays unchanged
// until the copy. Each box must lie on the image.
void KeepEdgesInside(std::span<const RegionRecord> components, ImageView edgeMap, ImageView scratch) {
  FillImage(scratch, kPaper);
  for (const RegionRecord& component : components) {
    for (int y = component.top; y <= component.bottom; ++y) {
      for (int x = component.left; x <= component.right; ++x) {
        if (At(edgeMap, x, y) != kPaper) At(scratch, x, y) = kInk;
      }
    }
  }
  CopyImage(edgeMap, scratch);
}

}  // namespace

LayoutStatus DetectTextRegions(ImageView grey, std::span<const RegionRecord> knownBlocks, int knownComponentCount,
                               ImageView edgeMap, TextRegionLists& found) {
  // Cleared first, so that the early return and the failures below leave empty lists.
  found.regions.count = found.components.count = 0;
  // Without known blocks or components the search is skipped and `edgeMap` is left as it came.
  if (knownBlocks.empty() || knownComponentCount <= 0) return LayoutStatus::kOk;
  if (!MakeEdgeMap(grey, edgeMap)) return LayoutStatus::kArenaExhausted;
  // The blocks are cleared in the map and not in the grey image, where the borders of the cleared
  // boxes could show up as edges themselves.
  EraseRegionsFromImage(knownBlocks, edgeMap);

  const ArenaMark mark;
  ComponentList components;
  if (!ListTextComponents(edgeMap, components)) return LayoutStatus::kArenaExhausted;
  const ImageView scratch = AllocWorkImage(grey.width, grey.height);
  if (!scratch.pixels || !GroupComponentsIntoRegions(grey, Items(components), scratch, found)) {
    return LayoutStatus::kArenaExhausted;
  }
  // Runs before the list is cut down to the regions, so the map also keeps the edges of text
  // components outside them. The grouping has finished with `scratch` by now.
  KeepEdgesInside(Items(found.components), edgeMap, scratch);
  RemoveIf(found.components, [&](const RegionRecord& component) {
    // Lying inside one region is enough; with no regions at all the list ends up empty.
    return std::ranges::none_of(found.regions, [&](const RegionRecord& region) { return Contains(region, component); });
  });
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
