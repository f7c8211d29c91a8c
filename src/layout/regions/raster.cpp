/*
 * Holds the pixel loops of region segmentation: painting, replacing, searching and tracing inside
 * inclusive boxes. Rows are reached through RowPart, whose span is empty for empty columns, so
 * painting and replacing need no test for empty boxes. FindInRow answers the size of the row for a
 * miss, which BoxHolds and TraceOutlines compare with the box's width.
 */
#include "layout/regions/raster.h"

#include <cstring>

#include "base/work_arena.h"

namespace qavlexo::segmentation {

void PaintBox(ImageView image, const InclusiveBox& box, uint8_t value) {
  for (int y = box.top; y <= box.bottom; ++y) std::ranges::fill(RowPart(image, y, ColumnsOf(box)), value);
}

void PaintBorder(ImageView image, uint8_t value) {
  const InclusiveBox whole = WholeImage(image);
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    const Interval lines = LinesOf(whole, axis);
    for (const int line : {lines.first, lines.last}) PaintBox(image, Slice(whole, axis, {line, line}), value);
  }
}

int ReplaceInBox(ImageView image, const InclusiveBox& box, uint8_t from, uint8_t to) {
  int replaced = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (uint8_t& pixel : RowPart(image, y, ColumnsOf(box))) {
      replaced += pixel == from;
      pixel = pixel == from ? to : pixel;
    }
  }
  return replaced;
}

bool BoxHolds(ConstImageView image, const InclusiveBox& box, uint8_t value) {
  if (IsEmpty(box)) return false;
  if (box.left == box.right) {
    return SkipWhile(box.top, box.bottom, 1, [&](int y) { return At(image, box.left, y) != value; }) <= box.bottom;
  }
  for (int y = box.top; y <= box.bottom; ++y) {
    if (FindInRow(RowPart(image, y, ColumnsOf(box)), 0, value) < Width(box)) return true;
  }
  return false;
}

int FindInRow(std::span<const uint8_t> row, int from, uint8_t value) {
  // `from` may lie past the end, as when ClaimRuns goes on behind a run that outgrew its searched
  // columns; the test keeps `row[from]` from being formed then.
  const void* found = from < std::ssize(row) ? std::memchr(&row[from], value, row.size() - from) : nullptr;
  return found ? static_cast<const uint8_t*>(found) - row.data() : row.size();
}

Outlines AllocOutlines(ConstImageView image) {
  return {AllocWorkArray<Interval>(image.height), AllocWorkArray<Interval>(image.width)};
}

bool TraceOutlines(ConstImageView image, const InclusiveBox& box, const Outlines& outlines) {
  constexpr Interval kUnseen = {0, -1};
  const std::span<Interval> columns = outlines.columns.subspan(box.left, Width(box));
  std::ranges::fill(columns, kUnseen);
  for (int y = box.top; y <= box.bottom; ++y) {
    const std::span<const uint8_t> row = RowPart(image, y, ColumnsOf(box));
    const int first = FindInRow(row, 0, kExamined);
    // Gives up midway, with the outlines only partly written, so they are of use only after true.
    if (first == Width(box)) return false;
    const int last = SkipWhile(Width(box) - 1, first, -1, [&](int x) { return row[x] != kExamined; });
    // `row` counts from the left of the box, the outline from that of the image: with `box.left`
    // 40, pixels 3 to 9 become 43 to 49.
    outlines.rows[y] = {box.left + first, box.left + last};
    for (int x = first; x <= last; ++x) {
      if (row[x] != kExamined) continue;
      // A `last` of -1 means that no row has met this column yet; a column that keeps it has
      // length 0 and fails the final test.
      if (columns[x].last < 0) columns[x].first = y;
      columns[x].last = y;
    }
  }
  return std::ranges::all_of(columns, [](Interval column) { return Length(column) > 0; });
}

}  // namespace qavlexo::segmentation
