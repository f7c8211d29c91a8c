/*
 * Collects areas of free map pixels and tells apart those that are rules, frames or padded with
 * empty margins. FloodArea comes first: it gathers an area as row runs and marks them kExamined,
 * and the tests and the frame step then rely on its box, its pixel count and those runs. The runs
 * lie in the caller's slots, which must not be reused while the area is in use. The steps for
 * rules and frames update labels and region records together, and change nothing when they answer
 * false.
 */
#include "layout/regions/page_areas.h"

namespace qavlexo::segmentation {
namespace {

// Claims the free runs of row `y` that touch `columns`. The map's border keeps them inside.
void ClaimRuns(ImageView map, int y, Interval columns, BoundedList<AreaRun>& runs) {
  const std::span<uint8_t> row = Row(map, y);
  // Ending the searched part at `columns.last` makes a failed search answer `columns.last + 1`,
  // which ends the loop. Only the pixel that starts a run has to lie in `columns`; the run itself
  // spreads as far as the row is free.
  const std::span<const uint8_t> searched = row.first(columns.last + 1);
  const auto isFree = [&](int x) { return row[x] == MapMark::kFree; };
  for (int x = FindInRow(searched, columns.first, MapMark::kFree); x <= columns.last;) {
    const Interval run = {SkipWhile(x, 0, -1, isFree) + 1, SkipWhile(x, map.width - 1, 1, isFree) - 1};
    // Appending comes before painting, so that a run without room keeps its free pixels. Positions
    // have to fit into int16_t.
    if (!Append(runs, {int16_t(y), int16_t(run.first), int16_t(run.last)})) return;
    std::ranges::fill(RowPart(map, y, run), kExamined);
    x = FindInRow(searched, run.last + 1, MapMark::kFree);
  }
}

InclusiveBox BoxOfRun(AreaRun run) { return MakeInclusiveBox(run.left, run.right, run.y, run.y); }

std::optional<InclusiveBox> FindPixel(ConstImageView image, const InclusiveBox& box, uint8_t value) {
  for (int y = box.top; y <= box.bottom; ++y) {
    // A row without the value gives `box.right + 1`, which the next test turns down.
    const int x = box.left + FindInRow(RowPart(image, y, ColumnsOf(box)), 0, value);
    if (x <= box.right) return PixelBox(x, y);
  }
  return std::nullopt;
}

template <class Test>
RegionRecord* FirstRegion(const SegmentedPage& page, Test test) {
  const auto found = std::ranges::find_if(page.regions, test);
  return found == page.regions.end() ? nullptr : &*found;
}

RegionRecord* FirstMemberTouching(const SegmentedPage& page, const InclusiveBox& box) {
  return FirstRegion(page, [&](const RegionRecord& region) { return MayBeMember(region) && Overlap(region, box); });
}

// Answers how many pixels it labelled.
int RelabelLooseInk(ImageView labels, const InclusiveBox& box, uint8_t label) {
  // Ink with any other label, such as that of a large region, keeps it and is not counted.
  return ReplaceInBox(labels, box, InkLabel::kText, label) + ReplaceInBox(labels, box, InkLabel::kSpeck, label);
}

bool HasFrameProportions(const SegmentedPage& page, const FloodedArea& area) {
  const int width = Width(area.box), height = Height(area.box), pageWidth = page.map.width;
  const int longer = std::max(width, height), shorter = std::min(width, height);
  const bool large = shorter > pageWidth / 8 || (longer > pageWidth / 6 && shorter > pageWidth / 10) ||
                     (longer > pageWidth / 2 && shorter > pageWidth / 16);
  const bool thin = area.pixelCount < 8 * (width + height);
  return width + height > pageWidth / 4 && large && thin;
}

bool IsHollow(const SegmentedPage& page, const FloodedArea& area) {
  const bool huge = Width(area.box) > 2 * page.map.width / 5 && Height(area.box) > 2 * page.map.height / 5;
  // The margin is how far the border may reach inwards, skew included; one run inside it is enough
  // to fail.
  const InclusiveBox interior = Inset(area.box, huge ? 12 : 8);
  return std::ranges::none_of(area.runs, [&](AreaRun run) { return Overlap(interior, BoxOfRun(run)); });
}

InclusiveBox FrameAnchor(const SegmentedPage& page, const FloodedArea& area) {
  for (const AreaRun run : area.runs) {
    if (const auto ink = FindPixel(page.labels, BoxOfRun(run), InkLabel::kText)) return *ink;
  }
  // Without text ink, the last run claimed supplies the pixel, so the area needs at least one run.
  return PixelBox(area.runs.back().right, area.runs.back().y);
}

}  // namespace

FloodedArea FloodArea(ImageView map, int x, int y, std::span<AreaRun> slots) {
  FloodedArea area = {PixelBox(x, y), 0};
  BoundedList<AreaRun> runs = {slots};
  ClaimRuns(map, y, {x, x}, runs);
  // The list is result and work queue in one: runs appended in the loop are visited later in the
  // same loop.
  for (int index = 0; index < runs.count; ++index) {
    const AreaRun run = runs[index];
    GrowToCover(area.box, BoxOfRun(run));
    area.pixelCount += Width(BoxOfRun(run));
    // Looking only under the run's own columns keeps diagonal neighbours out. The rows above and
    // below must exist, so no free pixel may lie in the map's first or last row.
    ClaimRuns(map, run.y + 1, {run.left, run.right}, runs);
    ClaimRuns(map, run.y - 1, {run.left, run.right}, runs);
  }
  area.runs = Items(runs);
  return area;
}

bool FillsBoxWithSeparators(const SegmentedPage& page, const FloodedArea& area) {
  int idleSeparators = 0;
  for (int y = area.box.top; y <= area.box.bottom; ++y) {
    const std::span<const uint8_t> marks = Row(page.map, y), labels = Row(page.labels, y);
    idleSeparators += CountWhere(ColumnsOf(area.box), [&](int x) {
      return marks[x] == MapMark::kSeparator && labels[x] != InkLabel::kText && labels[x] != InkLabel::kLarge;
    });
  }
  // The area's own pixels are kExamined and so not counted twice. In a box of 10 by 6, an area of
  // 48 pixels needs 12 idle separators; a single free pixel or covered letter breaks the sum.
  return area.pixelCount + idleSeparators == Area(area.box);
}

void MarkEmptyBoxRows(const SegmentedPage& page, InclusiveBox& box) {
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    const auto isEmpty = [&](int line) {
      return !BoxHolds(page.labels, Slice(box, axis, {line, line}), InkLabel::kText);
    };
    const Interval lines = LinesOf(box, axis);
    const int first = SkipWhile(lines.first, lines.last, 1, isEmpty);
    const int last = SkipWhile(lines.last, first, -1, isEmpty);
    // With rows 10 to 50 and text only in 14 to 47, rows 10 to 13 and 48 to 50 are painted.
    // Without text `first` is one past the end, so this call paints everything and the next one
    // nothing.
    PaintBox(page.map, Slice(box, axis, {lines.first, first - 1}), MapMark::kSeparator);
    PaintBox(page.map, Slice(box, axis, {last + 1, lines.last}), MapMark::kSeparator);
    box = Slice(box, axis, {first, last});
  }
}

bool MarkRegionAsRule(const SegmentedPage& page, const InclusiveBox& box, Axis axis) {
  const int16_t kind = axis == Axis::kRows ? RegionKind::kHorizontalRule : RegionKind::kVerticalRule;
  const uint8_t label = axis == Axis::kRows ? InkLabel::kHorizontalRule : InkLabel::kVerticalRule;
  const auto rulePixel = FindPixel(page.labels, box, label);
  const auto ownsPixel = [&](const RegionRecord& region) {
    return region.kind == kind && Contains(region, *rulePixel);
  };
  // `ownsPixel` reads `*rulePixel` and may only run when a pixel was found. If no region of that
  // kind owns the pixel, the answer is false, without falling back to a touching region.
  RegionRecord* rule = rulePixel ? FirstRegion(page, ownsPixel) : FirstMemberTouching(page, box);
  if (!rule) return false;
  rule->pixelCount += RelabelLooseInk(page.labels, box, label);
  rule->kind = kind;
  GrowToCover(*rule, box);
  return true;
}

bool MarkRegionAsFrame(const SegmentedPage& page, const FloodedArea& area) {
  if (!HasFrameProportions(page, area) || !IsHollow(page, area)) return false;
  // Has to precede the relabelling below, which would take away the text ink that the anchor is
  // looked for in.
  RegionRecord* frame = FirstMemberTouching(page, FrameAnchor(page, area));
  int pixelCount = 0;
  for (const AreaRun run : area.runs) {
    pixelCount += RelabelLooseInk(page.labels, BoxOfRun(run), InkLabel::kNonText);
    PaintBox(page.map, BoxOfRun(run), MapMark::kSeparator);
  }
  // Without a matching region the ink and the map are still changed and the area still counts as a
  // frame.
  if (frame) {
    BoxOf(*frame) = area.box;
    frame->kind = RegionKind::kNonText;
    frame->pixelCount = pixelCount;
  }
  return true;
}

}  // namespace qavlexo::segmentation
