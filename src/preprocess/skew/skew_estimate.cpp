#include "preprocess/skew/skew_estimate.h"

#include <cmath>
#include <numeric>

#include "preprocess/binarise/edge_mask.h"
#include "preprocess/components/listing.h"
#include "preprocess/components/xy_cut.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/filters.h"
#include "preprocess/raster/otsu.h"
#include "preprocess/skew/skew_search.h"
#include "preprocess/skew/skew_steps.h"

namespace qavlexo {
namespace {

constexpr int kMaxBlockSkews = 50;

bool IsTextLike(const InclusiveBox& box, ConstImageView edges, int textHeight) {
  return ExtentArea(box) <= edges.width * edges.height / 4 && SpanY(box) <= 5 * textHeight &&
         SpanX(box) <= 4 * edges.width / 5;
}

// Erases rules and pictures from the edges and cuts the rest into blocks. With too few components to tell text from
// the rest, the edges stay and there are no blocks.
bool IsolateTextBlocks(ImageView edges, ComponentBoxList& blocks) {
  const ArenaMark mark;
  ComponentBoxList boxes = AllocComponentBoxList();
  const ImageView text = AllocWorkCopy(edges);
  const ComponentFilter filter{
      .minSpanX = 5, .minSpanY = 3, .maxArea = 2 * edges.width * edges.height / 3, .dropTouchingEdge = true};
  if (AnyMissing(boxes.slots) || !text.pixels) return false;
  if (!ListComponentBoxes(text, filter, BoxMerge::kNestedOnly, boxes)) return false;
  if (boxes.count <= 40) return true;

  const int textHeight = BodyTextHeightOfBoxes(Items(boxes));
  FillImage(text, kPaper);
  for (const ComponentBox& box : boxes) {
    if (IsTextLike(box, edges, textHeight)) CopyImage(PixelsInBox(text, box), PixelsInBox(edges, box));
  }
  CopyImage(edges, text);
  SplitImageByXYCut(edges, textHeight, blocks);
  return true;
}

bool IsFilledLikeText(int ink, ConstImageView block) {
  const double fill = double(ink) / (block.width * block.height);
  return fill > 0.1 && fill < 0.6;
}

std::optional<int> SearchSkewByColumns(ConstImageView block) {
  const ArenaMark mark;
  const ImageView copy = AllocWorkCopy(block);
  if (!copy.pixels || !RotateImage90(AsPageImage(copy))) return std::nullopt;
  return SearchSkewByRows(PackedView(copy.pixels, copy.height, copy.width));
}

template <auto Search>
std::optional<int> SearchSlightSkew(ConstImageView block) {
  const auto skew = Search(block);
  return skew && std::abs(*skew) < 15 * kSkewStepsPerDegree ? skew : std::nullopt;
}

using SkewSearch = std::optional<int> (*)(ConstImageView block);

// The mean of what the blocks agree on, else what the first successful search finds in the whole image.
int EstimateSkewOfEdges(ImageView edges, std::initializer_list<SkewSearch> searches) {
  const ArenaMark mark;
  ComponentBoxList blocks{AllocWorkArray<ComponentBox>(kMaxXYCutBlocks)};
  if (AnyMissing(blocks.slots) || !IsolateTextBlocks(edges, blocks)) return 0;

  std::array<BlockSkew, kMaxBlockSkews> slots;
  BoundedList<BlockSkew> skews{slots};
  for (const ComponentBox& block : blocks) {
    const ConstImageView pixels = PixelsInBox(edges, block);
    const int ink = CountInkPixels(pixels);
    if (!IsFilledLikeText(ink, pixels)) continue;
    for (const SkewSearch search : searches) {
      if (const auto skew = search(pixels)) Append(skews, {*skew, ink});
    }
  }
  if (skews.count > 0) {
    RejectOutlierAngles(skews);
    const auto sum = [](double total, const BlockSkew& block) { return total + block.skew; };
    return std::lround(std::accumulate(skews.begin(), skews.end(), 0.0, sum) / skews.count);
  }
  for (const SkewSearch search : searches) {
    if (const auto skew = search(edges)) return *skew;
  }
  return 0;
}

}  // namespace

int EstimateSkewFromRows(ImageView grey) {
  if (!ReplaceByGradient(grey)) return 0;
  ReplicateBorder(grey);
  MarkSteepAsInk(grey, EdgeThreshold(grey), grey);
  return EstimateSkewOfEdges(grey, {SearchSkewByRows});
}

int EstimateSkewBothWays(ImageView grey) {
  if (!ReplaceByGradient(grey)) return 0;
  ReplicateBorder(grey);
  MarkSteepAsInk(grey, OtsuThresholdOfImage(grey), grey);
  return EstimateSkewOfEdges(grey, {SearchSlightSkew<SearchSkewByRows>, SearchSlightSkew<SearchSkewByColumns>});
}

}  // namespace qavlexo
