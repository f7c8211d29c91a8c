/*
 * Derives text height and spacing from histograms of component boxes. The commonest extents of all
 * boxes come first, because they set the limits by which each box is classed; only text-sized
 * boxes then count towards the gaps and the final height. Gaps are counted over sorted copies, or
 * by comparing the boxes pairwise when there is no room for these. The smoothed counts are read
 * last, for their peaks.
 */
#include <algorithm>

#include "base/work_arena.h"
#include "preprocess/component_box.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/histograms.h"

namespace qavlexo {
namespace {

struct TypicalExtents {
  int width;
  int height;
};

struct NeighbourGaps {
  SizeCounts rightward{};
  SizeCounts downward{};
};

TypicalExtents FindTypicalExtents(std::span<const ComponentBox> boxes) {
  SizeCounts widths{};
  SizeCounts heights{};
  for (const ComponentBox& box : boxes) {
    CountSize(widths, SpanX(box));
    CountSize(heights, SpanY(box));
  }
  return {CommonestGlyphSize(widths, 0), CommonestGlyphSize(heights, 0)};
}

// One box extent of 0 is enough, which also keeps the division from a zero divisor. The quotient
// is rounded down, so 109 by 10 is not elongated and 110 by 10 is.
bool IsElongated(const InclusiveBox& box) {
  const int shorter = std::min(SpanX(box), SpanY(box));
  return shorter <= 0 || std::max(SpanX(box), SpanY(box)) / shorter > 10;
}

ComponentClass Classify(const ComponentBox& box, const TypicalExtents& typical) {
  // With a typical height of 20, extent areas from 7 to 39 are small, and one of 6 or less leaves
  // the box in the class it had.
  if (ExtentArea(box) < 2 * typical.height) {
    return ExtentArea(box) > typical.height / 3 ? ComponentClass::kSmall : box.sizeClass;
  }
  if (SpanX(box) < typical.width / 2 && SpanY(box) < typical.height / 2) return ComponentClass::kSmall;
  const bool oversized = SpanX(box) > 10 * typical.width || SpanY(box) > 10 * typical.height;
  return oversized || IsElongated(box) ? ComponentClass::kOther : ComponentClass::kText;
}

bool IsTextSized(const ComponentBox& box) { return box.sizeClass == ComponentClass::kText; }

int MeasureTextHeight(std::span<const ComponentBox> boxes, int fallback) {
  SizeCounts heights{};
  for (const ComponentBox& box : boxes) {
    if (IsTextSized(box)) CountSize(heights, SpanY(box));
  }
  GaussSmoothHistogram(heights, 4.0f);
  return CommonestGlyphSize(heights, fallback);
}

// The two must share at least one pixel row. A box is never its own neighbour, as its left does
// not lie beyond its right.
bool IsRightNeighbour(const InclusiveBox& box, const InclusiveBox& other) {
  return other.bottom >= box.top && other.right >= box.left && other.top <= box.bottom && other.left > box.right;
}

bool IsLowerNeighbour(const InclusiveBox& box, const InclusiveBox& other) {
  return other.bottom >= box.top && other.right >= box.left && other.top > box.bottom && other.left <= box.right;
}

// Gaps are differences of coordinates: a right side at 20 and a left side at 24 give 4, with three
// empty columns between. Without a neighbour the gap stays INT_MAX, as in NearestGap.
void CountGapsOf(const ComponentBox& box, std::span<const ComponentBox> boxes, NeighbourGaps& gaps) {
  int rightward = INT_MAX;
  int downward = INT_MAX;
  for (const ComponentBox& other : boxes) {
    if (!IsTextSized(other)) continue;
    if (IsRightNeighbour(box, other)) rightward = std::min(rightward, other.left - box.right);
    if (IsLowerNeighbour(box, other)) downward = std::min(downward, other.top - box.bottom);
  }
  CountSize(gaps.rightward, rightward);
  CountSize(gaps.downward, downward);
}

// The nearest neighbour is the first that qualifies in the order of the gap's far side: the text boxes sorted by left
// for the gap to the right, by top for the gap below.
template <auto kFarSide, bool (*kQualifies)(const InclusiveBox&, const InclusiveBox&)>
int NearestGap(const InclusiveBox& box, std::span<const InclusiveBox> sorted, int nearSide) {
  // Skips the boxes that do not start beyond the near side. With the near side at 20 and lefts of
  // 5, 12, 24 and 30, the search starts at 24; if that box is on another line and the next
  // qualifies, the gap is 10.
  const auto first = std::ranges::upper_bound(sorted, nearSide, {}, kFarSide);
  for (auto other = first; other != sorted.end(); ++other) {
    if (kQualifies(box, *other)) return (*other).*kFarSide - nearSide;
  }
  return INT_MAX;
}

// The same counts as CountGapsOf over every text box, in n log n rather than n squared; false when the arena has no
// room for the sorted copies.
bool CountGapsBySorting(std::span<const ComponentBox> boxes, NeighbourGaps& gaps) {
  const ArenaMark mark;
  const auto textCount = size_t(std::ranges::count_if(boxes, IsTextSized));
  const std::span<InclusiveBox> byLeft = AllocWorkArray<InclusiveBox>(textCount);
  const std::span<InclusiveBox> byTop = AllocWorkArray<InclusiveBox>(textCount);
  // Nothing has been counted yet at this point, so the caller can start over with CountGapsOf on
  // the same counts.
  if (AnyMissing(byLeft, byTop)) return false;
  size_t next = 0;
  for (const ComponentBox& box : boxes) {
    if (IsTextSized(box)) byLeft[next++] = box;
  }
  std::ranges::copy(byLeft, byTop.begin());
  std::ranges::sort(byLeft, {}, &InclusiveBox::left);
  std::ranges::sort(byTop, {}, &InclusiveBox::top);
  for (const ComponentBox& box : boxes) {
    if (!IsTextSized(box)) continue;
    CountSize(gaps.rightward, NearestGap<&InclusiveBox::left, IsRightNeighbour>(box, byLeft, box.right));
    CountSize(gaps.downward, NearestGap<&InclusiveBox::top, IsLowerNeighbour>(box, byTop, box.bottom));
  }
  return true;
}

}  // namespace

ComponentStats MeasureComponentStats(std::span<ComponentBox> boxes) {
  if (boxes.size() <= 10) return {};
  const TypicalExtents typical = FindTypicalExtents(boxes);
  // Has to come before the gaps and the text height, which both pick their boxes by class.
  for (ComponentBox& box : boxes) box.sizeClass = Classify(box, typical);

  NeighbourGaps gaps;
  if (!CountGapsBySorting(boxes, gaps)) {
    for (const ComponentBox& box : boxes) {
      if (IsTextSized(box)) CountGapsOf(box, boxes, gaps);
    }
  }
  Smooth121(gaps.rightward);
  Smooth121(gaps.downward);

  const int textHeight = MeasureTextHeight(boxes, typical.height);
  // Without two peaks the gaps are estimated from the height: 30 gives 7 and 15.
  const auto [nearGap, farGap] = FindTwoPeaks(gaps.rightward).value_or(std::array{textHeight / 4, textHeight / 2});
  return {.textHeight = textHeight,
          .nearGap = nearGap,
          .farGap = farGap,
          .lineGap = int(std::ranges::max_element(gaps.downward) - gaps.downward.begin()),
          .textCount = int(std::ranges::count_if(boxes, IsTextSized))};
}

}  // namespace qavlexo
