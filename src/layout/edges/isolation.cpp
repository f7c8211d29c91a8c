// Characters have neighbours. The centres of all components are painted into a map, where each can look for them.
#include "layout/box_relations.h"
#include "layout/edges/detection.h"
#include "layout/regions/raster.h"

namespace qavlexo::edges {
namespace {

using segmentation::Inset;
using segmentation::WholeImage;

// Has to differ from 0, with which TagComponentCentres clears the map.
constexpr uint8_t kCentreTag = 242;

enum class Side { kLeft, kRight, kAbove, kBelow };
// The order matters: JudgeByNeighbours takes the first two for text in rows and all four where
// columns are possible.
constexpr Side kSides[] = {Side::kLeft, Side::kRight, Side::kAbove, Side::kBelow};

void PaintCentreTag(ImageView tags, const InclusiveBox& box) {
  const int x = CentreX(box);
  const int y = CentreY(box);
  const int rows = MayRunInColumns() ? 6 : 3;
  // Tags have a fixed size whatever the component's own. A centre at (100,50) gives columns 94 to
  // 105 and rows 47 to 52, or rows 44 to 55 where text may run in columns.
  const InclusiveBox tag = MakeInclusiveBox(x - 6, x + 5, y - rows, y + rows - 1);
  segmentation::PaintBox(tags, Intersection(tag, Inset(WholeImage(tags), 1)), kCentreTag);
}

// The window extends about one and a half times `reach` away from the box and is centred on it
// crosswise. With a reach of 40 and a left edge at 200, the left window covers columns 140 to 198
// and 40 rows.
InclusiveBox TagWindow(const InclusiveBox& box, Side side, int reach) {
  const int x = CentreX(box);
  const int y = CentreY(box);
  const int half = reach / 2;
  if (side == Side::kLeft) return MakeInclusiveBox(box.left - 3 * half, box.left - 2, y - half, y + half - 1);
  if (side == Side::kRight) return MakeInclusiveBox(box.right + 1, box.right + 3 * half - 1, y - half, y + half - 1);
  if (side == Side::kAbove) return MakeInclusiveBox(x - half, x + half - 1, box.top - 3 * half, box.top - 2);
  return MakeInclusiveBox(x - half, x + half - 1, box.bottom + 1, box.bottom + 3 * half - 1);
}

bool FindCentreTagBeside(ConstImageView tags, const InclusiveBox& box, Side side, int reach) {
  return segmentation::BoxHolds(tags, Intersection(TagWindow(box, side, reach), WholeImage(tags)), kCentreTag);
}

// Shorter but broader than TagWindow at the sides: a reach of 40 gives 40 columns and 81 rows.
// Above and below, it starts from the centre of the box and not from its edge.
InclusiveBox NeighbourWindow(const InclusiveBox& box, Side side, int reach) {
  const int x = CentreX(box);
  const int y = CentreY(box);
  if (side == Side::kLeft) return MakeInclusiveBox(box.left - reach, box.left - 1, y - reach, y + reach);
  if (side == Side::kRight) return MakeInclusiveBox(box.right + 1, box.right + reach, y - reach, y + reach);
  if (side == Side::kAbove) return MakeInclusiveBox(x - reach, x + reach, y - reach, y - 1);
  return MakeInclusiveBox(x - reach, x + reach, y + 1, y + reach);
}

// The widest of those that are wider than `reach`, or null. The first of the list is never named.
RegionRecord* FindNeighbourComponent(std::span<RegionRecord> components, const RegionRecord& component, Side side,
                                     int reach, ConstImageView page) {
  InclusiveBox window = NeighbourWindow(component, side, reach);
  ForceInside(window, MakeInclusiveBox(3, page.width - 3, 3, page.height - 3), 0);
  RegionRecord* widest = nullptr;
  for (RegionRecord& other : components) {
    // The limit rises with each find, so of several equally wide components the first one stays.
    if (SpanX(other) > (widest ? SpanX(*widest) : reach) && BoxesMeet(other, window) && &other != &component) {
      widest = &other;
    }
  }
  return widest == components.data() ? nullptr : widest;
}

// For a component 20 high and a text height of 30, the caller's reach is 60, and spans from 6 to
// 119 along the line pass.
bool HasShapeOfGlyph(const InclusiveBox& box, int reach) {
  const auto fits = [=](int along, int across) { return along > 5 && along < 2 * reach && across < reach; };
  return fits(SpanX(box), SpanY(box)) || (MayRunInColumns() && fits(SpanY(box), SpanX(box)));
}

void JudgeByNeighbours(std::span<RegionRecord> components, RegionRecord& component, int reach, ConstImageView tags) {
  int taggedSides = 0;
  Side taggedSide{};
  for (const Side side : std::span(kSides).first(MayRunInColumns() ? 4 : 2)) {
    if (!FindCentreTagBeside(tags, component, side, reach)) continue;
    ++taggedSides;
    // Holds the last side found, which is the right one below because it is used only when a
    // single side was tagged.
    taggedSide = side;
  }
  if (taggedSides == 0) component.kind = EdgeKind::kIsolated;
  // With tags on two or more sides the component keeps the kind it had.
  if (taggedSides != 1) return;

  // At the end of a line, something much larger next to the last character is not part of the text.
  RegionRecord* neighbour = FindNeighbourComponent(components, component, taggedSide, reach, tags);
  // Here the neighbour is marked, not the component itself. Beside a component 30 high with a
  // reach of 60, one 150 high differs by 120 and is isolated. If it comes later in the list, its
  // own turn may still change its kind.
  if (neighbour && !DifferByAtMost(SpanY(*neighbour), SpanY(component), reach)) neighbour->kind = EdgeKind::kIsolated;
}

}  // namespace

void TagComponentCentres(std::span<RegionRecord> components, int textHeight, ImageView tags) {
  FillImage(tags, 0);
  // All tags have to be in place before the first component is judged, or those early in the list
  // would miss neighbours that come later.
  for (const RegionRecord& component : components) PaintCentreTag(tags, component);
  for (RegionRecord& component : components) {
    const int reach = 2 * std::max(SpanY(component), textHeight);
    // A fitting shape is enough to make the component text, whatever its kind was before and
    // without a look at its neighbours.
    if (HasShapeOfGlyph(component, reach)) {
      component.kind = EdgeKind::kText;
    } else {
      JudgeByNeighbours(components, component, reach, tags);
    }
  }
}

}  // namespace qavlexo::edges
