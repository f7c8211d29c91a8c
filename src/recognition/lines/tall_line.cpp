#include <climits>
#include <cstdlib>
#include <tuple>

#include "page/page_descriptor.h"
#include "recognition/lines/box_cutting.h"

namespace qavlexo {
namespace {

constexpr int kMinLargeLineHeight = 60;

int InnerWidth(const BoxRect& box) { return Width(box) - 1; }
int InnerHeight(const BoxRect& box) { return Height(box) - 1; }

// What the boxes that are not thin strokes say about the large line.
struct LargeLine {
  int height;
  int middleRow;
};

std::optional<LargeLine> MeasureLargeLine(const BoxList& boxes) {
  int height = 0;
  int top = INT_MAX;
  int bottom = 0;
  for (const BoxRect& box : boxes) {
    if (3 * InnerWidth(box) < InnerHeight(box)) continue;
    height = std::max(height, InnerHeight(box));
    top = std::min<int>(top, box.top);
    bottom = std::max<int>(bottom, box.bottom);
  }
  if (height == 0) return std::nullopt;
  return LargeLine{height, (top + bottom) / 2};
}

// The row nearest the middle that is blank across the boxes from `first` to `last`.
std::optional<int> FindRowBetweenLines(ConstImageView bitmap, const BoxRect& first, const BoxRect& last, int middleRow,
                                       int reach) {
  for (int offset = 0; offset < reach; ++offset) {
    for (const int y : {middleRow + offset, middleRow - offset}) {
      if (IsRowBlank(bitmap, y, first.left + 1, last.right)) return y;
    }
  }
  return std::nullopt;
}

// Two small lines make narrow, tall boxes of one width; returns the first box of the large line behind them.
std::optional<int> FindLargeLineAfterSmallOnes(const BoxList& boxes, int largeHeight) {
  int smallWidth = InnerWidth(boxes[0]);
  int smallHeight = InnerHeight(boxes[0]);
  if (smallWidth >= 5 * largeHeight / 8) return std::nullopt;
  for (int i = 1; i < boxes.count - 1; ++i) {
    const int width = InnerWidth(boxes[i]);
    const bool afterStackedPairs = 7 * smallWidth / 4 < smallHeight && smallWidth > 20;
    const bool aboutTwiceAsWide = smallWidth < width - largeHeight / 8 && smallWidth > width / 2 - largeHeight / 4;
    if (InnerHeight(boxes[i]) < 3 * width / 2 && afterStackedPairs && aboutTwiceAsWide) {
      return i > 1 ? std::optional(i) : std::nullopt;
    }
    if (std::abs(width - smallWidth) > largeHeight / 8) break;
    smallWidth = std::max(smallWidth, width);
    smallHeight = std::max(smallHeight, InnerHeight(boxes[i]));
  }
  return std::nullopt;
}

// The last box behind a gap that is far wider than all the later ones.
std::optional<int> FindBoxAfterWideGap(const BoxList& boxes, int largeHeight) {
  const auto gapBefore = [&](int i) { return boxes[i].left - boxes[i - 1].right; };
  int widestLater = gapBefore(boxes.count - 1);
  for (int i = boxes.count - 2; i > 0; --i) {
    if (gapBefore(i) > largeHeight / 4 && gapBefore(i) > 2 * widestLater) return i;
    widestLater = std::max(widestLater, gapBefore(i));
  }
  return std::nullopt;
}

// The start of a long tail of boxes that are all blank on the middle row.
std::optional<int> FindHollowTail(ConstImageView bitmap, const BoxList& boxes, int middleRow) {
  const int right = Items(boxes).back().right;
  if (right - boxes[0].left <= 3 * LongerPaddedSide() / 8) return std::nullopt;
  int start = boxes.count;
  while (start > 1 && IsRowBlank(bitmap, middleRow, boxes[start - 1].left + 1, boxes[start - 1].right)) --start;
  if (start == boxes.count || right - boxes[start].left <= 3 * LongerPaddedSide() / 16) return std::nullopt;
  return start;
}

bool EndsWithBigBox(const BoxList& boxes) {
  const BoxRect& last = boxes[boxes.count - 1];
  const BoxRect& before = boxes[boxes.count - 2];
  return Width(last) > 2 * Width(before) && Height(last) > std::max(96, 3 * Height(before) / 2);
}

bool IsShortTail(const BoxList& boxes, int start) {
  const int tail = Items(boxes).back().right - boxes[start].left;
  return boxes.count - start <= 2 && tail < (boxes[start - 1].right - boxes[0].left) / 5;
}

// Returns the first box of two small lines that follow the large one.
std::optional<int> FindSmallLinesAfterLargeOne(ConstImageView bitmap, const BoxList& boxes, LargeLine large) {
  if (large.height < kMinLargeLineHeight) return std::nullopt;
  std::optional<int> start = FindBoxAfterWideGap(boxes, large.height);
  if (!start) start = FindHollowTail(bitmap, boxes, large.middleRow);
  if (!start && EndsWithBigBox(boxes)) start = boxes.count - 1;
  return start && !IsShortTail(boxes, *start) ? start : std::nullopt;
}

// Appends the boxes of `area` below `row`, then those above it, and returns how many lie below. A half that cannot be
// cut leaves its run short, and the line finder judges what is there.
int CutSmallLines(ImageView bitmap, const BoxRect& area, int row, const BandDivision& division, BoxList& boxes) {
  const int before = boxes.count;
  std::ignore = CutLineIntoCharBoxes(bitmap, MakeBoxRect(area.left, area.right, row, area.bottom), division, boxes);
  const int lowerCount = boxes.count - before;
  std::ignore = CutLineIntoCharBoxes(bitmap, MakeBoxRect(area.left, area.right, area.top, row), division, boxes);
  return lowerCount;
}

}  // namespace

std::optional<SplitPoints> ResplitTallLine(ImageView bitmap, const BoxRect& line, const BandDivision& division,
                                           BoxList& boxes) {
  const std::optional<LargeLine> large = MeasureLargeLine(boxes);
  if (!large) return std::nullopt;
  BoxRect smallLines = line;

  if (const std::optional<int> start = FindLargeLineAfterSmallOnes(boxes, large->height)) {
    if (const auto row =
            FindRowBetweenLines(bitmap, boxes[0], boxes[*start - 1], large->middleRow, large->height / 10)) {
      smallLines.right = boxes[*start - 1].right;
      boxes.count = std::copy(boxes.begin() + *start, boxes.end(), boxes.begin()) - boxes.begin();
      const int largeCount = boxes.count;
      const int lowerCount = CutSmallLines(bitmap, smallLines, *row, division, boxes);
      std::rotate(boxes.begin(), boxes.begin() + largeCount, boxes.end());
      return SplitPoints{lowerCount, boxes.count - largeCount};
    }
  }

  const std::optional<int> start = FindSmallLinesAfterLargeOne(bitmap, boxes, *large);
  if (!start) return std::nullopt;
  const auto row = FindRowBetweenLines(bitmap, boxes[*start], Items(boxes).back(), large->middleRow, large->height / 8);
  if (!row) return std::nullopt;
  smallLines.left = boxes[*start].left;
  boxes.count = *start;
  return SplitPoints{*start, *start + CutSmallLines(bitmap, smallLines, *row, division, boxes)};
}

}  // namespace qavlexo
