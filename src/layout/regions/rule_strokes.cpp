/*
 * Separates a long thin stroke from the shape it is joined to and turns the region into a rule.
 * Tracing fills the outlines, which give the first and last ink of each row and column; a box
 * hanging from the side of a tall shape is cut off first, and then a stroke is sought along the
 * columns and, failing that, along the rows. Pixels of the region in hand carry kExamined, and
 * whatever is split off goes back to kInk.
 */
#include <cstdlib>

#include "layout/regions/components.h"

namespace qavlexo::segmentation {
namespace {

// A span is the last position minus the first, so 8 admits strokes up to nine pixels thick.
constexpr int kMaxStrokeSpan = 8;
constexpr int kMinStrokeLength = 121;

int Span(Interval line) { return line.last - line.first; }

bool IsSparseColumn(ConstImageView image, int x, Interval rows) {
  // Two thin parallel lines leave a column mostly blank: over rows 10 to 30 the span is 20, and at
  // most (20 + 2) / 4 = 5 pixels may be inked.
  return CountWhere(rows, [&](int y) { return At(image, x, y) != kPaper; }) <= (Span(rows) + 2) / 4;
}

bool RunAlike(Interval a, Interval b) {
  // The spans are compared as well as the ends: 10 to 50 against 13 to 47 moves each end by only
  // 3, but the spans 40 and 34 differ by 6.
  return std::abs(Span(a) - Span(b)) <= 3 && std::abs(a.first - b.first) <= 3 && std::abs(a.last - b.last) <= 3;
}

// Whether two parallel lines leave the straight side of a tall shape at column `start`, going by `step`.
bool StartsHangingBox(ConstImageView image, const InclusiveBox& box, const Outlines& outlines, int start, int step) {
  const Interval opening = outlines.columns[start];
  // Columns are compared with the opening rather than with their neighbour, so a slow drift cannot
  // add up.
  const int end = SkipWhile(start, FarEnd(ColumnsOf(box), step), step, [&](int x) {
    return RunAlike(outlines.columns[x], opening) && IsSparseColumn(image, x, outlines.columns[x]);
  });
  // The parallel lines must run on at least as far as they stand apart.
  if (end == start || Ahead(start, end, step) < Span(opening)) return false;
  const int straightRows =
      CountWhere(RowsOf(box), [&](int y) { return std::abs(FarEnd(outlines.rows[y], step) - (start - step)) <= 4; });
  return straightRows >= 3 * SpanY(box) / 4;
}

void CutOffHangingBox(ImageView image, RegionRecord& region, const Outlines& outlines) {
  for (int x = region.left; x < region.right; ++x) {
    const int span = Span(outlines.columns[x]), nextSpan = Span(outlines.columns[x + 1]);
    if (span <= kMaxStrokeSpan || std::abs(span - nextSpan) < 4 * SpanY(region) / 5) continue;
    // Where the span grows from x to x + 1, the tall side lies to the right and the box hangs to
    // the left.
    const int step = span < nextSpan ? -1 : 1;
    const int start = step < 0 ? x : x + 1;
    if (!StartsHangingBox(image, region, outlines, start, step)) continue;

    const Interval hanging = Between(start, FarEnd(ColumnsOf(region), step));
    // The opening column becomes paper so that the two shapes no longer touch. Both replacements
    // are taken off the pixel count, since neither part belongs to the region any more.
    region.pixelCount -= ReplaceInBox(image, Slice(region, Axis::kColumns, {start, start}), kExamined, kPaper);
    region.pixelCount -= ReplaceInBox(image, Slice(region, Axis::kColumns, hanging), kExamined, kInk);
    (step < 0 ? region.left : region.right) = start - step;
    return;
  }
}

// Follows a run of thin lines for as long as the shape thickens only gently.
Interval WidenOverTaper(std::span<const Interval> outline, Interval run, Interval lines) {
  // A run that ends at span 8 goes on over a line of span 9, as 9 < 5 * 8 / 4 = 10; one that ends
  // at span 7 stops there, as its limit is 8.
  for (const int step : {-1, 1}) {
    int& end = FarEndOf(run, step);
    const auto tapers = [&](int line) { return Span(outline[line]) < 5 * Span(outline[line - step]) / 4; };
    end = SkipWhile(end + step, FarEnd(lines, step), step, tapers) - step;
  }
  return run;
}

bool SticksOutAtOneEnd(Interval stroke, Interval lines) {
  const int before = stroke.first - lines.first, after = lines.last - stroke.last;
  return Length(stroke) >= kMinStrokeLength && ((before <= 8 && after > 40) || (before > 40 && after <= 8));
}

std::optional<Interval> FindStroke(std::span<const Interval> outline, Interval lines) {
  const auto isThin = [&](int line) { return Span(outline[line]) <= kMaxStrokeSpan; };
  for (int from = lines.first; const auto run = NextRun(from, lines.last, 1, isThin);) {
    const Interval stroke = WidenOverTaper(outline, *run, lines);
    if (SticksOutAtOneEnd(stroke, lines)) return stroke;
    from = stroke.last + 1;
  }
  return std::nullopt;
}

// `axis` names the lines that cross the stroke.
bool ReduceToStroke(ImageView image, RegionRecord& region, const Outlines& outlines, Axis axis) {
  const InclusiveBox whole = region;
  const Interval lines = LinesOf(whole, axis);
  const std::span<const Interval> outline = OutlineOf(outlines, axis);
  const auto stroke = FindStroke(outline, lines);
  if (!stroke) return false;

  // An end of the stroke inside the box is where it meets the rest, so that line is blanked to
  // part them.
  for (const int junction : {stroke->first, stroke->last}) {
    if (junction == lines.first || junction == lines.last) continue;
    ReplaceInBox(image, Slice(whole, axis, {junction, junction}), kExamined, kPaper);
  }
  const bool horizontal = axis == Axis::kColumns;
  const Interval inner = {stroke->first + 1, stroke->last - 1};
  region.kind = horizontal ? RegionKind::kHorizontalRule : RegionKind::kVerticalRule;
  // Must precede the next replacement, which turns all remaining kExamined pixels back into plain
  // ink.
  region.pixelCount = ReplaceInBox(image, Slice(whole, axis, inner), kExamined,
                                   horizontal ? InkLabel::kHorizontalRule : InkLabel::kVerticalRule);
  ReplaceInBox(image, whole, kExamined, kInk);

  Interval thickness = outline[inner.first];
  for (int line = inner.first; line <= inner.last; ++line) thickness = Hull(thickness, outline[line]);
  BoxOf(region) = BoxOfLines(axis, *stroke, thickness);
  return true;
}

}  // namespace

// A false result does not mean that nothing changed: the hanging box may already be cut off and
// the region narrowed.
bool SplitRuleStrokes(ImageView image, RegionRecord& region, const Outlines& scratch) {
  if (!TraceOutlines(image, region, scratch)) return false;
  CutOffHangingBox(image, region, scratch);
  return ReduceToStroke(image, region, scratch, Axis::kColumns) || ReduceToStroke(image, region, scratch, Axis::kRows);
}

}  // namespace qavlexo::segmentation
