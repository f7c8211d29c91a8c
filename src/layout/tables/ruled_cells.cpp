/*
 * Turns the lines of a cut-out into cells. One search finds the horizontal lines of a box, then
 * the vertical lines of each strip between two of them, so columns may differ from strip to strip.
 * Two further passes search inside the cells found, and those that split give way to their parts
 * before the grid is settled. All searches share one image, in which the frame stays painted, and
 * lists of fixed size, where a full one counts as overflow.
 */
#include "layout/tables/ruled_cells.h"

#include <array>
#include <cstdio>

#include "layout/box_relations.h"
#include "layout/tables/projection.h"
#include "layout/work_list.h"

namespace qavlexo::table_search {
namespace {

constexpr int kFrameThickness = 3;
constexpr int kLeastHorizontalLines = 3;
constexpr int kReachAroundCell = 5;
constexpr int kLowStripHeight = 76;

struct GridSearch {
  ImageView cutOut;
  InclusiveBox box;
  const TableCell* parent;  // its sides replace the outermost lines; null for the table itself
  bool innerCell;           // the parent is not the last of its row: no dark bands, and the lines may span less
};

void PaintFrame(ImageView cutOut) {
  // A row narrower than the frame has no first or last three pixels to take.
  const int side = std::min(kFrameThickness, cutOut.width);
  for (int y = 0; y < cutOut.height; ++y) {
    const std::span<uint8_t> row = Row(cutOut, y);
    const bool isFrameRow = y < kFrameThickness || y >= cutOut.height - kFrameThickness;
    std::ranges::fill(isFrameRow ? row : row.first(side), kLineInk);
    std::ranges::fill(row.last(side), kLineInk);
  }
}

void MoveLines(ProfileLines& lines, int offset) {
  for (ProfileLine& line : lines) line.position += offset;
}

// A nested search reaches a little beyond its cell, so its outer lines may lie beside the cell's
// sides. Pinned, the parts end where the cell does.
void PinOuterLines(ProfileLines& lines, int16_t first, int16_t last) {
  if (lines.count == 0) return;
  lines[0].position = first;
  lines[lines.count - 1].position = last;
}

bool FindHorizontalLines(const GridSearch& search, ProfileLines& lines) {
  const ArenaMark mark;
  const auto profile = AllocWorkArray<uint16_t>(Height(search.box));
  int tilt = 0;
  if (AnyMissing(profile) ||
      !GetExpectRotProject(search.cutOut, search.box, RuleOrientation::kHorizontal, profile, tilt)) {
    std::fputs("\n\tFailed to call the function GetExpectRotProject!\n", stdout);
    return false;
  }
  LineDetectbyProjection(profile, Width(search.box), lines);
  MoveLines(lines, search.box.top);
  return true;
}

bool FindVerticalLines(ConstImageView cutOut, const InclusiveBox& strip, ProfileLines& lines) {
  const ArenaMark mark;
  const auto profile = AllocWorkArray<uint16_t>(Width(strip));
  int tilt = 0;
  if (AnyMissing(profile) || !GetExpectRotProject(cutOut, strip, RuleOrientation::kVertical, profile, tilt)) {
    std::fputs("Failed to call the function GetExpectRotProject_vertical!", stdout);
    return false;
  }
  LineDetectbyProjection_vertical(profile, Height(strip), Height(strip) < kLowStripHeight ? 92 : 90, lines);
  MoveLines(lines, strip.left);
  return true;
}

// Three lines bound two rows, the least that passes. With a SpanY of 300 the outermost lines must
// lie 120 apart, or 100 in an inner cell.
bool AreEnoughForTable(const ProfileLines& lines, const GridSearch& search) {
  if (lines.count < kLeastHorizontalLines) return false;
  const int span = lines[lines.count - 1].position - lines[0].position;
  return search.innerCell ? 3 * span >= SpanY(search.box) : 5 * span >= 2 * SpanY(search.box);
}

bool AppendCellsOfStrip(const GridSearch& search, const ProfileLine& above, const ProfileLine& below, CellList& cells) {
  TableCell cell{MakeInclusiveBox(search.box.left, search.box.right, above.position, below.position)};
  if (IsEmpty(cell)) return true;
  cell.level = CellLevel::kUnsearched;
  if (above.bandEdge && below.bandEdge && !search.innerCell) {
    cell.rowEnd = cell.darkFill = true;
    Append(cells, cell);
    return true;
  }

  std::array<ProfileLine, kMaxProfileLines> slots;
  ProfileLines sides{slots};
  if (!FindVerticalLines(search.cutOut, cell, sides)) return false;
  if (search.parent) PinOuterLines(sides, search.parent->left, search.parent->right);
  cell.marginTop = above.margin;
  cell.marginBottom = below.margin;
  for (int i = 0; i + 1 < sides.count; ++i) {
    cell.left = sides[i].position;
    cell.right = sides[i + 1].position;
    cell.marginLeft = sides[i].margin;
    cell.marginRight = sides[i + 1].margin;
    // With four sides the cells are i = 0, 1 and 2, and the last ends the row. In an inner cell
    // none does, as the row goes on to the right of the parent.
    cell.rowEnd = !search.innerCell && i + 2 == sides.count;
    Append(cells, cell);
  }
  return true;
}

// The text in a dark band breaks it into several.
void MergeFlaggedCellRuns(CellList& cells) {
  // The merged list writes into the slots being read. It never holds more cells than have been
  // read, so none is overwritten before its turn.
  CellList merged{cells.slots};
  for (const TableCell& cell : cells) {
    if (cell.darkFill && merged.count > 0 && merged[merged.count - 1].darkFill) {
      merged[merged.count - 1].bottom = cell.bottom;
    } else {
      Append(merged, cell);
    }
  }
  cells = merged;
}

// One level of cells. False when the arena is exhausted.
bool TabledetectANDIdent(const GridSearch& search, CellList& cells) {
  cells.count = 0;
  std::array<ProfileLine, kMaxProfileLines> slots;
  ProfileLines lines{slots};
  if (!FindHorizontalLines(search, lines)) return false;
  // Asked before the first frame is painted, whose rows of ink would count as lines themselves.
  // Too few lines are no failure: the list stays empty.
  if (!AreEnoughForTable(lines, search)) return true;
  PaintFrame(search.cutOut);
  if (!FindHorizontalLines(search, lines)) return false;
  if (search.parent) PinOuterLines(lines, search.parent->top, search.parent->bottom);
  for (int i = 0; i + 1 < lines.count; ++i) {
    if (!AppendCellsOfStrip(search, lines[i], lines[i + 1], cells)) return false;
  }
  // Merging would shorten a full list and hide from the caller that cells may be lost.
  if (!IsFull(cells)) MergeFlaggedCellRuns(cells);
  return true;
}

GridSearch SearchInside(ImageView cutOut, const TableCell& cell) {
  const InclusiveBox widened = MakeInclusiveBox(cell.left - kReachAroundCell, cell.right + kReachAroundCell,
                                                cell.top - kReachAroundCell, cell.bottom + kReachAroundCell);
  return {cutOut, Intersection(widened, AsInclusiveBox(Bounds(cutOut))), &cell, !cell.rowEnd};
}

// Searches every cell that has not been searched. The cells found are appended with the given level.
void SplitNestedTables(ImageView cutOut, CellLevel levelOfNested, CellList& cells, CellList& nested) {
  // The range is fixed when the loop starts, so cells appended here wait for the next pass.
  for (TableCell& cell : Items(cells)) {
    if (cell.level != CellLevel::kUnsearched || IsFull(cells)) continue;
    // A single nested cell would only repeat its parent. An exhausted arena counts as no split
    // here, and the cell stays whole.
    const bool isSplit = !cell.darkFill && !IsEmpty(cell) && TabledetectANDIdent(SearchInside(cutOut, cell), nested) &&
                         nested.count >= 2;
    cell.level = isSplit ? CellLevel::kSplit : CellLevel::kFinal;
    if (!isSplit) continue;
    for (TableCell& part : nested) {
      part.level = levelOfNested;
      Append(cells, part);
    }
  }
}

bool SettleGrid(CellList& cells) {
  SnapCellEdges(Items(cells));
  DropEmptyCells(cells);
  SortCellsByPosition(Items(cells));
  // Split cells go only now, so their edges still take part in the snapping.
  RemoveIf(cells, [](const TableCell& cell) { return cell.level != CellLevel::kFinal; });
  if (!CheckTableGrid(Items(cells))) return false;
  DropDuplicateCells(cells);
  MarkRowEnds(Items(cells));
  return true;
}

}  // namespace

LayoutStatus tableDetectANDIdent_iterative(ImageView cutOut, CellList& cells) {
  const ArenaMark mark;
  CellList nested;
  if (!TakeWorkList(nested, cells.slots.size())) return LayoutStatus::kArenaExhausted;
  if (!TabledetectANDIdent({cutOut, AsInclusiveBox(Bounds(cutOut)), nullptr, false}, cells)) {
    std::fputs("\n\tFailed to call the function TabledetectANDIdent!\n", stdout);
    return LayoutStatus::kArenaExhausted;
  }
  SplitNestedTables(cutOut, CellLevel::kUnsearched, cells, nested);
  // Meets the cells that the first pass appended. Its own parts are final at once, which ends the
  // search at the third level.
  SplitNestedTables(cutOut, CellLevel::kFinal, cells, nested);
  // A list that is exactly full cannot be told from one that overflowed, so it is given up too.
  if (IsFull(cells) || !SettleGrid(cells)) cells.count = 0;
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
