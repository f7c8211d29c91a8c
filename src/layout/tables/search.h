// The state of one page's table detection, and its three searches.
#pragma once

#include <optional>

#include "layout/tables/cells.h"
#include "preprocess/component_box.h"

namespace qavlexo::table_search {

// Which of a table's rules are drawn on the page: all, the horizontal ones or none.
enum class TableOrigin { kRuled, kRuleGroup, kBorderless };

struct TableSearch {
  const SegmentedPage& page;
  TableOutput& output;
  ComponentStats stats;
  CellList cells;  // of the candidate at hand
};

inline bool HasRoomForTable(const TableSearch& search) {
  return !IsFull(search.output.tables) && !IsFull(search.output.cells);
}

bool IsInsideTable(const TableSearch& search, const InclusiveBox& box);
bool CrossesTable(const TableSearch& search, const InclusiveBox& box);

// Reports the cells at hand as a table and marks it on the page, unless the zoned page could not take it.
LayoutStatus OfferTable(TableSearch& search, TableOrigin origin);

// The labels that stand left of the table's box, in blocks of their own, with nothing between; none of them reaches
// more than `reach` pixels above or below the box. The blocks inside `outer`, which holds the box, are the table's own.
std::optional<InclusiveBox> FindLabelsBeside(const TableSearch& search, const InclusiveBox& table, int reach,
                                             const InclusiveBox& outer);

LayoutStatus DetectRuledTables(TableSearch& search);
LayoutStatus DetectRuleGroupTables(TableSearch& search);
LayoutStatus DetectBorderlessTables(TableSearch& search);

// Takes the box out of the search for text and pictures.
void MarkTableArea(const SegmentedPage& page, const InclusiveBox& box);
// Gives the letters that reach into the marked box from outside the cells back to the text.
void ReleaseLettersOutside(const SegmentedPage& page, const InclusiveBox& marked, const InclusiveBox& cells);

}  // namespace qavlexo::table_search
