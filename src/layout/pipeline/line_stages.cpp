// From the text boxes to one list of lines in reading order, with the lines of the table cells at its end.
#include "base/language.h"
#include "layout/lines/columns.h"
#include "layout/lines/growth.h"
#include "layout/lines/marks.h"
#include "layout/lines/repair.h"
#include "layout/pipeline/page_analysis.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

constexpr GrowthLimits kGrowthLimits{.componentHeightTenths = 18, .crowdFifths = 9};
constexpr GrowthLimits kKoreanGrowthLimits{.componentHeightTenths = 18, .crowdFifths = 7};

bool IsJapanesePage() { return g_languageId == LanguageId::kJapanese; }

void DescribeCellLines(PageAnalysis& analysis) {
  RefitLinesToComponents(analysis.cellText, Items(analysis.cellLines));
  ClipCellLinesToCells(Items(analysis.cellLines), Items(analysis.tables.cells));
  DropCellLinesInsideOthers(analysis.cellLines);
  MeasureLineTextHeights(analysis.cellText.components, Items(analysis.cellLines));
  for (LayoutRegion& line : analysis.cellLines) {
    const bool isEmpty = line.kind == LayoutRegionKind::kEmptyCell;
    const bool isOnDark = !isEmpty && analysis.tables.cells[line.cellIndex].darkFill;
    line.polarity = isOnDark ? ZonePolarity::kLightOnDark : ZonePolarity::kDarkOnLight;
    if (isEmpty) line.textHeight = 0;
    // The components in a dark cell are the holes of its letters.
    if (isOnDark) line.textHeight = int16_t(2 * Height(line) / 3);
  }
}

// The list has kept a slot for every cell; the further lines of a cell take what else is free.
void AppendCellLines(std::span<const LayoutRegion> cellLines, int cellCount, LineList& lines) {
  const int firstBlockIndex = GetBlockCount(Items(lines));
  for (LayoutRegion line : cellLines) {
    const int cellsToCome = cellCount - line.cellIndex - 1;
    if (lines.count + cellsToCome >= int(lines.slots.size())) continue;
    line.blockIndex = int16_t(firstBlockIndex + line.cellIndex);
    AppendLine(lines, line);
  }
}

}  // namespace

LayoutStatus FindTextBlocks(PageAnalysis& analysis) {
  const auto status =
      SegmentTextBlocks(analysis.text, Items(analysis.textBoxes), analysis.labelMap, analysis.textBlocks);
  if (!Failed(status)) SortRegionsByTop(analysis.textBlocks, RowTolerance(analysis));
  return status;
}

LayoutStatus CutBlocksIntoLines(PageAnalysis& analysis) {
  const InkText& text = analysis.text;
  const std::span<LayoutBlock> blocks = Items(analysis.textBlocks.blocks);
  RefitBlocksToComponents(text, blocks);
  for (LayoutBlock& block : blocks) {
    const auto status = DetectTextDirection(text.image, SameSides<BoxRect>(block), text.height, block.direction);
    if (Failed(status)) return status;
  }
  TurnShortColumns(blocks, text.height);

  // A cell without a region would lose the whole page, so the text leaves a slot for each.
  if (!TakeWorkList(analysis.dropCaps, kMaxLayoutRegions) ||
      !TakeWorkList(analysis.lines, kMaxLayoutRegions - analysis.tables.cells.count)) {
    return LayoutStatus::kArenaExhausted;
  }
  SplitOffDropCaps(text, blocks, analysis.dropCaps);
  SegmentBlockLines(text.image, analysis.textBlocks, analysis.lines);
  if (IsJapanesePage()) {
    SegmentVerticalLines(text.image, analysis.textBlocks, analysis.lines);
  } else {
    SplitTallLinesAtComponents(text, analysis.lines);
  }
  return LayoutStatus::kOk;
}

LayoutStatus RepairLines(PageAnalysis& analysis) {
  const InkText& text = analysis.text;
  const std::span<LayoutBlock> blocks = Items(analysis.textBlocks.blocks);
  LineList& lines = analysis.lines;
  const GrowthLimits limits = IsKorean(g_languageId) ? kKoreanGrowthLimits : kGrowthLimits;
  GrowLinesVertically(text, limits, Items(lines));
  GrowLinesHorizontally(text, limits, Items(lines));
  MergeBlockLines(lines);
  TakeInMarks(Items(analysis.components), text.height, Items(lines));
  AppendDropCaps(Items(analysis.dropCaps), blocks, lines);
  if (std::ranges::any_of(lines, IsColumn)) {
    MendBrokenColumns({Items(analysis.components), Items(analysis.pageBlocks), text.height}, blocks, lines);
  } else {
    const int firstLeftover = lines.count;
    if (const auto status = GroupLeftoverComponents(text, blocks, lines); Failed(status)) return status;
    // The marks of the lines that the leftovers have made or lengthened, which may close the gap between them.
    TakeInMarks(Items(analysis.components), text.height, Items(lines));
    JoinLinesOfOneRow(firstLeftover, text.height, lines);
  }
  if (const auto status = MergeThinLinesInBlocks(analysis.lineGap, lines); Failed(status)) return status;
  MoveLinesIntoPlace(lines);

  MeasureLineTextHeights(text.components, Items(lines));
  for (LayoutRegion& line : lines) line.polarity = ZonePolarity::kDarkOnLight;
  DescribeCellLines(analysis);
  return LayoutStatus::kOk;
}

LayoutStatus OrderLines(PageAnalysis& analysis) {
  const auto status =
      AssignLinesToBlocks(Items(analysis.textBlocks.blocks), analysis.edgeText, RowTolerance(analysis), analysis.lines);
  if (Failed(status)) return status;

  LineList all;
  if (!TakeWorkList(all, kMaxLayoutRegions)) return LayoutStatus::kArenaExhausted;
  for (const LayoutRegion& line : analysis.lines) Append(all, line);
  AppendCellLines(Items(analysis.cellLines), analysis.tables.cells.count, all);
  analysis.lines = all;
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
