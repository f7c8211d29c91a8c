// Tables with a grid of lines, among the blocks and the large regions that are not text.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "base/arithmetic.h"
#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/profiles.h"
#include "layout/regions/regions.h"
#include "layout/tables/blank_gaps.h"
#include "layout/tables/candidate_tests.h"
#include "layout/tables/cut_out.h"
#include "layout/tables/ruled_cells.h"
#include "layout/tables/search.h"
#include "layout/work_list.h"

namespace qavlexo::table_search {
namespace {

struct CandidateSource {
  void (*cutOut)(const SegmentedPage&, const InclusiveBox&, ImageView);
  int leastHeight;
  bool amongBlocks;  // else among the large regions
};

constexpr CandidateSource kBlocks{CutOutBlock, 36, true};
constexpr CandidateSource kLargeRegions{CutOutRegion, 26, false};

// Widens each of two opposite margins to the first blank entry of the profile between them, if one is near.
void WidenMargins(std::span<const uint16_t> profile, int8_t& first, int8_t& last) {
  const int depth = std::min<int>({4 * std::max(first, last), int(profile.size()) / 2, INT8_MAX});
  const auto widen = [](int8_t& margin, auto from, int reach) {
    const int inked = int(std::find(from, from + reach, 0) - from);
    if (inked < reach) margin = std::max(margin, int8_t(inked));
  };
  if (depth <= 0) return;
  widen(first, profile.begin(), depth);
  widen(last, profile.rbegin(), depth + 1);
}

// On the page a line may be thicker than the profile of the whole table showed it, or lie askew.
void MeasureCellMargins(ConstImageView image, TableCell& cell) {
  if (cell.darkFill || IsEmpty(cell)) return;
  const BoxRect box = AsBoxRect(cell);
  const int insetX = 2 * std::max(cell.marginLeft, cell.marginRight);
  const int insetY = 2 * std::max(cell.marginTop, cell.marginBottom);
  ProfileBuffer profile;
  CountZeroPerRow(image, MakeBoxRect(box.left + insetX, box.right - insetX, box.top, box.bottom), profile);
  WidenMargins(std::span(profile).first(Height(box)), cell.marginTop, cell.marginBottom);
  CountZeroPerColumn(image, MakeBoxRect(box.left, box.right, box.top + insetY, box.bottom - insetY), profile);
  WidenMargins(std::span(profile).first(Width(box)), cell.marginLeft, cell.marginRight);
}

// A line of text set close on a rule, as the last line of a form's box often is, leaves no blank row between its
// letters and the rule, and the widened margin takes the line in with the rule: the cell would end above it and the
// line be read in no cell. A margin that would hold the middle of a letter keeps the width it had.
bool HoldsMiddleOfLetter(std::span<const RegionRecord> components, const InclusiveBox& band) {
  return std::ranges::any_of(components, [&](const RegionRecord& letter) {
    return letter.kind == RegionKind::kText &&
           Contains(band, MakeInclusiveBox(CentreX(letter), CentreX(letter), CentreY(letter), CentreY(letter)));
  });
}

void KeepLettersOutOfMargins(std::span<const RegionRecord> components, const TableCell& measured, TableCell& cell) {
  const auto keep = [&](int8_t& margin, int8_t before, InclusiveBox band) {
    if (margin > before && HoldsMiddleOfLetter(components, band)) margin = before;
  };
  keep(cell.marginTop, measured.marginTop,
       MakeInclusiveBox(cell.left, cell.right, cell.top + measured.marginTop, cell.top + cell.marginTop));
  keep(cell.marginBottom, measured.marginBottom,
       MakeInclusiveBox(cell.left, cell.right, cell.bottom - cell.marginBottom, cell.bottom - measured.marginBottom));
  keep(cell.marginLeft, measured.marginLeft,
       MakeInclusiveBox(cell.left + measured.marginLeft, cell.left + cell.marginLeft, cell.top, cell.bottom));
  keep(cell.marginRight, measured.marginRight,
       MakeInclusiveBox(cell.right - cell.marginRight, cell.right - measured.marginRight, cell.top, cell.bottom));
}

constexpr int kMaxStripSeparators = 256;
constexpr int kMaxCutCells = 64;
constexpr int kMaxCutColumns = 32;
// A line of prose is far wider than the label of a row.
constexpr int kWidestColumnOfText = 24;  // in text heights

// Of the bands between the rows, those in which the cell holds ink.
int CountInkedBands(ConstImageView image, const InclusiveBox& cell, std::span<const int16_t> rows) {
  ProfileBuffer profile;
  CountZeroPerRow(image, AsBoxRect(cell), profile);
  int inked = 0;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const int first = std::max<int>(rows[i], cell.top);
    const int last = std::min<int>(rows[i + 1], cell.bottom);
    bool hasInk = false;
    for (int y = first; y <= last; ++y) hasInk = hasInk || profile[y - cell.top] > 0;
    inked += hasInk;
  }
  return inked;
}

int InkedWidth(ConstImageView image, const InclusiveBox& box) {
  ProfileBuffer profile;
  CountZeroPerColumn(image, AsBoxRect(box), profile);
  return Length(NonZeroRange(std::span(profile).first(Width(box))));
}

// The sides of the columns of text of each cell of a strip, the cell's own sides first and last.
struct StripColumns {
  std::array<std::array<int16_t, kMaxCutColumns + 1>, kMaxCutCells> sides;
  std::array<int, kMaxCutCells> counts;
};

// False when a cell has too many columns, or a column as wide as prose.
bool FindStripColumns(ConstImageView image, int textHeight, std::span<const TableCell> strip, int top, int bottom,
                      StripColumns& columns) {
  if (strip.size() > kMaxCutCells) return false;
  std::array<int16_t, kMaxStripSeparators> rowSlots, columnSlots;
  for (size_t i = 0; i < strip.size(); ++i) {
    const InclusiveBox inside = InsideOfBorders(strip[i]);
    const InclusiveBox box = MakeInclusiveBox(inside.left, inside.right, top, bottom);
    GridSeparators within{{rowSlots}, {columnSlots}};
    if (!FindGridSeparators(image, box, textHeight, within) || within.columns.count > kMaxCutColumns + 1) return false;
    columns.counts[i] = within.columns.count;
    std::ranges::copy(Items(within.columns), columns.sides[i].begin());
    for (int piece = 0; piece + 1 < within.columns.count; ++piece) {
      const InclusiveBox column =
          MakeInclusiveBox(within.columns[piece], within.columns[piece + 1], box.top, box.bottom);
      if (InkedWidth(image, column) > kWidestColumnOfText * textHeight) return false;
    }
  }
  return true;
}

// A column of figures is narrow; prose set in two columns is not.
constexpr int kWidestColumnOfFigures = 12;  // in text heights

// How many of the columns of text that the cells of a strip hold are narrow, and hold a line in most of its bands.
int CountLinedFigureColumns(ConstImageView image, int textHeight, std::span<const TableCell> strip,
                            std::span<const int16_t> rows, const StripColumns& columns) {
  const int bands = int(rows.size()) - 1;
  int lined = 0;
  for (size_t i = 0; i < strip.size(); ++i) {
    const InclusiveBox inside = InsideOfBorders(strip[i]);
    const std::span<const int16_t> sides = std::span(columns.sides[i]).first(columns.counts[i]);
    for (size_t piece = 0; piece + 1 < sides.size(); ++piece) {
      const InclusiveBox column = MakeInclusiveBox(sides[piece], sides[piece + 1], inside.top, inside.bottom);
      lined += InkedWidth(image, column) <= kWidestColumnOfFigures * textHeight &&
               4 * CountInkedBands(image, column, rows) >= 3 * bands;
    }
  }
  return lined;
}

// Whether the cells of a strip between two rules hold rows of a table: two of them or more hold a line in most of the
// bands of text of the strip, as the label and the figures of each row do, and none holds lines of prose. A section
// drawn without rules between its columns holds them all in one cell: there two narrow columns of text that hold a
// line in most bands do as well. A strip of one row, such as the head, is cut into its columns of text only when the
// strips of rows are.
bool HoldsRowsOfText(ConstImageView image, int textHeight, std::span<const TableCell> strip,
                     std::span<const int16_t> rows, const StripColumns& columns, bool cutSingleRows) {
  const int bands = int(rows.size()) - 1;
  const auto isLined = [&](const TableCell& cell) {
    return 4 * CountInkedBands(image, InsideOfBorders(cell), rows) >= 3 * bands;
  };
  if (bands < 2 && !(cutSingleRows && bands == 1)) return false;
  return std::ranges::count_if(strip, isLined) >= 2 ||
         CountLinedFigureColumns(image, textHeight, strip, rows, columns) >= 2;
}

// The labels of the rows beside a strip have lines of their own where the cells of a row stand empty, as under the
// head of a section. Their lines are rows of the strip too, unless they run rows of the cells together.
void TakeLabelsIntoRows(ConstImageView page, int textHeight, const InclusiveBox& labels, const InclusiveBox& inside,
                        ImageView image, GridSeparators& separators, GridSeparators& withLabels) {
  const InclusiveBox besides = MakeInclusiveBox(labels.left, labels.right, inside.top, inside.bottom);
  const InclusiveBox gutter = MakeInclusiveBox(labels.right + 1, inside.left - 1, inside.top, inside.bottom);
  CopyImage(Crop(image, AsBoxRect(besides)), Crop(page, AsBoxRect(besides)));
  if (!IsEmpty(gutter)) FillImage(Crop(image, AsBoxRect(gutter)), kPaper);
  if (FindGridSeparators(image, Union(besides, inside), textHeight, withLabels) &&
      withLabels.rows.count >= separators.rows.count) {
    separators.rows.count = 0;
    for (const int16_t row : withLabels.rows) Append(separators.rows, row);
  }
}

// Appends the cells of the strip, each cut at the rows of text of the strip and at its own blank columns. False when
// they do not fit.
bool AppendStripRows(std::span<const TableCell> strip, std::span<const int16_t> rows, const StripColumns& columns,
                     CellList& cut) {
  const int bands = int(rows.size()) - 1;
  for (int band = 0; band < bands; ++band) {
    for (size_t i = 0; i < strip.size(); ++i) {
      const TableCell& cell = strip[i];
      const std::span<const int16_t> sides = std::span(columns.sides[i]).first(columns.counts[i]);
      const int pieces = int(sides.size()) - 1;
      for (int piece = 0; piece < pieces; ++piece) {
        TableCell part = cell;
        part.top = band == 0 ? cell.top : rows[band];
        part.bottom = band == bands - 1 ? cell.bottom : rows[band + 1];
        part.left = piece == 0 ? cell.left : sides[piece];
        part.right = piece == pieces - 1 ? cell.right : sides[piece + 1];
        part.marginTop = band == 0 ? cell.marginTop : 0;
        part.marginBottom = band == bands - 1 ? cell.marginBottom : 0;
        part.marginLeft = piece == 0 ? cell.marginLeft : 0;
        part.marginRight = piece == pieces - 1 ? cell.marginRight : 0;
        part.rowEnd = i + 1 == strip.size() && piece == pieces - 1;
        if (!Append(cut, part)) return false;
      }
    }
  }
  return true;
}

// A table may draw rules between its sections but none between its rows, nor between all of its columns: each strip
// between two rules then holds rows, and a cell columns, of text. Every line of such a strip is a row of the table,
// and every column of text a column. The cells are sorted, in the coordinates of the page. Without `apply` the cells
// stay as they are, and only `changed` tells whether a strip of rows would be cut.
LayoutStatus CutStripsIntoRows(ConstImageView page, int textHeight, const std::optional<InclusiveBox>& labels,
                               bool cutSingleRows, bool apply, CellList& cells, bool& changed) {
  const ArenaMark mark;
  CellList cut;
  const std::span<StripColumns> columns = AllocWorkArray<StripColumns>(1);
  if (!TakeWorkList(cut, cells.slots.size()) || columns.empty()) return LayoutStatus::kArenaExhausted;
  std::array<int16_t, kMaxStripSeparators> rowSlots, columnSlots, labelRowSlots, labelColumnSlots;
  changed = false;
  for (int first = 0, end; first < cells.count; first = end) {
    end = first + 1;
    while (end < cells.count && cells[end].top == cells[first].top && cells[end].bottom == cells[first].bottom) ++end;
    const std::span<const TableCell> strip = Items(cells).subspan(first, end - first);
    InclusiveBox inside = InsideOfBorders(strip.front());
    for (const TableCell& cell : strip) GrowToCover(inside, InsideOfBorders(cell));
    // The rules of a table may be ink in the label image: the strip is measured on the insides of its cells alone.
    const ArenaMark stripMark;
    const ImageView image = AllocWorkImage(page.width, page.height);
    if (!image.pixels || std::ranges::any_of(strip, &TableCell::darkFill) ||
        std::ranges::any_of(strip, [](const TableCell& cell) { return IsEmpty(InsideOfBorders(cell)); })) {
      for (const TableCell& cell : strip) {
        if (!Append(cut, cell)) return LayoutStatus::kOk;
      }
      continue;
    }
    FillImage(Crop(image, AsBoxRect(inside)), kPaper);
    for (const TableCell& cell : strip) {
      const BoxRect interior = AsBoxRect(InsideOfBorders(cell));
      CopyImage(Crop(image, interior), Crop(page, interior));
    }
    GridSeparators separators{{rowSlots}, {columnSlots}};
    const bool isCut =
        FindGridSeparators(image, inside, textHeight, separators) &&
        FindStripColumns(image, textHeight, strip, inside.top, inside.bottom, columns.front()) &&
        HoldsRowsOfText(image, textHeight, strip, Items(separators.rows), columns.front(), cutSingleRows);
    if (isCut && labels) {
      GridSeparators withLabels{{labelRowSlots}, {labelColumnSlots}};
      TakeLabelsIntoRows(page, textHeight, *labels, inside, image, separators, withLabels);
    }
    if (isCut && AppendStripRows(strip, Items(separators.rows), columns.front(), cut)) {
      changed = changed || separators.rows.count > 2;
      continue;
    }
    for (const TableCell& cell : strip) {
      if (!Append(cut, cell)) return LayoutStatus::kOk;
    }
  }
  if (!changed || !apply) return LayoutStatus::kOk;
  cells.count = 0;
  for (const TableCell& cell : cut) Append(cells, cell);
  return LayoutStatus::kOk;
}

// Whether most lines of the labels stand within one row of the table each.
bool LabelsStandInRows(ConstImageView image, const InclusiveBox& labels, std::span<const TableCell> rowCells) {
  constexpr int kFewestLines = 3;
  ProfileBuffer profile;
  CountZeroPerRow(image, AsBoxRect(labels), profile);
  int lines = 0;
  int inRows = 0;
  const auto hasInk = [](int count) { return count > 0; };
  ForEachProfileRun(std::span(profile).first(Height(labels)), {0, Height(labels)}, hasInk, [&](ProfileRange line) {
    ++lines;
    const int top = labels.top + line.first;
    const int bottom = labels.top + line.end - 1;
    inRows +=
        std::ranges::any_of(rowCells, [&](const TableCell& cell) { return cell.top <= top && bottom <= cell.bottom; });
  });
  return lines >= kFewestLines && 4 * inRows >= 3 * lines;
}

// The labels of the rows of a ruled table may stand outside its rules, at its left, in blocks of their own with nothing
// between. A label above the top rule or below the bottom one stands in no row: it is the head of the labels, or text.
std::optional<InclusiveBox> FindRowLabels(const TableSearch& search) {
  const CellList& cells = search.cells;
  if (cells.count == 0) return std::nullopt;
  InclusiveBox table = cells[0];
  InclusiveBox inside = InsideOfBorders(cells[0]);
  for (const TableCell& cell : cells) {
    GrowToCover(table, cell);
    GrowToCover(inside, InsideOfBorders(cell));
  }
  return FindLabelsBeside(search, MakeInclusiveBox(table.left, table.right, inside.top, inside.bottom), 0, table);
}

// Where the rows of the table hold the lines of its labels, each row gets a cell of them. The cells are sorted, in the
// coordinates of the page.
void AddLabelCells(TableSearch& search, const InclusiveBox& labels) {
  CellList& cells = search.cells;
  InclusiveBox table = cells[0];
  for (const TableCell& cell : cells) GrowToCover(table, cell);
  const ArenaMark mark;
  CellList rowCells;
  if (!TakeWorkList(rowCells, cells.count)) return;
  for (const TableCell& cell : cells) {
    if (cell.left == table.left) Append(rowCells, cell);
  }
  if (!LabelsStandInRows(search.page.image, labels, Items(rowCells)) ||
      cells.count + rowCells.count > std::ssize(cells.slots)) {
    return;
  }
  for (TableCell label : rowCells) {
    label.left = int16_t(labels.left);
    label.right = table.left;
    label.marginRight = label.marginLeft;
    label.marginLeft = 0;
    label.rowEnd = false;
    Append(cells, label);
  }
  SortCellsByPosition(Items(cells));
}

// Leaves the candidate's cells at hand, in the coordinates of its box; none when it is no table.
LayoutStatus FindCells(TableSearch& search, const InclusiveBox& box, const CandidateSource& source) {
  const int textHeight = search.stats.textHeight;
  search.cells.count = 0;
  if (Height(box) < source.leastHeight || IsTooSmallForTable(box) || IsInsideTable(search, box) ||
      HasSolidRegionInBox(search.page.components, box, textHeight)) {
    return LayoutStatus::kOk;
  }
  const ArenaMark mark;
  const ImageView cutOut = AllocWorkImage(Width(box), Height(box));
  if (!cutOut.pixels) return LayoutStatus::kArenaExhausted;
  source.cutOut(search.page, box, cutOut);
  if (IsMostlyInkImage(cutOut) || IsNotGridPattern(cutOut)) return LayoutStatus::kOk;
  if (Failed(tableDetectANDIdent_iterative(cutOut, search.cells))) {
    std::fputs("Failed to call the function tableDetectANDIdent_iterative!\n", stdout);
    return LayoutStatus::kTableDetectionFailed;
  }
  if (search.cells.count < 2 || !VerifyTableCells(cutOut, Items(search.cells), textHeight)) search.cells.count = 0;
  return LayoutStatus::kOk;
}

bool HoldsLetter(const TableSearch& search, const TableCell& cell) {
  return std::ranges::any_of(search.page.components, [&](const RegionRecord& region) {
    return region.kind == RegionKind::kText && Contains(cell, BoxOf(region));
  });
}

// Ink inside the cell's borders, whatever its label, where none of it is a letter: as a curve that crosses the cell.
bool HoldsDrawing(const TableSearch& search, const TableCell& cell) {
  const InclusiveBox inside = InsideOfBorders(cell);
  if (IsEmpty(inside)) return false;
  const ConstImageView interior = Crop(search.page.image, AsBoxRect(inside));
  for (int y = 0; y < interior.height; ++y) {
    const auto row = Row(interior, y);
    if (std::ranges::any_of(row, [](uint8_t label) { return label != kPaper; })) return !HoldsLetter(search, cell);
  }
  return false;
}

bool CrossesDottedRule(const TableSearch& search, const InclusiveBox& box) {
  return std::ranges::any_of(search.page.dottedRules, [&](const InclusiveBox& rule) { return BoxesCross(rule, box); });
}

// The grid behind a chart is ruled like a table, often in dotted lines, but the cells of a table hold its text. A grid
// in which fewer than a quarter of the cells hold a letter is part of the drawing where it is dotted, or where the
// lines of the drawing cross a quarter of its cells or more. An empty form holds no such ink and stays a table.
bool IsGridOfDrawing(const TableSearch& search, const InclusiveBox& box) {
  const auto count = [&](auto holds) {
    return std::ranges::count_if(search.cells, [&](const TableCell& cell) { return holds(search, cell); });
  };
  if (4 * count(HoldsLetter) >= search.cells.count) return false;
  return CrossesDottedRule(search, box) || 4 * count(HoldsDrawing) >= search.cells.count;
}

// The cells of a candidate in the coordinates of the page, with their margins measured there; none when it is no
// table.
LayoutStatus FindPlacedCells(TableSearch& search, const InclusiveBox& box, const CandidateSource& source) {
  if (const auto status = FindCells(search, box, source); Failed(status)) return status;
  for (TableCell& cell : search.cells) {
    MoveBy(cell, box.left, box.top);
    const TableCell found = cell;
    MeasureCellMargins(search.page.image, cell);
    KeepLettersOutOfMargins(search.page.components, found, cell);
  }
  if (IsGridOfDrawing(search, box)) search.cells.count = 0;
  return LayoutStatus::kOk;
}

// Another candidate of the same kind that stands right of the box, close, with its top and bottom level with the box's.
std::optional<InclusiveBox> FindBoxBeside(const TableSearch& search, const InclusiveBox& box,
                                          const CandidateSource& source) {
  const int textHeight = search.stats.textHeight;
  const auto isBeside = [&](const RegionRecord& other) {
    const bool isCandidate =
        source.amongBlocks ? other.kind == PageBlockKind::kTableCandidate : other.kind == RegionKind::kLarge;
    return isCandidate && other.left > box.right && other.left - box.right <= 2 * textHeight &&
           DifferByAtMost(other.top, box.top, 2 * textHeight) &&
           DifferByAtMost(other.bottom, box.bottom, 2 * textHeight);
  };
  const std::span<const RegionRecord> candidates = source.amongBlocks ? search.page.blocks : search.page.components;
  const auto beside = std::ranges::find_if(candidates, isBeside);
  if (beside == candidates.end()) return std::nullopt;
  return BoxOf(*beside);
}

constexpr int kMaxJoinedStrips = 64;

// The runs of cells that share their top and bottom, as [first, end) pairs. False when there are too many.
bool FindStrips(std::span<const TableCell> cells, BoundedList<ProfileRange>& strips) {
  strips.count = 0;
  for (int first = 0, end; first < std::ssize(cells); first = end) {
    end = first + 1;
    while (end < std::ssize(cells) && cells[end].top == cells[first].top && cells[end].bottom == cells[first].bottom)
      ++end;
    if (!Append(strips, ProfileRange{first, end})) return false;
  }
  return true;
}

// A table may be drawn as boxes side by side, each with the rules of the same sections: then the sections run across
// them all, and so do the rows. The cells of the box on the right join those of the one on the left where each
// section of the one stands level with a section of the other; each cell on the right takes the top and bottom of its
// section on the left, with the same inside, and the first of each section reaches to the left box.
bool JoinCellsBeside(const CellList& left, const CellList& right, int tolerance, CellList& joined) {
  std::array<ProfileRange, kMaxJoinedStrips> leftSlots, rightSlots;
  BoundedList<ProfileRange> leftStrips{leftSlots}, rightStrips{rightSlots};
  if (!FindStrips(Items(left), leftStrips) || !FindStrips(Items(right), rightStrips) ||
      leftStrips.count != rightStrips.count || leftStrips.count < 2) {
    return false;
  }
  joined.count = 0;
  for (int i = 0; i < leftStrips.count; ++i) {
    const std::span<const TableCell> onLeft = Items(left).subspan(leftStrips[i].first, Length(leftStrips[i]));
    const std::span<const TableCell> onRight = Items(right).subspan(rightStrips[i].first, Length(rightStrips[i]));
    const TableCell& level = onLeft.front();
    if (!DifferByAtMost(level.top, onRight.front().top, tolerance) ||
        !DifferByAtMost(level.bottom, onRight.front().bottom, tolerance)) {
      return false;
    }
    for (const TableCell& cell : onLeft) {
      if (!Append(joined, cell)) return false;
    }
    joined[joined.count - 1].rowEnd = false;
    for (size_t j = 0; j < onRight.size(); ++j) {
      TableCell cell = onRight[j];
      const InclusiveBox inside = InsideOfBorders(cell);
      cell.top = level.top;
      cell.bottom = level.bottom;
      if (j == 0) cell.left = onLeft.back().right;
      cell.marginTop = int8_t(std::clamp(inside.top - cell.top, 0, int(INT8_MAX)));
      cell.marginBottom = int8_t(std::clamp(cell.bottom - inside.bottom, 0, int(INT8_MAX)));
      cell.marginLeft = int8_t(std::clamp(inside.left - cell.left, 0, int(INT8_MAX)));
      if (!Append(joined, cell)) return false;
    }
  }
  return true;
}

// Joins the cells at hand with those of the box beside, if their sections stand level. Gives the box of both, or the
// box alone.
LayoutStatus JoinBoxBeside(TableSearch& search, const InclusiveBox& box, const CandidateSource& source,
                           InclusiveBox& joinedBox) {
  joinedBox = box;
  const std::optional<InclusiveBox> beside = FindBoxBeside(search, box, source);
  if (search.cells.count == 0 || !beside) return LayoutStatus::kOk;
  const ArenaMark mark;
  CellList left, joined;
  if (!TakeWorkList(left, search.cells.slots.size()) || !TakeWorkList(joined, search.cells.slots.size())) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const TableCell& cell : search.cells) Append(left, cell);
  if (const auto status = FindPlacedCells(search, *beside, source); Failed(status)) return status;
  const bool isJoined = search.cells.count > 0 && JoinCellsBeside(left, search.cells, search.stats.textHeight, joined);
  search.cells.count = 0;
  for (const TableCell& cell : isJoined ? joined : left) Append(search.cells, cell);
  if (isJoined) joinedBox = Union(box, *beside);
  return LayoutStatus::kOk;
}

LayoutStatus TryCandidate(TableSearch& search, const InclusiveBox& candidate, const CandidateSource& source) {
  if (!HasRoomForTable(search)) return LayoutStatus::kOk;
  if (const auto status = FindPlacedCells(search, candidate, source); Failed(status)) return status;
  InclusiveBox box;
  if (const auto status = JoinBoxBeside(search, candidate, source, box); Failed(status)) return status;
  const std::optional<InclusiveBox> labels = FindRowLabels(search);
  bool hasRows = false;
  for (const bool apply : {false, true}) {
    if (apply && !hasRows) break;
    const auto status =
        CutStripsIntoRows(search.page.image, search.stats.textHeight, labels, apply, apply, search.cells, hasRows);
    if (Failed(status)) return status;
  }
  SnapGridCoordinates(Items(search.cells));
  if (labels && search.cells.count > 0) AddLabelCells(search, *labels);
  const int tablesBefore = search.output.tables.count;
  const LayoutStatus status = OfferTable(search, TableOrigin::kRuled);
  if (search.output.tables.count > tablesBefore) {
    MarkTableArea(search.page, box);
    ReleaseLettersOutside(search.page, box, search.output.tables[tablesBefore]);
  }
  return status;
}

}  // namespace

LayoutStatus DetectRuledTables(TableSearch& search) {
  for (const RegionRecord& block : search.page.blocks) {
    if (block.kind != PageBlockKind::kTableCandidate) continue;
    if (const auto status = TryCandidate(search, block, kBlocks); Failed(status)) return status;
  }
  for (const RegionRecord& region : search.page.components) {
    if (region.kind != RegionKind::kLarge) continue;
    if (const auto status = TryCandidate(search, region, kLargeRegions); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
