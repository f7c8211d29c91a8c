#include "base/language.h"
#include "base/work_arena.h"
#include "layout/regions/cuts.h"

namespace qavlexo::segmentation {
namespace {

constexpr int kMinTextHeight = 8;
constexpr int kMinMembersForIndentCut = 80;

struct GroupingScratch {
  std::span<AreaRun> runs;
  std::span<int> rowCoverage;
  std::span<int> columnCoverage;
  std::span<RowRole> rowRoles;
  Outlines outlines;
};

// What becomes of an area. All but the first are what its pixels are painted with.
enum class Verdict : uint8_t {
  kGone = MapMark::kFree,  // a step has already painted or freed all of it
  kDropped = MapMark::kSeparator,
  kText = PageBlockKind::kText,
  kUncertain = PageBlockKind::kUncertain,
  kTableCandidate = PageBlockKind::kTableCandidate,
};

bool BecomesRule(const SegmentedPage& page, const InclusiveBox& box, Axis axis) {
  const int thickness = Length(LinesOf(box, axis)), length = Length(ExtentOf(box, axis));
  return thickness < kMinTextHeight && length > 4 * page.charHeight && length > 8 * thickness &&
         MarkRegionAsRule(page, box, axis);
}

bool IsTooFewForRaggedText(const MemberStats& members) {
  return members.count < 5 || (members.count < 20 && (members.solids > 0 || Misfits(members) > members.count / 3));
}

bool HasFigureAmongManyMembers(const SegmentedPage& page, const MemberStats& members) {
  return members.count > 100 && std::max(SpanX(members.largest), SpanY(members.largest)) >= 10 * page.charHeight;
}

bool IsPlainCjkLine(const BlockStats& block) {
  if (g_languageId == LanguageId::kJapanese && block.bands.meanHeight > Height(block.box)) return true;
  return IsCjk(g_languageId) && block.bands.count == 1 && block.bands.textBands == 1 && block.members.count >= 4 &&
         Width(block.box) > 4 * Height(block.box);
}

// An eighth of the page is far more than any character on a whole page, but not on a crop of a line or two: there a
// tall letter would pass for a figure, and its word would be lost as a picture. Beside the share of the page, the
// member must be as thick as a figure by the measure in units of the text height.
bool IsPageSizedSpan(int span, int pageSide, int unit) { return span > pageSide / 8 && span > 3 * unit; }

bool HasLargeMember(const SegmentedPage& page, const BlockStats& block) {
  const int width = SpanX(block.members.largest), height = SpanY(block.members.largest), unit = page.charHeight;
  const bool wide = IsPageSizedSpan(width, page.map.width, unit) || (width > 10 * unit && height > 3 * unit);
  const bool tall =
      IsPageSizedSpan(height, page.map.height, unit) || (height > 10 * unit && width > 3 * unit && height > width);
  return tall || (wide && block.bands.count > block.bands.textBands);
}

// Pen strokes under a line of dense type join its letters, and those of the lines that touch it, into one piece as
// wide as a figure. Such a piece is inked as type is, neither as sparsely as a drawing or the grid of a table nor as
// densely as a photograph, and among hundreds of letters it spans few of their rows and holds little of their ink,
// whereas a figure that text flows around takes a good share of its block. Taking the block for a figure would lose
// all of its text to a picture.
bool IsInkedAsType(const RegionRecord& piece) {
  return 8 * piece.pixelCount >= Area(piece) && 5 * piece.pixelCount <= 2 * Area(piece);
}

bool IsTextJoinedAcrossLines(const BlockStats& block) {
  const RegionRecord& largest = block.members.largest;
  return FullSized(block.members) >= 200 && IsInkedAsType(largest) && 4 * Height(largest) < Height(block.box) &&
         5 * largest.pixelCount < block.members.ink;
}

bool HasMuchTextBesideLargest(const BlockStats& block, int minRoom) {
  return FullSized(block.members) >= kMinMembersForIndentCut &&
         std::max(RoomBeside(block, -1), RoomBeside(block, 1)) > minRoom;
}

bool IsLongTextWithFigureAtOneSide(const SegmentedPage& page, const BlockStats& block) {
  const int unit = page.charHeight, left = RoomBeside(block, -1), right = RoomBeside(block, 1);
  const RegionRecord& largest = block.members.largest;
  return FullSized(block.members) >= 200 && Width(block.box) > 20 * unit && Height(block.box) > 10 * unit &&
         std::min(SpanX(largest), SpanY(largest)) > 5 * unit && std::max(left, right) > 10 * unit &&
         std::min(left, right) < unit;
}

void CutTextOffRaggedFigure(const SegmentedPage& page, BlockStats& block, const GroupingScratch& scratch) {
  if (SplitTallBandFromRegion(page, block) || !HasMuchTextBesideLargest(block, 8 * page.charHeight)) return;
  CutRegionAtIndentStepsByProfile(page, block, scratch.outlines.rows);
}

void CutTextOffCleanFigure(const SegmentedPage& page, BlockStats& block, const GroupingScratch& scratch) {
  const bool lostStrips = CutStripsAroundLargestRegion(page, block);
  if (IsEmpty(block.box)) return;
  if (lostStrips) CollectRegionsInBox(page, block);
  if (!HasMuchTextBesideLargest(block, 10 * page.charHeight)) return;
  const bool narrow = SpanX(block.members.largest) < 5 * page.charHeight;
  if (!lostStrips && narrow && SeparateRegionLineBands(page, block, scratch.rowRoles)) {
    MarkEmptyBoxRows(page, block.box);
    block.members.ink = 0;
    return;
  }
  CutRegionAtIndentSteps(page, block);
}

Verdict JudgeByBands(const SegmentedPage& page, BlockStats& block, const GroupingScratch& scratch) {
  BuildRegionRowBands(page, block, scratch.columnCoverage);
  if (IsPlainCjkLine(block)) return Verdict::kText;
  if (HasLargeMember(page, block)) {
    (block.ragged ? CutTextOffRaggedFigure : CutTextOffCleanFigure)(page, block, scratch);
    if (IsEmpty(block.box)) return Verdict::kGone;
    // What the cuts left is judged on its own members. A table candidate keeps the ink and members that the cuts
    // gave it, by which the table tests weigh it.
    const MemberStats cutMembers = block.members;
    CollectRegionsInBox(page, block);
    if (!IsTextJoinedAcrossLines(block)) {
      block.members = cutMembers;
      return Verdict::kTableCandidate;
    }
    BuildRegionRowBands(page, block, scratch.columnCoverage);
  }
  if (SplitTallBandFromRegion(page, block) || IsNonTextBlockByStats(page, block)) return Verdict::kTableCandidate;
  if (IsUncertainBlock(page, block)) return Verdict::kUncertain;
  if (IsLongTextWithFigureAtOneSide(page, block) && CutRegionAtIndentSteps(page, block))
    return Verdict::kTableCandidate;
  return Verdict::kText;
}

Verdict JudgeByMembers(const SegmentedPage& page, BlockStats& block, const GroupingScratch& scratch) {
  if (BecomesRule(page, block.box, Axis::kRows) || BecomesRule(page, block.box, Axis::kColumns))
    return Verdict::kDropped;
  CollectRegionsInBox(page, block);
  if (block.members.count == 0) return Verdict::kDropped;
  if (Height(block.box) < kMinTextHeight) {
    const bool dot = Width(block.box) <= 8 && Width(block.box) < page.charHeight / 2;
    return dot ? Verdict::kUncertain : Verdict::kTableCandidate;
  }
  if (block.ragged) {
    if (IsTooFewForRaggedText(block.members)) return Verdict::kTableCandidate;
    if (HasFigureAmongManyMembers(page, block.members) && CutRegionAtEdgeGaps(page, block)) return Verdict::kGone;
  }
  return JudgeByBands(page, block, scratch);
}

// Makes the area a clean box around its ink, or finds it ragged. False when nothing is left of it to judge.
bool SettleShape(const SegmentedPage& page, const FloodedArea& area, BlockStats& block, const Outlines& outlines) {
  if (area.pixelCount != Area(area.box)) {
    if (MarkRegionAsFrame(page, area)) return false;
    block.ragged = !FillsBoxWithSeparators(page, area);
    if (block.ragged) return !CutRegionAtOutlineNotches(page, block.box, outlines);
    PaintBox(page.map, block.box, kExamined);
  }
  MarkEmptyBoxRows(page, block.box);
  return !IsEmpty(block.box);
}

void ExamineArea(const SegmentedPage& page, const FloodedArea& area, const GroupingScratch& scratch,
                 BoundedList<RegionRecord>& blocks) {
  BlockStats block = {.box = area.box, .areaSize = area.pixelCount, .coverage = scratch.rowCoverage};
  if (!SettleShape(page, area, block, scratch.outlines)) return;
  const Verdict verdict = JudgeByMembers(page, block, scratch);
  if (verdict == Verdict::kGone) return;
  if (block.ragged) {
    ReplaceInBox(page.map, block.box, kExamined, uint8_t(verdict));
  } else {
    PaintBox(page.map, block.box, uint8_t(verdict));
  }
  if (verdict == Verdict::kDropped) return;
  const int areaSize = block.ragged ? block.areaSize : Area(block.box);
  Append(blocks, {block.box, block.members.ink, areaSize, int16_t(verdict), int16_t(FullSized(block.members))});
}

}  // namespace

LayoutStatus GroupRegionsIntoBlocks(const SegmentedPage& page, BoundedList<RegionRecord>& blocks) {
  const ImageView map = page.map;
  const ArenaMark mark;
  // The bands leave runs of far more than four pixels on average.
  const GroupingScratch scratch = {AllocWorkArray<AreaRun>(size_t(map.width / 4 + 1) * map.height),
                                   AllocWorkArray<int>(map.height), AllocWorkArray<int>(map.width),
                                   AllocWorkArray<RowRole>(map.height), AllocOutlines(map)};
  if (AnyMissing(scratch.runs, scratch.rowCoverage, scratch.columnCoverage, scratch.rowRoles, scratch.outlines.rows,
                 scratch.outlines.columns)) {
    return LayoutStatus::kArenaExhausted;
  }
  for (int y = 1; y < map.height - 1; ++y) {
    const std::span<const uint8_t> row = Row(map, y);
    for (int x = FindInRow(row, 1, MapMark::kFree); x < map.width; x = FindInRow(row, x + 1, MapMark::kFree)) {
      if (blocks.count + 1 >= std::ssize(blocks.slots)) return LayoutStatus::kOk;
      ExamineArea(page, FloodArea(map, x, y, scratch.runs), scratch, blocks);
    }
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::segmentation
