// Intervals, and the few raster operations that all of region segmentation is written in. Most steps treat rows and
// columns alike, so they speak of lines: an Axis says which of the two is meant.
#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "base/image_view.h"

namespace qavlexo::segmentation {

// The pixels of the component or area that is being examined, in the label image and in the separator map.
constexpr uint8_t kExamined = 1;

// Both ends included; empty when `last` lies before `first`.
struct Interval {
  int first, last;
};

constexpr int Length(Interval range) { return range.last - range.first + 1; }
constexpr bool Covers(Interval outer, Interval inner) { return outer.first <= inner.first && inner.last <= outer.last; }
constexpr bool Meet(Interval a, Interval b) { return a.first <= b.last && b.first <= a.last; }
constexpr Interval Shared(Interval a, Interval b) { return {std::max(a.first, b.first), std::min(a.last, b.last)}; }
constexpr Interval Hull(Interval a, Interval b) { return {std::min(a.first, b.first), std::max(a.last, b.last)}; }
constexpr Interval Between(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

// Walks go by a step of 1 or -1. These give the end at which a walk enters an interval, and the one where it leaves.
constexpr int NearEnd(Interval range, int step) { return step > 0 ? range.first : range.last; }
constexpr int FarEnd(Interval range, int step) { return step > 0 ? range.last : range.first; }
constexpr int& FarEndOf(Interval& range, int step) { return step > 0 ? range.last : range.first; }
// How far `to` lies ahead of `from`; negative once the walk has passed it.
constexpr int Ahead(int from, int to, int step) { return (to - from) * step; }

// The first position from `from` to `limit` that fails the test, or the one after `limit`.
template <class Test>
int SkipWhile(int from, int limit, int step, Test test) {
  while (Ahead(from, limit, step) >= 0 && test(from)) from += step;
  return from;
}

// The first run of positions from `from` to `limit` that pass the test.
template <class Test>
std::optional<Interval> NextRun(int from, int limit, int step, Test test) {
  const int start = SkipWhile(from, limit, step, [&](int at) { return !test(at); });
  if (Ahead(start, limit, step) < 0) return std::nullopt;
  return Between(start, SkipWhile(start + step, limit, step, test) - step);
}

// The same for the first run of at least `minLength`.
template <class Test>
std::optional<Interval> NextRunOf(int minLength, int from, int limit, int step, Test test) {
  auto run = NextRun(from, limit, step, test);
  while (run && Length(*run) < minLength) run = NextRun(FarEnd(*run, step) + step, limit, step, test);
  return run;
}

template <class Test, class Visit>
void ForEachRun(Interval range, Test test, Visit visit) {
  while (const auto run = NextRun(range.first, range.last, 1, test)) {
    visit(*run);
    range.first = run->last + 1;
  }
}

template <class Test>
int CountWhere(Interval range, Test test) {
  int count = 0;
  for (int at = range.first; at <= range.last; ++at) count += test(at);
  return count;
}

enum class Axis { kRows, kColumns };

constexpr Axis Crossing(Axis axis) { return axis == Axis::kRows ? Axis::kColumns : Axis::kRows; }

constexpr Interval RowsOf(const InclusiveBox& box) { return {box.top, box.bottom}; }
constexpr Interval ColumnsOf(const InclusiveBox& box) { return {box.left, box.right}; }
constexpr Interval LinesOf(const InclusiveBox& box, Axis axis) {
  return axis == Axis::kRows ? RowsOf(box) : ColumnsOf(box);
}
// The positions along each of those lines.
constexpr Interval ExtentOf(const InclusiveBox& box, Axis axis) { return LinesOf(box, Crossing(axis)); }

constexpr InclusiveBox BoxOfLines(Axis axis, Interval lines, Interval extent) {
  return axis == Axis::kRows ? MakeInclusiveBox(extent.first, extent.last, lines.first, lines.last)
                             : MakeInclusiveBox(lines.first, lines.last, extent.first, extent.last);
}
// The part of `box` on the given lines.
constexpr InclusiveBox Slice(const InclusiveBox& box, Axis axis, Interval lines) {
  return BoxOfLines(axis, lines, ExtentOf(box, axis));
}
constexpr InclusiveBox Inset(const InclusiveBox& box, int margin) {
  return MakeInclusiveBox(box.left + margin, box.right - margin, box.top + margin, box.bottom - margin);
}
constexpr InclusiveBox PixelBox(int x, int y) { return MakeInclusiveBox(x, x, y, y); }
constexpr InclusiveBox WholeImage(ConstImageView image) {
  return MakeInclusiveBox(0, image.width - 1, 0, image.height - 1);
}

template <class Pixel>
constexpr Pixel& OnLine(BasicImageView<Pixel> image, Axis axis, int line, int position) {
  return axis == Axis::kRows ? At(image, position, line) : At(image, line, position);
}

template <class Pixel>
constexpr std::span<Pixel> RowPart(BasicImageView<Pixel> image, int y, Interval columns) {
  return Length(columns) > 0 ? Row(image, y).subspan(columns.first, Length(columns)) : std::span<Pixel>();
}

// Empty boxes are allowed throughout.
void PaintBox(ImageView image, const InclusiveBox& box, uint8_t value);
void PaintBorder(ImageView image, uint8_t value);
// Answers how many pixels it changed.
int ReplaceInBox(ImageView image, const InclusiveBox& box, uint8_t from, uint8_t to);
bool BoxHolds(ConstImageView image, const InclusiveBox& box, uint8_t value);

// The first column from `from` on that holds `value`, or the size of the row.
int FindInRow(std::span<const uint8_t> row, int from, uint8_t value);

// Where a shape begins and ends on each line, indexed by the row or column of the image.
struct Outlines {
  std::span<Interval> rows;
  std::span<Interval> columns;
};

constexpr std::span<Interval> OutlineOf(const Outlines& outlines, Axis axis) {
  return axis == Axis::kRows ? outlines.rows : outlines.columns;
}

// From the work arena; test both arrays with AnyMissing.
Outlines AllocOutlines(ConstImageView image);

// Of the kExamined pixels in `box`. False when one of its lines holds none.
[[nodiscard]] bool TraceOutlines(ConstImageView image, const InclusiveBox& box, const Outlines& outlines);

}  // namespace qavlexo::segmentation
