// Tables without rules: three or more narrow blocks of text that stand side by side.
#include "base/arithmetic.h"
#include "base/language.h"
#include "layout/box_relations.h"
#include "layout/regions/regions.h"
#include "layout/sorting.h"
#include "layout/tables/blank_gaps.h"
#include "layout/tables/search.h"
#include "layout/text_direction.h"
#include "layout/work_list.h"

namespace qavlexo::table_search {
namespace {

constexpr int kLeastColumns = 3;
constexpr int kLeastRows = 3;
constexpr int kAlignmentTolerance = 20;
constexpr int kTallestGapInColumn = 6;  // in text heights: room for an empty cell

struct Column : InclusiveBox {
  bool used;
};

bool IsNarrow(const InclusiveBox& box, int pageWidth) { return Width(box) < 180 && 5 * Width(box) < 2 * pageWidth; }

bool HasShapeOfColumn(const InclusiveBox& box) { return Width(box) > 15 && InRange(Height(box), 101, 499); }

// Unless its rows are set very close, segmentation makes a block of every entry of a column.
void StackEntries(const TableSearch& search, BoundedList<Column>& columns) {
  const int pageWidth = search.page.image.width;
  const auto isInTheWay = [&](const InclusiveBox& stack) {
    return std::ranges::any_of(search.page.blocks, [&](const RegionRecord& block) {
      return !IsNarrow(block, pageWidth) && BoxesCross(stack, block);
    });
  };
  for (const RegionRecord& block : search.page.blocks) {
    const bool mayBeText = block.kind == PageBlockKind::kText || block.kind == PageBlockKind::kUncertain;
    if (!mayBeText || !IsNarrow(block, pageWidth)) continue;
    Column* column = std::ranges::find_if(columns, [&](const Column& above) {
      return ColumnsMeet(above, block) && block.top - above.bottom <= kTallestGapInColumn * search.stats.textHeight &&
             IsNarrow(Union(above, block), pageWidth) && !isInTheWay(Union(above, block));
    });
    if (column == columns.end()) {
      Append(columns, {BoxOf(block)});
    } else {
      GrowToCover(*column, block);
    }
  }
}

LayoutStatus DropVerticalText(const TableSearch& search, BoundedList<Column>& columns) {
  for (Column& column : columns) {
    TextDirection direction;
    const auto status =
        RefineDirectionByShape(search.page.image, SameSides<BoxRect>(column), search.stats.textHeight + 2, direction);
    if (Failed(status)) return status;
    column.used = direction == TextDirection::kVertical || direction == TextDirection::kVerticalByShape;
  }
  RemoveIf(columns, [](const Column& column) { return column.used; });
  return LayoutStatus::kOk;
}

LayoutStatus CollectColumns(const TableSearch& search, BoundedList<Column>& columns) {
  StackEntries(search, columns);
  RemoveIf(columns, [](const Column& column) { return !HasShapeOfColumn(column); });
  const auto status = g_languageId == LanguageId::kJapanese ? DropVerticalText(search, columns) : LayoutStatus::kOk;
  SortRecordsByTopThenLeft(Items(columns), 3 * search.stats.textHeight);
  return status;
}

bool IsBoxCrossingAnyRegion(const InclusiveBox& box, std::span<const RegionRecord> blocks) {
  return std::ranges::any_of(blocks, [&](const RegionRecord& block) {
    return block.kind != PageBlockKind::kTableCandidate && BoxesCross(box, block) && !Contains(box, block);
  });
}

bool LinesUpWith(const InclusiveBox& column, const InclusiveBox& group) {
  return DifferByAtMost(column.top, group.top, kAlignmentTolerance) ||
         DifferByAtMost(CentreY(column), CentreY(group), kAlignmentTolerance) ||
         DifferByAtMost(column.bottom, group.bottom, kAlignmentTolerance);
}

// Gives the number of columns in the group.
int GroupWithFirst(std::span<Column> columns, std::span<const RegionRecord> blocks, InclusiveBox& group) {
  group = columns.front();
  const int height = Height(group);
  int count = 1;
  for (Column& column : columns.subspan(1)) {
    if (column.used || 3 * std::abs(Height(column) - height) >= height) continue;
    if (IsBoxCrossingAnyRegion(Union(group, column), blocks)) break;
    if (!LinesUpWith(column, group)) continue;
    GrowToCover(group, column);
    column.used = true;
    ++count;
  }
  return count;
}

// Where segmentation has made blocks of the words of a paragraph, these stack too, but leave no gutters.
bool HasRowsAndGutters(const TableSearch& search, const InclusiveBox& group) {
  const BlankBandCounts bands = MeasureBlankBands(search.page.image, group, 3 * search.stats.textHeight / 2);
  return bands.textRows >= kLeastRows && bands.textColumns >= kLeastColumns;
}

// The blocks are tight around their ink, and the outer cells need a margin like the others.
InclusiveBox WithMargin(const TableSearch& search, const InclusiveBox& group) {
  const int across = 2 * search.stats.textHeight / 3;
  const int down = search.stats.textHeight / 3;
  const InclusiveBox wider =
      Intersection(MakeInclusiveBox(group.left - across, group.right + across, group.top - down, group.bottom + down),
                   AsInclusiveBox(Bounds(search.page.image)));
  return IsBoxCrossingAnyRegion(wider, search.page.blocks) || CrossesTable(search, wider) ? group : wider;
}

}  // namespace

LayoutStatus DetectBorderlessTables(TableSearch& search) {
  const ArenaMark mark;
  BoundedList<Column> columns;
  if (!TakeWorkList(columns, search.page.blocks.size())) return LayoutStatus::kArenaExhausted;
  if (const auto status = CollectColumns(search, columns); Failed(status)) return status;
  for (int i = 0; i < columns.count && HasRoomForTable(search); ++i) {
    InclusiveBox group;
    if (columns[i].used || GroupWithFirst(Items(columns).subspan(i), search.page.blocks, group) < kLeastColumns)
      continue;
    if (!HasRowsAndGutters(search, group)) continue;
    BuildCellGridFromGaps(search.page.image, WithMargin(search, group), search.stats.textHeight, search.cells);
    if (const auto status = OfferTable(search, TableOrigin::kBorderless); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
