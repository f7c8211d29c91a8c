// The steps of DetectTextRegions. A component is a connected piece of the edge map, and every size is a span.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "base/language.h"
#include "page/region_record.h"

namespace qavlexo::edges {

// `RegionRecord::kind` of a component.
struct EdgeKind {
  static constexpr int16_t kText = 2;
  static constexpr int16_t kOffSize = 3;     // far smaller or larger than the text around it
  static constexpr int16_t kIsolated = 241;  // without a text neighbour
  static constexpr int16_t kUncertain = 245;
  static constexpr int16_t kSpeck = 250;
  static constexpr int16_t kOutline = 251;
  static constexpr int16_t kUprightStroke = 252;
  static constexpr int16_t kFlatStroke = 253;
  static constexpr int16_t kRejected = 254;
};

using ComponentList = BoundedList<RegionRecord>;

constexpr int kMaxGroupedComponents = 2000;

constexpr bool IsText(const RegionRecord& component) { return component.kind == EdgeKind::kText; }

inline bool MayRunInColumns() { return g_languageId == LanguageId::kJapanese; }

// Percent of the product of the spans, and so above 100 for a small solid component.
constexpr int16_t EdgeDensity(const RegionRecord& component) {
  const int64_t area = SpanX(component) * SpanY(component);
  return int16_t(area > 0 ? 100 * int64_t{component.pixelCount} / area : 0);
}

// From the component's box and pixel count, and where it lies on the page.
int16_t ClassifyEdgeShape(const RegionRecord& component, const BoxRect& page);

// Closes gaps of one pixel in the edges (kInk) and lists their components until the list is full, with the density in
// `fill`. Edges are left as any value but kPaper. False when the arena is exhausted.
[[nodiscard]] bool LabelContourComponents(ImageView edgeMap, ComponentList& components);

// Unites the text components that touch, such as the outer and inner contour of a letter.
void MergeOverlappingComponents(ComponentList& components);

// Corrects the kinds, which so far went by shape alone, by the typical size of the components.
void ClassifyComponentsBySize(std::span<RegionRecord> components);

// Marks as isolated the components of odd shape that have no neighbour. `tags` is scratch of the page's size.
void TagComponentCentres(std::span<RegionRecord> components, int textHeight, ImageView tags);

// Whether the components inside the region lie in lines and its pixels alternate as those of text do. If not, they are
// all rejected; blank and solid ones are rejected in any case.
bool TestTextRegion(ConstImageView grey, const InclusiveBox& region, int textHeight,
                    std::span<RegionRecord> components);

void DeleteComponentsInBox(std::span<RegionRecord> components, const InclusiveBox& box);

}  // namespace qavlexo::edges
