// From the text boxes to one list of lines in reading order, the lines of each table's cells where the table stands.
#include <algorithm>
#include <array>

#include "base/language.h"
#include "layout/lines/columns.h"
#include "layout/lines/growth.h"
#include "layout/lines/marks.h"
#include "layout/lines/repair.h"
#include "layout/lines/turned_text.h"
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

// A table's cells are consecutive in the list of cells, and each is a block of its own.
struct CellRun {
  int first;
  int count;
};

CellRun CellsOfTable(std::span<const TableCell> cells, int table) {
  const auto isOfTable = [&](const TableCell& cell) { return cell.tableIndex == table; };
  const auto first = std::ranges::find_if(cells, isOfTable);
  return {int(first - cells.begin()), int(std::count_if(first, cells.end(), isOfTable))};
}

// Where a table's cells go among the text blocks: after the first `blocksBefore` of them, their blocks numbered on past
// those and the cells of the tables read earlier.
struct TableSlot {
  int table;
  int blocksBefore;
  int cellsBefore;
  CellRun cells;
};

// The tables in reading order, each with the cells of the tables before it; `slots` has room for every table.
std::span<const TableSlot> SlotTablesInReadingOrder(std::span<const TableCell> cells,
                                                    std::span<const TablePlace> places, std::span<TableSlot> slots) {
  slots = slots.first(places.size());
  for (int table = 0; table < int(places.size()); ++table) {
    slots[table] = {table, places[table].blocksBefore, 0, CellsOfTable(cells, table)};
  }
  std::ranges::stable_sort(slots, {}, [&](const TableSlot& slot) { return places[slot.table].place; });
  int cellsBefore = 0;
  for (TableSlot& slot : slots) {
    slot.cellsBefore = cellsBefore;
    cellsBefore += slot.cells.count;
  }
  return slots;
}

int CountCellsPlaced(std::span<const TableSlot> slots) {
  return slots.empty() ? 0 : slots.back().cellsBefore + slots.back().cells.count;
}

// The text lines are in reading order, so those of the first `blockCount` blocks lead the list.
size_t CountLinesOfBlocks(std::span<const LayoutRegion> textLines, int blockCount) {
  const auto isOfBlocks = [=](const LayoutRegion& line) { return line.blockIndex < blockCount; };
  return size_t(std::ranges::partition_point(textLines, isOfBlocks) - textLines.begin());
}

void AppendTextLines(std::span<const LayoutRegion> textLines, int cellsBefore, LineList& ordered) {
  for (LayoutRegion line : textLines) {
    line.blockIndex = int16_t(line.blockIndex + cellsBefore);
    AppendLine(ordered, line);
  }
}

void AppendLinesOfTable(std::span<const LayoutRegion> cellLines, const TableSlot& slot, LineList& ordered) {
  const int firstBlock = slot.blocksBefore + slot.cellsBefore;
  for (LayoutRegion line : cellLines) {
    if (line.tableIndex != slot.table) continue;
    line.blockIndex = int16_t(firstBlock + line.cellIndex - slot.cells.first);
    AppendLine(ordered, line);
  }
}

// The lines of the text blocks, in reading order, and then those of the cells, are put in one order: the cells of a
// table come where it stands among the blocks, and the blocks after it are numbered on past its cells.
void PlaceTablesAmongBlocks(std::span<const TableCell> cells, std::span<const TablePlace> places, int textLineCount,
                            LineList& lines, LineList& ordered) {
  std::array<TableSlot, kMaxDetectedTables> storage;
  const std::span<const TableSlot> slots = SlotTablesInReadingOrder(cells, places, storage);
  std::span<const LayoutRegion> textLines = Items(lines).first(textLineCount);
  const std::span<const LayoutRegion> cellLines = Items(lines).subspan(textLineCount);
  for (const TableSlot& slot : slots) {
    const size_t before = CountLinesOfBlocks(textLines, slot.blocksBefore);
    AppendTextLines(textLines.first(before), slot.cellsBefore, ordered);
    textLines = textLines.subspan(before);
    AppendLinesOfTable(cellLines, slot, ordered);
  }
  AppendTextLines(textLines, CountCellsPlaced(slots), ordered);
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
  if (!IsJapanesePage()) {
    if (const auto status = SetAsideTurnedBlocks(analysis.text, blocks, analysis.pageBlocks); Failed(status)) {
      return status;
    }
  }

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
  const std::span<const InclusiveBox> tables = Items(analysis.tables.tables);
  if (tables.size() > kMaxDetectedTables) return LayoutStatus::kInconsistentData;
  const std::span<TablePlace> places = AllocZeroedWorkArray<TablePlace>(tables.size());
  if (AnyMissing(places)) return LayoutStatus::kArenaExhausted;
  const auto status =
      AssignLinesToBlocks(Items(analysis.textBlocks.blocks), analysis.edgeText, tables, Items(analysis.horizontalRules),
                          RowTolerance(analysis), analysis.lines, places);
  if (Failed(status)) return status;

  LineList all;
  LineList ordered;
  if (!TakeWorkList(all, kMaxLayoutRegions) || !TakeWorkList(ordered, kMaxLayoutRegions)) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const LayoutRegion& line : analysis.lines) Append(all, line);
  const int textLineCount = all.count;
  AppendCellLines(Items(analysis.cellLines), analysis.tables.cells.count, all);
  PlaceTablesAmongBlocks(Items(analysis.tables.cells), places, textLineCount, all, ordered);
  analysis.lines = ordered;
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
