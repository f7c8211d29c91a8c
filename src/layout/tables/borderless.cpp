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
constexpr int kAlignmentTolerance = 20;

struct Column : InclusiveBox {
  bool used;
};

// Narrow and tall: a column of a table.
bool HasShapeOfColumn(const InclusiveBox& box, int pageWidth) {
  return InRange(Width(box), 16, 179) && InRange(Height(box), 101, 499) && 5 * Width(box) < 2 * pageWidth;
}

LayoutStatus CollectColumns(const TableSearch& search, BoundedList<Column>& columns) {
  const ConstImageView image = search.page.image;
  for (const RegionRecord& block : search.page.blocks) {
    if (block.kind != PageBlockKind::kText || !HasShapeOfColumn(block, image.width) || IsInsideTable(search, block)) {
      continue;
    }
    TextDirection direction = TextDirection::kHorizontal;
    if (g_languageId == LanguageId::kJapanese) {
      const auto status =
          RefineDirectionByShape(image, SameSides<BoxRect>(block), search.stats.textHeight + 2, direction);
      if (Failed(status)) return status;
    }
    if (direction != TextDirection::kVertical && direction != TextDirection::kVerticalByShape) {
      Append(columns, {BoxOf(block)});
    }
  }
  SortRecordsByTopThenLeft(Items(columns), 3 * search.stats.textHeight);
  return LayoutStatus::kOk;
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
    BuildCellGridFromGaps(search.page.image, WithMargin(search, group), search.stats.textHeight, search.cells);
    if (const auto status = OfferTable(search, TableOrigin::kBorderless); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
