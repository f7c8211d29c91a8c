#include "layout/tables/tables.h"

#include <optional>

#include "layout/box_relations.h"
#include "layout/regions/regions.h"
#include "layout/tables/search.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace table_search {
namespace {

constexpr ComponentStats kDefaultStats{30, 30, 6, 16, 0};
constexpr int kFewestRegionsForStats = 11;
constexpr int kLeastLongSideOfCell = 6;

LayoutStatus ComputeBoxComponentStats(std::span<const RegionRecord> regions, ComponentStats& stats) {
  const ArenaMark mark;
  ComponentBoxList boxes;
  if (!TakeWorkList(boxes, regions.size())) return LayoutStatus::kArenaExhausted;
  for (const RegionRecord& region : regions) {
    if (region.kind == RegionKind::kText && SpanX(region) > 0 && SpanY(region) > 0) Append(boxes, {BoxOf(region)});
  }
  stats = boxes.count >= kFewestRegionsForStats ? MeasureComponentStats(Items(boxes)) : kDefaultStats;
  return LayoutStatus::kOk;
}

bool AreSoundCells(std::span<const TableCell> cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const TableCell& cell = cells[i];
    if (std::min(SpanX(cell), SpanY(cell)) <= 0 || std::max(SpanX(cell), SpanY(cell)) < kLeastLongSideOfCell ||
        std::ranges::any_of(cells.first(i), [&](const TableCell& other) { return BoxesCross(cell, other); })) {
      return false;
    }
  }
  return true;
}

// The lines of a drawing, such as the connectors of a chart, can make a grid whose bounds run through the text
// beside it; a table holds its text. A line of text that touches the edge of a table is not cut by it.
bool CutsThroughText(std::span<const RegionRecord> blocks, const InclusiveBox& table) {
  return std::ranges::any_of(blocks, [&](const RegionRecord& block) {
    if (block.kind != PageBlockKind::kText || !BoxesCross(block, table)) return false;
    const int64_t inside = Area(Intersection(block, table));
    return 4 * inside >= Area(block) && 4 * (Area(block) - inside) >= Area(block);
  });
}

InclusiveBox BoundsOf(std::span<const TableCell> cells) {
  InclusiveBox bounds = cells.front();
  for (const TableCell& cell : cells) GrowToCover(bounds, cell);
  return bounds;
}

// The cells of a ruled table may reach past its outer rules, as far as the candidate's box; text there is not in it.
InclusiveBox InsideBoundsOf(std::span<const TableCell> cells) {
  std::optional<InclusiveBox> bounds;
  for (const TableCell& cell : cells) {
    const InclusiveBox inside = InsideOfBorders(cell);
    if (!IsEmpty(inside)) bounds = bounds ? Union(*bounds, inside) : inside;
  }
  return bounds.value_or(BoundsOf(cells));
}

template <class T>
bool HasRoomFor(const BoundedList<T>& list, int count) {
  return list.count + count <= std::ssize(list.slots);
}

bool IsDrawn(const TableRule& rule, TableOrigin origin) {
  return origin == TableOrigin::kRuled ||
         (origin == TableOrigin::kRuleGroup && rule.orientation == RuleOrientation::kHorizontal);
}

// The fill may carry any label; the letters in it are paper.
void InvertFlaggedCells(std::span<const TableCell> cells, ImageView image) {
  for (const TableCell& cell : cells) {
    if (!cell.darkFill) continue;
    const ImageView fill = Crop(image, AsBoxRect(cell));
    for (int y = 0; y < fill.height; ++y) {
      for (uint8_t& pixel : Row(fill, y)) pixel = pixel == kPaper ? kInk : kPaper;
    }
  }
}

}  // namespace

bool IsInsideTable(const TableSearch& search, const InclusiveBox& box) {
  return std::ranges::any_of(search.output.tables, [&](const InclusiveBox& table) { return Contains(table, box); });
}

bool CrossesTable(const TableSearch& search, const InclusiveBox& box) {
  return std::ranges::any_of(search.output.tables, [&](const InclusiveBox& table) { return BoxesCross(table, box); });
}

void MarkTableArea(const SegmentedPage& page, const InclusiveBox& box) {
  FillImage(Crop(page.labelMap, AsBoxRect(box)), MapMark::kTable);
  for (RegionRecord& block : page.blocks) {
    if (Contains(box, block)) block.kind = PageBlockKind::kTable;
  }
}

// The box of a ruled table runs to the ends of its rules, and a line of text just above or below may reach into it. A
// letter that stood half in the table and half out would be read in neither: one whose middle lies outside the cells
// stays text.
void ReleaseLettersOutside(const SegmentedPage& page, const InclusiveBox& marked, const InclusiveBox& cells) {
  for (const RegionRecord& letter : page.components) {
    const bool isOutside = CentreY(letter) < cells.top || CentreY(letter) > cells.bottom ||
                           CentreX(letter) < cells.left || CentreX(letter) > cells.right;
    if (letter.kind == RegionKind::kText && BoxesCross(letter, marked) && isOutside) {
      FillImage(Crop(page.labelMap, AsBoxRect(Intersection(letter, marked))), MapMark::kFree);
    }
  }
}

LayoutStatus OfferTable(TableSearch& search, TableOrigin origin) {
  TableOutput& output = search.output;
  const std::span<const TableCell> cells = Items(search.cells);
  if (cells.empty() || IsFull(output.tables) || !HasRoomFor(output.cells, search.cells.count) ||
      CrossesTable(search, BoundsOf(cells)) || !AreSoundCells(cells) ||
      CutsThroughText(search.page.blocks, InsideBoundsOf(cells))) {
    return LayoutStatus::kOk;
  }
  const ArenaMark mark;
  BoundedList<TableRule> rules;
  if (!TakeWorkList(rules, output.rules.slots.size() + 1)) return LayoutStatus::kArenaExhausted;
  if (const auto status = BuildTableRules(cells, rules); Failed(status)) return status;
  if (!HasRoomFor(output.rules, rules.count)) return LayoutStatus::kOk;

  const auto tableIndex = int16_t(output.tables.count);
  for (TableCell cell : cells) {
    cell.tableIndex = tableIndex;
    cell.level = CellLevel::kFinal;
    Append(output.cells, cell);
  }
  for (TableRule rule : rules) {
    rule.tableIndex = tableIndex;
    rule.drawn = IsDrawn(rule, origin);
    Append(output.rules, rule);
  }
  Append(output.tables, BoundsOf(cells));
  MarkTableArea(search.page, BoundsOf(cells));
  ReleaseLettersOutside(search.page, BoundsOf(cells), InsideBoundsOf(cells));
  return LayoutStatus::kOk;
}

}  // namespace table_search

LayoutStatus DetectTables(const SegmentedPage& page, TableOutput& output) {
  using namespace table_search;
  const ArenaMark mark;
  TableSearch search{page, output};
  if (const auto status = ComputeBoxComponentStats(page.components, search.stats); Failed(status)) return status;
  if (!TakeWorkList(search.cells, kMaxSearchedCells)) return LayoutStatus::kArenaExhausted;
  for (const auto detect : {DetectRuledTables, DetectRuleGroupTables, DetectBorderlessTables}) {
    if (const auto status = detect(search); Failed(status)) return status;
  }
  InvertFlaggedCells(Items(output.cells), page.image);
  NumberTableRows(Items(output.cells));
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
