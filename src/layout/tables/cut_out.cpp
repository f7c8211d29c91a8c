#include "layout/tables/cut_out.h"

#include "layout/box_relations.h"
#include "layout/regions/regions.h"
#include "layout/tables/projection.h"

namespace qavlexo::table_search {
namespace {

// Sets the pixels of the box that are off the cut-out's border, and their neighbours.
void PaintThickened(ImageView cutOut, const InclusiveBox& box, uint8_t value) {
  const InclusiveBox inner = Intersection(box, MakeInclusiveBox(1, cutOut.width - 2, 1, cutOut.height - 2));
  if (IsEmpty(inner)) return;
  FillImage(Crop(cutOut, MakeBoxRect(inner.left - 1, inner.right + 2, inner.top - 1, inner.bottom + 2)), value);
}

// Thickening closes small breaks and lets a slightly bent line fill a row. Ink on the top or bottom row moves inwards.
void PaintRun(ImageView cutOut, int first, int last, int y) {
  if (y > 0 && y < cutOut.height - 1) return PaintThickened(cutOut, MakeInclusiveBox(first, last, y, y), kLineInk);
  std::ranges::fill(Row(cutOut, y == 0 ? 1 : y - 1).subspan(first, last - first + 1), kLineInk);
}

template <class IsLineInk>
void CutOut(const SegmentedPage& page, const InclusiveBox& box, ImageView cutOut, IsLineInk isLineInk) {
  FillImage(cutOut, kBackground);
  for (int y = 0; y < cutOut.height; ++y) {
    const std::span<const uint8_t> labels = Row(page.image, box.top + y).subspan(box.left);
    const std::span<const uint8_t> marks = Row(page.labelMap, box.top + y).subspan(box.left);
    for (int x = 0; x < cutOut.width; ++x) {
      const int first = x;
      while (x < cutOut.width && isLineInk(labels[x], marks[x])) ++x;
      if (x > first) PaintRun(cutOut, first, x - 1, y);
    }
  }
}

// A small grid passes for a character too, but is nearly as high as its block.
bool IsTextOfBlock(const RegionRecord& region, const InclusiveBox& block) {
  const bool isCharacter = region.kind == RegionKind::kText && Height(region) <= Height(block) / 2;
  return Contains(block, region) &&
         (isCharacter || region.kind == RegionKind::kSpeck || region.kind == RegionKind::kSmallPiece);
}

}  // namespace

void CutOutBlock(const SegmentedPage& page, const InclusiveBox& block, ImageView cutOut) {
  CutOut(page, block, cutOut,
         [](uint8_t label, uint8_t mark) { return label != kPaper && mark == MapMark::kTableCandidate; });
  for (const RegionRecord& region : page.components) {
    if (!IsTextOfBlock(region, block)) continue;
    InclusiveBox text = region;
    MoveBy(text, -block.left, -block.top);
    PaintThickened(cutOut, text, kBackground);
  }
}

void CutOutRegion(const SegmentedPage& page, const InclusiveBox& region, ImageView cutOut) {
  CutOut(page, region, cutOut, [](uint8_t label, uint8_t) { return label == InkLabel::kLarge; });
}

}  // namespace qavlexo::table_search
