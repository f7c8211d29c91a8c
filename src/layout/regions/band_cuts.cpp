// The cuts at gaps in the rows' coverage and between bands of rows.
#include "base/arithmetic.h"
#include "base/language.h"
#include "layout/regions/cuts.h"

namespace qavlexo::segmentation {
namespace {

// The first two or more blank lines beyond the largest member that leave more than a sliver of the box.
template <class IsBlank>
std::optional<Interval> FindEdgeGap(const BlockStats& block, Axis axis, int step, IsBlank isBlank) {
  // The search starts right after the largest member and heads for the box's edge: up or left for
  // step -1, down or right for 1. It stops short of that edge by the inset of 9.
  const int from = FarEnd(LinesOf(block.members.largest, axis), step) + step;
  return NextRunOf(2, from, FarEnd(LinesOf(Inset(block.box, 9), axis), step), step, isBlank);
}

// There must be at least one text band to divide by. SplitTallBandFromRegion sees to it: it wants
// two bands or more, of which exactly one is not text.
int MeanTextBandHeight(const BandStats& bands) {
  int sum = 0;
  for (const RowBand& band : std::span(bands.list).first(bands.count)) sum += IsText(band) ? Length(band.rows) : 0;
  return sum / bands.textBands;
}

// With text bands 20 rows high on average, the tall band needs more than 100 rows and a peak of at
// most 10. A peak of up to 3 then settles it. One of 4 to 10 is refused in Japanese; elsewhere it
// passes when the band has over 120 rows, or when, say, 30 members with 12 characters allow a peak
// of 18 / 3 = 6.
bool DwarfsTextBands(const BlockStats& block, const RowBand& tall) {
  const BandStats& bands = block.bands;
  const int lineHeight = MeanTextBandHeight(bands), height = Length(tall.rows);
  const bool linesTooShort = bands.textBands == 1 ? bands.charCount < 10 && lineHeight > SpanY(block.box) / 6
                                                  : bands.charCount / bands.textBands <= 8;
  if (linesTooShort || height <= 5 * lineHeight || tall.peak > 10) return false;
  if (tall.peak <= 3) return true;
  return g_languageId != LanguageId::kJapanese &&
         (tall.peak <= (block.members.count - bands.charCount) / 3 || (height > 6 * lineHeight && lineHeight > 15));
}

bool IsDenseRow(const SegmentedPage& page, const InclusiveBox& box, int y) {
  const std::span<const uint8_t> marks = Row(page.map, y), labels = Row(page.labels, y);
  return CountWhere(ColumnsOf(box), [&](int x) { return marks[x] == kExamined && labels[x] == InkLabel::kText; }) > 15;
}

// The rows of a text line's short letters within a run of dense rows.
std::optional<Interval> FindLineCore(const BlockStats& block, Interval run) {
  if (!InRange(Length(run), 8, 48)) return std::nullopt;
  if (CountWhere(run, [&](int y) { return block.coverage[y] > 15; }) > 7) return run;
  const int peak = PeakCoverage(block.coverage, run);
  if (Width(block.box) / Length(run) <= 6 || peak <= 6) return std::nullopt;
  // The row that holds the peak passes this test itself, so NextRun has a run to return. With a
  // peak of 12, rows at 11 or more in two separate places give no line.
  const auto nearPeak = [&](int y) { return block.coverage[y] >= peak - 1; };
  const Interval core = *NextRun(run.first, run.last, 1, nearPeak);
  return Length(core) >= 8 && CountWhere(run, nearPeak) == Length(core) ? std::optional(core) : std::nullopt;
}

void SetRole(std::span<RowRole> roles, Interval rows, RowRole role) {
  std::ranges::fill(roles.subspan(rows.first, Length(rows)), role);
}

auto HasRole(std::span<const RowRole> roles, RowRole role) {
  return [=](int y) { return roles[y] == role; };
}

// Each line takes in its ascenders and descenders.
void MarkTextLines(const SegmentedPage& page, const BlockStats& block, std::span<RowRole> roles) {
  const Interval rows = RowsOf(block.box);
  const auto isDense = [&](int y) { return IsDenseRow(page, block.box, y); };
  for (int y = rows.first; y <= rows.last; ++y) roles[y] = isDense(y) ? RowRole::kOther : RowRole::kSparse;
  const auto mayJoin = [&](int y) { return block.coverage[y] >= 2 || isDense(y); };
  ForEachRun(rows, isDense, [&](Interval run) {
    const auto core = FindLineCore(block, run);
    if (!core) return;
    // A core of rows 100 to 111 may grow by 9 rows each way, to 91 and 120 at most, as long as the
    // rows on the way can join.
    const int reach = 3 * Length(*core) / 4;
    const Interval bounds = Shared(rows, {core->first - reach, core->last + reach});
    const Interval line = {SkipWhile(core->first - 1, bounds.first, -1, mayJoin) + 1,
                           SkipWhile(core->last + 1, bounds.last, 1, mayJoin) - 1};
    SetRole(roles, line, RowRole::kLine);
  });
}

// Answers how many bands of lines are left.
int JoinCloseLines(std::span<RowRole> roles, Interval rows) {
  int bandCount = 0;
  for (int from = rows.first; const auto band = NextRun(from, rows.last, 1, HasRole(roles, RowRole::kLine));) {
    const int next = SkipWhile(band->last + 1, rows.last, 1, HasRole(roles, RowRole::kSparse));
    const Interval gap = {band->last + 1, next - 1};
    // A band of 20 rows takes in a gap of up to 9, one of 10 rows a gap of up to 7. After a join
    // `from` stays put, so the next turn finds the grown band and measures the following gap
    // against its new height.
    if (next <= rows.last && roles[next] == RowRole::kLine && Length(gap) < std::max(8, (Length(*band) + 1) / 2)) {
      SetRole(roles, gap, RowRole::kLine);
    } else {
      ++bandCount;
      from = next;
    }
  }
  return bandCount;
}

// A sparse run becomes a cut when it touches a line above or below; one that lies between other
// dense rows stays sparse and may be kept with them.
bool MarkCutsBesideLines(std::span<RowRole> roles, Interval rows) {
  bool cut = false;
  ForEachRun(rows, HasRole(roles, RowRole::kSparse), [&](Interval gap) {
    const bool belowLine = gap.first > rows.first && roles[gap.first - 1] == RowRole::kLine;
    const bool aboveLine = gap.last < rows.last && roles[gap.last + 1] == RowRole::kLine;
    if (!belowLine && !aboveLine) return;
    SetRole(roles, gap, RowRole::kCut);
    cut = true;
  });
  return cut;
}

}  // namespace

bool CutRegionAtEdgeGaps(const SegmentedPage& page, const BlockStats& block) {
  bool cut = false;
  Interval keptRows = RowsOf(block.box);
  for (const int step : {-1, 1}) {
    const auto gap = FindEdgeGap(block, Axis::kRows, step, IsUncoveredRow(block));
    if (!gap) continue;
    ReplaceInBox(page.map, Slice(block.box, Axis::kRows, *gap), kExamined, MapMark::kSeparator);
    FarEndOf(keptRows, step) = NearEnd(*gap, step) - step;
    cut = true;
  }
  // Rows go first: a column has to be clear just within the rows still kept, so ink beyond a row
  // gap cannot hide a gap between columns.
  for (const int step : {-1, 1}) {
    const auto gap = FindEdgeGap(block, Axis::kColumns, step, IsClearColumn(page.labels, keptRows));
    if (!gap) continue;
    PaintBox(page.map, BoxOfLines(Axis::kColumns, *gap, keptRows), MapMark::kSeparator);
    cut = true;
  }
  // This comes last because the row gaps are marked by replacing examined pixels, and none would
  // be left once they are freed.
  if (cut) ReplaceInBox(page.map, block.box, kExamined, MapMark::kFree);
  return cut;
}

// In rows 100 to 399 with a tall band of 180 rows at the top, the gap starts at 280. If the text
// starts at 290, rows 280 to 289 become separators, the rows below are freed and the box shrinks
// to 100 to 279. If row 280 is covered already, nothing changes.
bool SplitTallBandFromRegion(const SegmentedPage& page, BlockStats& block) {
  const BandStats& bands = block.bands;
  if (!InRange(bands.count, 2, kMaxRowBands) || bands.count != bands.textBands + 1) return false;
  const int towardsText = IsText(bands.list[0]) ? -1 : 1;
  const RowBand& tall = bands.list[towardsText < 0 ? bands.count - 1 : 0];
  if (IsText(tall) || !DwarfsTextBands(block, tall)) return false;

  const int tallEdge = NearEnd(RowsOf(block.box), towardsText), textEdge = FarEnd(RowsOf(block.box), towardsText);
  const int gapStart = tallEdge + towardsText * Length(tall.rows);
  const int textStart = SkipWhile(gapStart, textEdge, towardsText, IsUncoveredRow(block));
  if (textStart == gapStart) return false;
  const Interval gap = Between(gapStart, textStart - towardsText);
  ReplaceInBox(page.map, Slice(block.box, Axis::kRows, gap), kExamined, MapMark::kSeparator);
  // This range includes the gap, so the gap has to be marked before, or its pixels would be freed
  // too.
  ReplaceInBox(page.map, Slice(block.box, Axis::kRows, Between(gapStart, textEdge)), kExamined, MapMark::kFree);
  block.box = Slice(block.box, Axis::kRows, Between(tallEdge, gapStart - towardsText));
  return true;
}

bool SeparateRegionLineBands(const SegmentedPage& page, BlockStats& block, std::span<RowRole> roles) {
  const Interval rows = RowsOf(block.box);
  if (CountWhere(rows, [&](int y) { return block.coverage[y] > 14; }) <= 7) return false;
  MarkTextLines(page, block, roles);
  // Joining runs first, so that narrow gaps between lines have become line rows and cannot turn
  // into cuts.
  if (JoinCloseLines(roles, rows) < 2 || !MarkCutsBesideLines(roles, rows)) return false;

  const auto liesBetweenLines = [&](int y) { return roles[y] != RowRole::kLine && roles[y] != RowRole::kCut; };
  const int minKeptRows = SpanY(block.members.largest) / 2 + 1;
  // Without a long enough run the empty interval covers no row: all rows are painted and the box
  // ends up empty.
  const Interval kept = NextRunOf(minKeptRows, rows.first, rows.last, 1, liesBetweenLines).value_or(Interval{0, -1});
  for (int y = rows.first; y <= rows.last; ++y) {
    if (Covers(kept, {y, y})) continue;
    PaintBox(page.map, Slice(block.box, Axis::kRows, {y, y}),
             roles[y] == RowRole::kCut ? MapMark::kSeparator : MapMark::kFree);
  }
  block.box = Slice(block.box, Axis::kRows, kept);
  return true;
}

}  // namespace qavlexo::segmentation
