#include "preprocess/components/listing.h"

#include <algorithm>
#include <utility>

#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/histograms.h"

namespace qavlexo {
namespace {

bool TouchesEdge(const InclusiveBox& box, ConstImageView image) {
  return box.left == 0 || box.top == 0 || box.right == image.width - 1 || box.bottom == image.height - 1;
}

bool Passes(const InclusiveBox& box, const ComponentFilter& filter, ConstImageView image) {
  return ExtentArea(box) <= filter.maxArea && SpanX(box) >= filter.minSpanX && SpanY(box) >= filter.minSpanY &&
         !(filter.dropTouchingEdge && TouchesEdge(box, image));
}

// Whether the first two humps of the profile lie in the outer tenths of the stretch from `first` to `last`.
bool HasBarAtBothEnds(std::span<int> profile, int first, int last) {
  const int size = profile.size();
  GaussSmoothHistogram(profile, 4.0f);
  for (int i = 1; i <= first; ++i) profile[i] = 0;
  for (int i = last; i < size - 1; ++i) profile[i] = 0;

  const auto stretch = profile.subspan(first, last - first + 1);
  const int barLevel = 4 * std::ranges::max(stretch) / 5;
  for (int& ink : stretch) ink -= barLevel;

  const auto isBar = [&](int i) { return i < size && profile[i] > 0; };
  int centres[2];
  int found = 0;
  int barStart = 0;  // none; a bar on the image's first row or column is not seen
  for (int i = first; i <= last && found < 2; ++i) {
    if (i > 0 && !isBar(i - 1) && isBar(i)) barStart = i;
    if (barStart == 0 || isBar(i + 1)) continue;
    centres[found++] = (barStart + i) / 2;
    barStart = 0;
  }
  const int tenth = (last - first) / 10;
  return found == 2 && centres[0] < first + tenth && centres[1] > last - tenth;
}

void ClearProfiles(const ComponentProfiles& profiles, const InclusiveBox& within) {
  std::ranges::fill(profiles.rows.subspan(within.top, Height(within)), 0);
  std::ranges::fill(profiles.columns.subspan(within.left, Width(within)), 0);
}

bool OverlapBeyondEdges(const InclusiveBox& a, const InclusiveBox& b) {
  return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;
}

bool AreNested(const InclusiveBox& a, const InclusiveBox& b) {
  return a.top <= b.bottom && b.top <= a.bottom && (Contains(a, b) || Contains(b, a));
}

// Both kinds of merge need the later box to start no lower than the box ends. `lowestTopFrom` holds, for each place,
// the least top of the boxes from there to the end of the list as it stood when the merge began. Absorbing a box only
// takes boxes out of those runs, so the least top of a run can only rise: where the figure lies below the box, so does
// every box left in the run. Returns whether the box grew.
template <auto BelongTogether>
bool AbsorbLaterBoxes(ComponentBoxList& boxes, int index, std::span<const int16_t> lowestTopFrom) {
  InclusiveBox box = boxes[index];
  for (int later = index + 1; later < boxes.count;) {
    if (!lowestTopFrom.empty() && lowestTopFrom[later] > box.bottom) break;
    if (BelongTogether(box, boxes[later])) {
      GrowToCover(box, boxes[later]);
      boxes[later] = boxes[boxes.count - 1];
      --boxes.count;
    } else {
      ++later;
    }
  }
  return std::exchange(BoxOf(boxes[index]), box) != box;
}

// Without room for the tops, every later box is compared.
template <auto BelongTogether>
void MergeBoxes(ComponentBoxList& boxes) {
  const ArenaMark mark;
  const std::span<int16_t> lowestTopFrom = AllocWorkArray<int16_t>(size_t(boxes.count));
  int16_t lowest = INT16_MAX;
  for (int i = int(lowestTopFrom.size()) - 1; i >= 0; --i) lowestTopFrom[i] = lowest = std::min(lowest, boxes[i].top);
  for (int index = 0; index < boxes.count;) {
    if (!AbsorbLaterBoxes<BelongTogether>(boxes, index, lowestTopFrom)) ++index;
  }
}

}  // namespace

bool IsFrameBox(const InclusiveBox& box, const ComponentProfiles& profiles) {
  return HasBarAtBothEnds(profiles.rows, box.top, box.bottom) &&
         HasBarAtBothEnds(profiles.columns, box.left, box.right);
}

bool ListComponentBoxes(ImageView bilevel, const ComponentFilter& filter, BoxMerge merge, ComponentBoxList& boxes) {
  boxes.count = 0;
  const auto list = [&](const InclusiveBox& box) {
    if (Passes(box, filter, bilevel)) Append(boxes, {box});
    return !IsFull(boxes);
  };
  if (!ConsumeComponents(bilevel, list)) return false;
  merge == BoxMerge::kNestedOnly ? MergeBoxes<AreNested>(boxes) : MergeOverlappingBoxes(boxes);
  return true;
}

bool ListComponentBoxesNoFrames(ImageView bilevel, const ComponentFilter& filter, int frameTestArea,
                                ComponentBoxList& boxes) {
  boxes.count = 0;
  const ArenaMark mark;
  const ComponentProfiles profiles{AllocZeroedWorkArray<int>(bilevel.height), AllocZeroedWorkArray<int>(bilevel.width)};
  if (AnyMissing(profiles.rows, profiles.columns)) return false;

  const auto list = [&](const InclusiveBox& box) {
    const bool mayBeFrame = ExtentArea(box) > frameTestArea;
    if (Passes(box, filter, bilevel) && !(mayBeFrame && IsFrameBox(box, profiles))) Append(boxes, {box});
    ClearProfiles(profiles, mayBeFrame ? WholeImageBox(bilevel) : box);
    return !IsFull(boxes);
  };
  return ConsumeComponents(bilevel, list, profiles);
}

void MergeOverlappingBoxes(ComponentBoxList& boxes) { MergeBoxes<OverlapBeyondEdges>(boxes); }

int BodyTextHeightOfBoxes(std::span<const ComponentBox> boxes) {
  SizeCounts heights{};
  for (const ComponentBox& box : boxes) CountSize(heights, SpanY(box));
  return BodyTextHeight(heights);
}

}  // namespace qavlexo
