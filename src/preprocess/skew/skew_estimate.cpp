#include "preprocess/skew/skew_estimate.h"

#include <algorithm>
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

// Heavy type set close runs together in the edges, across its lines as well as along them: a whole paragraph can come
// out as one component, far too tall for a character. Rules stay out; they are long but not tall.
bool IsRunTogetherLines(const InclusiveBox& box, int textHeight) { return SpanY(box) > 5 * textHeight; }

// Which components count as the page's text: characters alone, or also lines that have run together.
enum class TextShapes { kCharacters, kAlsoRunTogetherLines };

struct TextBlocks {
  ComponentBoxList blocks;
  bool linesRanTogether = false;  // whether some component looked like lines run together
};

// Copies into `text` what of the edges is taken for text and cuts it into blocks. Looking for characters alone, a page
// with too few components to tell text from the rest keeps all its edges and has no blocks. False when the arena is
// exhausted.
bool IsolateTextBlocks(ConstImageView edges, TextShapes shapes, ImageView text, TextBlocks& found) {
  const ArenaMark mark;
  found.blocks.count = 0;
  ComponentBoxList boxes = AllocComponentBoxList();
  const ComponentFilter filter{
      .minSpanX = 5, .minSpanY = 3, .maxArea = 2 * edges.width * edges.height / 3, .dropTouchingEdge = true};
  if (AnyMissing(boxes.slots)) return false;
  CopyImage(text, edges);
  if (!ListComponentBoxes(text, filter, BoxMerge::kNestedOnly, boxes)) return false;

  const int textHeight = BodyTextHeightOfBoxes(Items(boxes));
  const auto ranTogether = [&](const ComponentBox& box) { return IsRunTogetherLines(box, textHeight); };
  found.linesRanTogether = std::ranges::any_of(boxes, ranTogether);
  if (boxes.count <= 40 && shapes == TextShapes::kCharacters) {
    CopyImage(text, edges);
    return true;
  }
  FillImage(text, kPaper);
  for (const ComponentBox& box : boxes) {
    const bool isText =
        IsTextLike(box, edges, textHeight) || (shapes == TextShapes::kAlsoRunTogetherLines && ranTogether(box));
    if (isText) CopyImage(PixelsInBox(text, box), PixelsInBox(edges, box));
  }
  SplitImageByXYCut(text, textHeight, found.blocks);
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

// The mean of what the blocks agree on; nothing when no block shows a clear skew.
std::optional<int> EstimateSkewOfBlocks(ConstImageView text, const ComponentBoxList& blocks,
                                        std::initializer_list<SkewSearch> searches) {
  std::array<BlockSkew, kMaxBlockSkews> slots;
  BoundedList<BlockSkew> skews{slots};
  for (const ComponentBox& block : blocks) {
    const ConstImageView pixels = PixelsInBox(text, block);
    const int ink = CountInkPixels(pixels);
    if (!IsFilledLikeText(ink, pixels)) continue;
    for (const SkewSearch search : searches) {
      if (const auto skew = search(pixels)) Append(skews, {*skew, ink});
    }
  }
  if (skews.count == 0) return std::nullopt;
  RejectOutlierAngles(skews);
  const auto sum = [](double total, const BlockSkew& block) { return total + block.skew; };
  return std::lround(std::accumulate(skews.begin(), skews.end(), 0.0, sum) / skews.count);
}

// What the blocks of text agree on, else what the first successful search finds in all the text. When neither shows
// a clear skew because heavy type has run together across its lines, those lines are taken for text too and their
// blocks looked at again: a page is better left as it is than turned by a guess, but the lines that ran together are
// often the whole body of the page, and what the first look kept of it is only the ragged ends of its lines.
int EstimateSkewOfEdges(ConstImageView edges, std::initializer_list<SkewSearch> searches) {
  const ArenaMark mark;
  TextBlocks found{{AllocWorkArray<ComponentBox>(kMaxXYCutBlocks)}};
  const ImageView text = AllocWorkImage(edges.width, edges.height);
  if (AnyMissing(found.blocks.slots) || !text.pixels) return 0;
  if (!IsolateTextBlocks(edges, TextShapes::kCharacters, text, found)) return 0;
  if (const auto skew = EstimateSkewOfBlocks(text, found.blocks, searches)) return *skew;
  for (const SkewSearch search : searches) {
    if (const auto skew = search(text)) return *skew;
  }
  if (!found.linesRanTogether || !IsolateTextBlocks(edges, TextShapes::kAlsoRunTogetherLines, text, found)) return 0;
  return EstimateSkewOfBlocks(text, found.blocks, searches).value_or(0);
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
