// The bounding boxes of ink components: listing, merging, measuring and cutting them into blocks.
// An extent is SpanX or SpanY of a box, one less than its pixels.
#pragma once

#include <climits>
#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"

namespace qavlexo {

constexpr int kMaxComponentBoxes = 10'000;

enum class ComponentClass : int16_t {
  kUnclassified = 0,
  kSmall = 1,  // specks and fragments
  kText = 2,
  kOther = 3,  // oversized or elongated
};

struct ComponentBox : InclusiveBox {
  ComponentClass sizeClass = ComponentClass::kUnclassified;
};

using ComponentBoxList = BoundedList<ComponentBox>;

// In pixels, over the text-sized boxes.
struct ComponentStats {
  int textHeight;  // the typical height extent
  int nearGap;     // the first peak of the horizontal gaps: between letters
  int farGap;      // the second: between words
  int lineGap;     // the most frequent vertical gap
  int textCount;
};

enum class BoxMerge { kOverlapping, kNestedOnly };

struct ComponentFilter {
  int minSpanX = 0;
  int minSpanY = 0;
  int maxArea = INT_MAX;  // of the two extents
  bool dropTouchingEdge = false;
};

// Fills `boxes` anew with the 8-connected ink components of a bilevel image that pass the filter, until it is full
// (give it kMaxComponentBoxes slots), and merges them. Every component met is painted with paper, so pass a copy.
// False, with an empty list, when the arena is exhausted.
[[nodiscard]] bool ListComponentBoxes(ImageView bilevel, const ComponentFilter& filter, BoxMerge merge,
                                      ComponentBoxList& boxes);

// Boxes that share no more than an edge row or column stay apart. A box is not compared again with the ones before it,
// so some overlaps can remain.
void MergeOverlappingBoxes(ComponentBoxList& boxes);

// Also sets the boxes' classes. With ten boxes or fewer every value is 0 and the classes stay.
ComponentStats MeasureComponentStats(std::span<ComponentBox> boxes);

constexpr int kMaxXYCutBlocks = 1024;

// Fills `blocks` anew with the areas into which empty bands divide the boxes of a width x height page; fewer than ten
// boxes give their union. `blocks` lies apart from `boxes`, and min(boxes, kMaxXYCutBlocks) slots are enough. It stays
// empty when the arena is exhausted. The thresholds depend on the loaded language.
void SplitBoxesByXYCut(int width, int height, std::span<const ComponentBox> boxes, const ComponentStats& stats,
                       ComponentBoxList& blocks);

}  // namespace qavlexo
