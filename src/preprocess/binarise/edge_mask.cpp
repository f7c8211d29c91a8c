/*
 * Cleans up a mask of steep grey changes and the component boxes taken from it. Refinement erases
 * dirt, cuts the mask into blocks and thresholds the gradient again within each block that has
 * content, so that a strong edge elsewhere doesn't hide faint text. The margin test works on boxes
 * and only reads the mask. Component listing destroys its input, which is why the functions here
 * hand it work copies.
 */
#include "preprocess/binarise/edge_mask.h"

#include <algorithm>
#include <tuple>

#include "preprocess/components/listing.h"
#include "preprocess/components/xy_cut.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/filters.h"
#include "preprocess/raster/histograms.h"
#include "preprocess/raster/otsu.h"

namespace qavlexo {
namespace {

constexpr int kDirtSide = 5;

bool FitsInSquare(const InclusiveBox& box, int side) { return Width(box) <= side && Height(box) <= side; }

// Returns the text height of the other boxes.
int EraseDirt(std::span<const ComponentBox> boxes, ImageView mask) {
  SizeCounts heights{};
  for (const ComponentBox& box : boxes) {
    if (FitsInSquare(box, kDirtSide)) ClearBox(mask, box);
    CountSize(heights, Height(box));
  }
  return BodyTextHeight(heights);
}

// A block needs some area and then either one box of at least 5 by 5 inside it or ink on a
// twentieth of its pixels. A block of 40 by 30 without such a box needs 60 ink pixels.
bool HasContent(const InclusiveBox& block, ConstImageView mask, std::span<const ComponentBox> boxes, int textHeight) {
  const auto isGlyphInBlock = [&](const ComponentBox& box) {
    return Width(box) >= kDirtSide && Height(box) >= kDirtSide && Contains(block, box);
  };
  return Area(block) >= 5 * textHeight &&
         (std::ranges::any_of(boxes, isGlyphInBlock) || CountInkPixels(PixelsInBox(mask, block)) >= Area(block) / 20);
}

// A box that reaches outside the image counts as not clear, which is what ends the growing loop in
// DropMarginBoxes.
bool IsOutlineClear(const InclusiveBox& box, ConstImageView mask) {
  if (!Contains(WholeImageBox(mask), box)) return false;
  const InclusiveBox sides[] = {{box.left, box.right, box.top, box.top},
                                {box.left, box.right, box.bottom, box.bottom},
                                {box.left, box.left, box.top, box.bottom},
                                {box.right, box.right, box.top, box.bottom}};
  return std::ranges::all_of(sides, [&](const auto& side) { return CountInkPixels(PixelsInBox(mask, side)) == 0; });
}

}  // namespace

int EdgeThreshold(ConstImageView gradient) { return OtsuThresholdOfImage(gradient) * 90 / 100; }

void RemoveSmallComponents3(ImageView mask) {
  const ArenaMark mark;
  const ImageView copy = AllocWorkCopy(mask);
  const auto eraseIfSmall = [&](const InclusiveBox& box) {
    if (FitsInSquare(box, 3)) ClearBox(mask, box);
    // True asks for the next component.
    return true;
  };
  if (copy.pixels) std::ignore = ConsumeComponents(copy, eraseIfSmall);
}

void RefineEdgeMaskByBlocks(ConstImageView gradient, ImageView mask) {
  const ArenaMark mark;
  ComponentBoxList boxes = AllocComponentBoxList();
  ComponentBoxList blocks{AllocWorkArray<ComponentBox>(kMaxXYCutBlocks)};
  // Serves twice: first as the copy that listing uses up, then as the canvas for the new mask.
  const ImageView refined = AllocWorkCopy(mask);
  if (AnyMissing(boxes.slots, blocks.slots) || !refined.pixels) return;

  const ComponentFilter filter{.maxArea = 2 * mask.width * mask.height / 3, .dropTouchingEdge = true};
  if (!ListComponentBoxes(refined, filter, BoxMerge::kNestedOnly, boxes)) return;
  const int textHeight = EraseDirt(Items(boxes), mask);
  SplitImageByXYCutBounded(mask, textHeight, blocks);
  // By now the dirt is already gone from the mask, even if no blocks were found.
  if (blocks.count == 0) return;

  FillImage(refined, kPaper);
  for (const ComponentBox& block : blocks) {
    // Reads the old mask, so the new one is built apart and copied over only after the last block.
    if (!HasContent(block, mask, Items(boxes), textHeight)) continue;
    const ConstImageView blockGradient = PixelsInBox(gradient, block);
    MarkSteepAsInk(blockGradient, EdgeThreshold(blockGradient), PixelsInBox(refined, block));
  }
  CopyImage(mask, refined);
}

void DropMarginBoxes(int textHeight, ConstImageView mask, ComponentBoxList& boxes) {
  // Text 12 high gives a margin of 13 pixels on each side; the clamp keeps it between 6 and 21.
  const InclusiveBox withinMargin = WithMargin(WholeImageBox(mask), -std::clamp(textHeight, 5, 20) - 1);
  std::optional<InclusiveBox> content;
  bool anyInMargin = false;
  for (const ComponentBox& box : boxes) {
    if (FitsInSquare(box, kDirtSide)) continue;
    if (Contains(withinMargin, box)) {
      content = Union(content.value_or(box), box);
    } else {
      anyInMargin = true;
    }
  }
  // Without content in the middle there is nothing to measure the distance from, so all boxes
  // stay.
  if (!anyInMargin || !content) return;

  // Grows a frame around the content until it meets ink or leaves the page. With clear frames at 1
  // to 7 and ink at 8, boxes that aren't wholly within 8 pixels of the content are dropped. Ink at
  // the very first frame means no clear paper, and nothing is dropped.
  int reach = 1;
  while (IsOutlineClear(WithMargin(*content, reach), mask)) ++reach;
  if (reach == 1) return;
  RemoveIf(boxes, [limit = WithMargin(*content, reach)](const ComponentBox& box) { return !Contains(limit, box); });
}

}  // namespace qavlexo
