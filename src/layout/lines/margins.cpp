/*
 * Widens the boxes of text regions outside tables by a margin on each of their four sides, except
 * when the language is Japanese. Each side is mirrored to the top, so one search for the free
 * space above a box serves all four, and that space sets the margin. Boxes change in place, so
 * later regions measure against neighbours already widened.
 */
#include "layout/lines/margins.h"

#include <optional>

#include "base/language.h"
#include "layout/box_relations.h"

namespace qavlexo {
namespace {

// A side of a region, as the mirroring that brings it to the top.
struct Side {
  bool transposed;
  bool flipped;
};

constexpr Side kTop{false, false};
constexpr Side kBottom{false, true};
constexpr Side kLeft{true, false};
constexpr Side kRight{true, true};

// Flipping negates and swaps the rows: 10 to 30 becomes -30 to -10, so the old bottom edge is the
// smallest row.
InclusiveBox WithSideOnTop(InclusiveBox box, Side side) {
  if (side.transposed) box = Transposed(box);
  return side.flipped ? MakeInclusiveBox(box.left, box.right, -box.bottom, -box.top) : box;
}

struct Surroundings {
  std::span<const LayoutRegion> regions;
  std::span<const RulingLine> rules;
};

// To the nearest region on that side, or to a rule in front of one; 0 when a region covers the side.
std::optional<int> FreeDistance(const LayoutRegion& region, Side side, const Surroundings& around) {
  const InclusiveBox box = WithSideOnTop(region, side);
  std::optional<int> nearest;
  int farthestBottom = box.top;
  for (const LayoutRegion& neighbour : around.regions) {
    const InclusiveBox other = WithSideOnTop(neighbour, side);
    if (&neighbour == &region || !ColumnsMeet(box, other) || other.top > box.top) continue;
    if (other.bottom >= box.top) return 0;
    nearest = std::min(nearest.value_or(INT16_MAX), box.top - other.bottom);
    farthestBottom = std::min<int>(farthestBottom, other.bottom);
  }
  // Rules count only in front of a neighbour; without one the caller falls back on the height
  // alone.
  if (!nearest) return nearest;

  const InclusiveBox between = MakeInclusiveBox(box.left, box.right, farthestBottom, box.top);
  for (const RulingLine& ruling : around.rules) {
    const InclusiveBox rule = WithSideOnTop(ruling, side);
    const InclusiveBox middle = MakeInclusiveBox(CentreX(rule), CentreX(rule), CentreY(rule), CentreY(rule));
    if (ruling.vertical != side.transposed || !Contains(between, middle)) continue;
    // A rule that reaches into the box gives 0, and none can lengthen the distance already found.
    nearest = std::clamp(box.top - rule.bottom, 0, *nearest);
  }
  return nearest;
}

// The height limits the sideways margins too. At height 40, a gap of 15 gives 3, a gap of 100
// gives 8, and no neighbour gives 4.
int Margin(const LayoutRegion& region, Side side, const Surroundings& around) {
  const std::optional<int> distance = FreeDistance(region, side, around);
  return distance ? std::min(Height(region), *distance) / 5 : Height(region) / 10;
}

bool IsInTable(const LayoutRegion& region) {
  return region.kind == LayoutRegionKind::kCellText || region.kind == LayoutRegionKind::kEmptyCell;
}

}  // namespace

void ExtendLinesToNeighbours(std::span<LayoutRegion> regions, const BoxRect& bounds,
                             std::span<const RulingLine> rules) {
  if (g_languageId == LanguageId::kJapanese) return;
  const Surroundings around{regions, rules};
  for (LayoutRegion& region : regions) {
    if (IsInTable(region)) continue;
    const InclusiveBox extended =
        MakeInclusiveBox(region.left - Margin(region, kLeft, around), region.right + Margin(region, kRight, around),
                         region.top - Margin(region, kTop, around), region.bottom + Margin(region, kBottom, around));
    BoxOf(region) = Intersection(extended, AsInclusiveBox(bounds));
  }
}

}  // namespace qavlexo
