// Table detection: ruled tables, tables with horizontal rules only and tables without rules.
#pragma once

#include <cstdint>
#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "layout/layout_status.h"
#include "page/layout_regions.h"
#include "page/region_record.h"

namespace qavlexo {

constexpr int kMaxDetectedTables = 16;
// Every cell is reported with at least one region.
constexpr int kMaxDetectedCells = kMaxLayoutRegions;
constexpr int kMaxDetectedRules = 512;
// Strokes joined from dots beyond these are still joined, only not listed.
constexpr int kMaxDottedRules = 512;

// How far the search for nested tables has come with a cell. Reported cells are final.
enum class CellLevel : int16_t { kFinal = 0, kUnsearched = 1, kSplit = 2, kDuplicate = 5 };

// In the pixels of the work image, like everything here.
struct TableCell : InclusiveBox {
  int16_t tableIndex;
  CellLevel level;
  bool rowEnd;
  LayoutRegionKind contentKind;                             // text or empty; written when the cell is cut into lines
  int8_t marginTop, marginBottom, marginLeft, marginRight;  // the thickness of the border ink
  bool darkFill;                                            // light text on a dark ground
  int16_t row;                                              // counted over all the page's cells
};

constexpr InclusiveBox InsideOfBorders(const TableCell& cell) {
  return MakeInclusiveBox(cell.left + cell.marginLeft, cell.right - cell.marginRight, cell.top + cell.marginTop,
                          cell.bottom - cell.marginBottom);
}

enum class RuleOrientation : int16_t { kHorizontal = 0, kVertical = 1 };

struct TableRule {
  int16_t x0, y0, x1, y1;
  RuleOrientation orientation;
  bool live;  // false when an earlier rule covers it
  int16_t tableIndex;
  bool drawn;
};

// The caller provides the slots, zeroed. The cells of a table follow one another, and so do its rules. The zoned page
// takes only tables that have cells and rules and do not overlap, and only cells with an area and a side of 6 or more.
struct TableOutput {
  BoundedList<InclusiveBox> tables;
  BoundedList<TableCell> cells;
  BoundedList<TableRule> rules;
};

// What region segmentation leaves behind.
struct SegmentedPage {
  ImageView image;     // the label image; the cells of a dark fill are inverted in it
  ImageView labelMap;  // the separator map; tables are painted into it as MapMark::kTable
  std::span<const RegionRecord> components;
  std::span<RegionRecord> blocks;  // those inside a table become PageBlockKind::kTable
  // Binarisation erases a rule that runs close under a line of text as that line's underline, and the rule under the
  // head of a table is one.
  std::span<const InclusiveBox> erasedUnderlines = {};
  std::span<const InclusiveBox> dottedRules = {};  // the strokes joined from dots before the regions were cut
};

// Joins the dots or dashes of each dotted rule of a bilevel image into a solid stroke, so that a table drawn with them
// has its rules, and lists the strokes while `joined` has room. False, with the image as it was, when the arena is
// exhausted.
[[nodiscard]] bool JoinDottedRules(ImageView image, BoundedList<InclusiveBox>& joined);

// A table that the zoned page would refuse, or that does not fit the lists, is left to be read as text or picture.
LayoutStatus DetectTables(const SegmentedPage& page, TableOutput& output);

}  // namespace qavlexo
