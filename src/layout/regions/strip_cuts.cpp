/*
 * Cuts strips of text off a block that is dominated by one large member: lines above and below it,
 * then columns to its left and right. Each finder returns a gap between the member and the text,
 * or nothing; CutOffStrip then frees the strip in the map, paints the gap as separator and shrinks
 * the box. The finders run one after another on the box as the earlier cuts left it, so their
 * order affects the result.
 */
#include "base/arithmetic.h"
#include "base/language.h"
#include "layout/regions/cuts.h"

namespace qavlexo::segmentation {
namespace {

constexpr int kMinStripHeight = 8;
constexpr int kMinLineRows = 6;
constexpr int kMinGutterWidth = 4;

// Frees what lies beyond the gap, seen from the largest member.
void CutOffStrip(const SegmentedPage& page, InclusiveBox& box, Axis axis, Interval gap, int step) {
  Interval kept = LinesOf(box, axis);
  // Frees the gap along with the strip, so the gap has to be painted afterwards. With rows 100 to
  // 300, a gap from 250 to 255 and step 1, rows 250 to 300 are freed, 250 to 255 become separator,
  // and the box ends at 249.
  PaintBox(page.map, Slice(box, axis, Between(NearEnd(gap, step), FarEnd(kept, step))), MapMark::kFree);
  PaintBox(page.map, Slice(box, axis, gap), MapMark::kSeparator);
  FarEndOf(kept, step) = NearEnd(gap, step) - step;
  box = Slice(box, axis, kept);
  MarkEmptyBoxRows(page, box);
}

auto IsBusyRow(const BlockStats& block) {
  return [coverage = block.coverage](int y) { return coverage[y] >= 3; };
}

auto IsQuietRow(const BlockStats& block) {
  return [coverage = block.coverage](int y) { return InRange(coverage[y], 1, 2); };
}

// A caption's busy rows are at least a third of its height, unlike those of the figure's own lower part.
bool IsCaptionLine(const BlockStats& block, Interval gap, Interval busy) {
  // The quiet rows right below the busy run count towards the height, so a short dense run with a
  // long thin tail fails.
  const int rowAfter = SkipWhile(busy.last + 1, block.box.bottom, 1, IsQuietRow(block));
  return Length(busy) >= Length({gap.last, rowAfter}) / 3;
}

// The gap between the largest member and the first line of text above it (step -1) or below it.
std::optional<Interval> FindGapBeforeLines(const BlockStats& block, int step) {
  const int edge = FarEnd(RowsOf(block.box), step);
  const auto isUncovered = IsUncoveredRow(block);
  const auto isBusy = IsBusyRow(block);
  int y = FarEnd(RowsOf(block.members.largest), step) + step;
  while (auto gap = NextRunOf(2, y, edge, step, isUncovered)) {
    y = FarEnd(*gap, step) + step;
    // Too few rows are left for a strip, and going further out only leaves fewer.
    if (Ahead(y, edge, step) < kMinStripHeight) break;
    while (Ahead(y, edge, step) >= 0) {
      // Above the member, an empty row gives up the current gap, and the outer loop looks for a
      // new one from here.
      if (isUncovered(y)) {
        // Below the member even a single empty row moves the gap on.
        if (step < 0 || y == edge || isUncovered(y + 1)) break;
        gap = {y, y};
      }
      if (!isBusy(y)) {
        y += step;
        continue;
      }
      // Row y is busy, so a run exists and the dereference holds.
      const Interval busy = *NextRun(y, edge, step, isBusy);
      if (Length(busy) >= kMinLineRows && (step < 0 || IsCaptionLine(block, *gap, busy))) {
        // The first line found settles the search: the rows from it to the edge must hold 8 busy
        // ones in all, or there is no cut.
        return CountWhere(Between(y, edge), isBusy) >= kMinStripHeight ? gap : std::nullopt;
      }
      // A run that is too short, or no caption, is passed over while the gap stays the same.
      y = FarEnd(busy, step) + step;
    }
  }
  return std::nullopt;
}

bool HasRoomForTextBeside(const SegmentedPage& page, const BlockStats& block, int step) {
  const int room = RoomBeside(block, step);
  // One of the three is enough, so the smallest limit decides. On a map 1200 wide, with a box 400
  // wide and characters 20 high, the limits are 100, 120 and 300, and room above 100 will do.
  return SpanX(block.box) >= page.map.width / 6 &&
         (room > Width(block.box) / 4 || room > page.map.width / 10 || room > 15 * page.charHeight);
}

// The widest or the first run of clear columns that has ink beyond it before `limit` is passed.
std::optional<Interval> FindGutter(const SegmentedPage& page, const InclusiveBox& box, int from, int limit, int step,
                                   bool takeFirst) {
  std::optional<Interval> widest;
  while (const auto run = NextRun(from, limit, step, IsClearColumn(page.labels, RowsOf(box)))) {
    // A run that reaches the limit has no ink beyond it within the search, so it separates
    // nothing.
    if (FarEnd(*run, step) == limit) break;
    if (takeFirst) return run;
    // Among equally wide runs the one nearest the start wins.
    if (!widest || Length(*run) > Length(*widest)) widest = run;
    from = FarEnd(*run, step) + step;
  }
  return widest;
}

std::optional<Interval> FindLeftGutter(const SegmentedPage& page, const BlockStats& block) {
  if (!HasRoomForTextBeside(page, block, -1)) return std::nullopt;
  const int minTextWidth = (IsCjk(g_languageId) ? 5 : 10) * page.charHeight;
  // Keeps a minimum width for the text left of the gutter. At a height of 20 outside CJK that is
  // 200 to 400 columns, so a room of 500 puts the limit 250 columns from the left edge.
  const int limit = block.box.left + std::clamp(RoomBeside(block, -1) / 2, minTextWidth, 2 * minTextWidth);
  const auto gutter = FindGutter(page, block.box, block.members.largest.left - 1, limit, -1, false);
  return gutter && Length(*gutter) >= kMinGutterWidth ? gutter : std::nullopt;
}

// What stands beside a member as high as the box.
enum class SideText { kUnknown, kFewLines, kManyLines };

SideText JudgeSideText(const BlockStats& block) {
  const RegionRecord& largest = block.members.largest;
  // The box reaches well beyond the member, so its rows do not describe the text beside it alone.
  if (Height(block.box) - Height(largest) >= 8) return SideText::kUnknown;
  int lineCount = 0, shortest = Height(block.box), longest = 0;
  bool allWellFilled = true;
  // Starts inside out, so that the first line replaces both ends.
  Interval reach = {block.box.bottom, block.box.top};
  ForEachRun(RowsOf(block.box), IsBusyRow(block), [&](Interval line) {
    ++lineCount;
    shortest = std::min(shortest, Length(line));
    longest = std::max(longest, Length(line));
    allWellFilled &= PeakCoverage(block.coverage, line) > 7;
    reach = Hull(reach, line);
  });
  // Comes before the check of the filling: with more than seven lines, thin ones do no harm.
  if (lineCount > 7) return SideText::kManyLines;
  if (!allWellFilled || block.box.bottom - reach.last > 8) return SideText::kUnknown;
  const bool oneLineAtFoot = lineCount == 1 && longest < Height(largest) / 3;
  // Lines of 18, 20 and 22 rows count as even, since 22 - 18 = 4 is below 22 / 3 = 7.
  const bool evenLines =
      lineCount >= 3 && reach.first - block.box.top <= 8 && shortest > 7 && longest - shortest < longest / 3;
  return oneLineAtFoot || evenLines ? SideText::kFewLines : SideText::kUnknown;
}

std::optional<Interval> FindRightGutter(const SegmentedPage& page, const BlockStats& block) {
  if (!HasRoomForTextBeside(page, block, 1)) return std::nullopt;
  const InclusiveBox& box = block.box;
  const RegionRecord& largest = block.members.largest;
  // Leaves between 10 and 20 character heights for the text on the right. With the box ending at
  // 1000 and a height of 20, the limit lies between 600 and 800.
  const int limit = std::clamp(largest.right + RoomBeside(block, 1) / 2, box.right - 20 * page.charHeight,
                               box.right - 10 * page.charHeight);
  const SideText text = JudgeSideText(block);
  const auto search = [&](int from) { return FindGutter(page, box, from, limit, 1, text == SideText::kFewLines); };
  const auto gutter = search(largest.right + 1);
  // Without recognised lines the gutter must prove itself by its width; with them a single column
  // will do.
  if (text == SideText::kUnknown) return gutter && Length(*gutter) >= kMinGutterWidth ? gutter : std::nullopt;
  // The second search starts two thirds of the way across the member, so the cut may take off part
  // of its right side.
  return gutter ? gutter : search(largest.left + 2 * SpanX(largest) / 3);
}

// Vertical text stands so close to a figure that a single clear column has to do.
std::optional<Interval> FindGapBeforeTextColumn(const SegmentedPage& page, const BlockStats& block, int step) {
  if (g_languageId != LanguageId::kJapanese || RoomBeside(block, step) < page.charHeight) return std::nullopt;
  const auto run =
      NextRun(FarEnd(ColumnsOf(block.members.largest), step) + step, FarEnd(ColumnsOf(block.box), step) - step, step,
              IsClearColumn(page.labels, RowsOf(block.box)));
  if (!run) return std::nullopt;
  // Only the clear column next to the member becomes the gap; the rest of the run goes with the
  // strip.
  return Interval{NearEnd(*run, step), NearEnd(*run, step)};
}

}  // namespace

bool CutStripsAroundLargestRegion(const SegmentedPage& page, BlockStats& block) {
  bool cut = false;
  const auto cutAt = [&](std::optional<Interval> gap, Axis axis, int step) {
    if (!gap) return;
    // Only the box changes here. The members and the coverage in `block` are not recomputed after
    // a cut.
    CutOffStrip(page, block.box, axis, *gap, step);
    cut = true;
  };
  for (const int step : {-1, 1}) cutAt(FindGapBeforeLines(block, step), Axis::kRows, step);
  cutAt(FindLeftGutter(page, block), Axis::kColumns, -1);
  cutAt(FindRightGutter(page, block), Axis::kColumns, 1);
  for (const int step : {-1, 1}) cutAt(FindGapBeforeTextColumn(page, block, step), Axis::kColumns, step);
  return cut;
}

}  // namespace qavlexo::segmentation
