#include <climits>

#include "recognition/cells/box_trimming.h"
#include "recognition/lines/box_cutting.h"

namespace qavlexo {
namespace {

constexpr int kMinBoxesForMeans = 8;
constexpr int kGapRows = 4;
constexpr int kMaxRecutPieces = 32;

// Walks the rows of a box that spans two lines, watching for the gap behind a line.
struct GapSearch {
  ConstImageView bitmap;
  BoxRect box;
  int meanHeight;
  int gapInk = (Width(box) + 5) / 10;
  int gapRun = 0;
  bool lineSeen = false;
};

int RowInk(const GapSearch& search, int y) { return CountRowInk(search.bitmap, y, search.box.left, search.box.right); }

// Takes the next row of the walk; true when it completes a gap.
bool CompletesGap(GapSearch& search, int y) {
  const int ink = RowInk(search, y);
  search.lineSeen |= ink >= (Width(search.box) + 2) / 4;
  search.gapRun = ink > search.gapInk ? 0 : search.gapRun + 1;
  if (search.gapRun < kGapRows) return false;
  search.gapRun = 0;
  return search.lineSeen;
}

// These rows of the box, when they are about as high as the line's characters.
std::optional<BoxRect> AsLineRows(const GapSearch& search, int top, int bottom) {
  const int height = bottom - top;
  if (height < 10 || height <= 7 * search.meanHeight / 10 || height >= 13 * search.meanHeight / 10) return std::nullopt;
  return MakeBoxRect(search.box.left, search.box.right, top, bottom);
}

std::optional<BoxRect> FindLineFromBottom(GapSearch search) {
  const BoxRect box = search.box;
  int lineBottom = box.bottom;
  while (lineBottom - 1 > box.top && RowInk(search, lineBottom - 1) == 0) --lineBottom;
  for (int y = lineBottom - 2; y >= CentreY(box); --y) {
    if (!CompletesGap(search, y)) continue;
    if (const auto below = AsLineRows(search, y + 2, lineBottom)) return below;
    while (y > box.top && RowInk(search, y) <= search.gapInk) --y;
    if (const auto above = AsLineRows(search, box.top, y)) return above;
    lineBottom = y;
  }
  return std::nullopt;
}

std::optional<BoxRect> FindLineFromTop(GapSearch search) {
  const BoxRect box = search.box;
  int lineTop = box.top;
  while (lineTop < box.bottom - 1 && RowInk(search, lineTop) == 0) ++lineTop;
  for (int y = lineTop; y <= CentreY(box); ++y) {
    if (!CompletesGap(search, y)) continue;
    if (const auto above = AsLineRows(search, lineTop, y - 1)) return above;
    for (; y < box.bottom - 1 && RowInk(search, y) <= search.gapInk; ++y) {
      // Once the lines are seen to be wholly apart, any ink belongs to the next one.
      if (RowInk(search, y) == 0) search.gapInk = 0;
    }
    if (const auto below = AsLineRows(search, y + 1, box.bottom)) return below;
    lineTop = y + 2;
  }
  return std::nullopt;
}

// The box, narrowed to the rows of one text line.
std::optional<BoxRect> FindTouchingLinesCut(ConstImageView bitmap, const BoxRect& box, int meanHeight) {
  const GapSearch search{bitmap, box, meanHeight};
  const std::optional<BoxRect> line = FindLineFromBottom(search);
  return line ? line : FindLineFromTop(search);
}

// Whether ink runs straight from column `x` into the next.
bool JoinsNextColumn(ConstImageView bitmap, const BoxRect& box, int x) {
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    if (IsInk(bitmap, x, y) && IsInk(bitmap, x + 1, y)) return true;
  }
  return false;
}

void RecutBoxAtColumns(ConstImageView bitmap, const BoxRect& box, BoxList& pieces) {
  for (int start = box.left; start < box.right - 1 && !IsFull(pieces);) {
    int x = start + 2;
    while (x < box.right - 1 && IsColumnCrossed(bitmap, x, box.top + 1, box.bottom - 1)) ++x;
    const int end = x >= box.right - 1 ? box.right : x + JoinsNextColumn(bitmap, box, x - 1);
    BoxRect piece = MakeBoxRect(start, end, box.top, box.bottom);
    TrimRectRowsToInk(bitmap, piece);
    Append(pieces, piece);
    start = x + 1;
    while (start < box.right - 1 && !JoinsNextColumn(bitmap, box, start)) ++start;
  }
  RemoveIf(pieces, [](const BoxRect& piece) { return Width(piece) <= 2; });
}

// Returns how many boxes now stand in the place of box `index`.
int RecutWideBox(ConstImageView bitmap, BoxList& boxes, int index, int meanHeight) {
  const std::optional<BoxRect> line = FindTouchingLinesCut(bitmap, boxes[index], meanHeight);
  if (!line) return 1;
  std::array<BoxRect, kMaxRecutPieces> slots;
  BoxList pieces{slots};
  RecutBoxAtColumns(bitmap, *line, pieces);
  const int newCount = boxes.count + pieces.count - 1;
  if (pieces.count < 2 || newCount > std::min<int>(kMaxPiecesPerCut, boxes.slots.size())) return 1;
  std::copy_backward(boxes.begin() + index + 1, boxes.end(), boxes.begin() + newCount);
  std::ranges::copy(pieces, boxes.begin() + index);
  boxes.count = newCount;
  return pieces.count;
}

// Leaves out the largest and the smallest.
int TrimmedMean(const BoxList& boxes, int (*measure)(const BoxRect&)) {
  int sum = 0;
  int smallest = INT_MAX;
  int largest = 0;
  for (const BoxRect& box : boxes) {
    sum += measure(box);
    smallest = std::min(smallest, measure(box));
    largest = std::max(largest, measure(box));
  }
  return (sum - smallest - largest) / (boxes.count - 2);
}

}  // namespace

void RecutTouchingLines(ConstImageView bitmap, BoxList& boxes) {
  if (boxes.count < kMinBoxesForMeans) return;
  const int meanWidth = TrimmedMean(boxes, Width);
  const int meanHeight = TrimmedMean(boxes, Height);
  for (int i = 0; i < boxes.count;) {
    const bool farTooWide = Width(boxes[i]) > 4 * meanWidth && Width(boxes[i]) > 3 * Height(boxes[i]);
    i += farTooWide ? RecutWideBox(bitmap, boxes, i, meanHeight) : 1;
  }
}

}  // namespace qavlexo
