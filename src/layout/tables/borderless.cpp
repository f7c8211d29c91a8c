// Tables without rules: three or more narrow columns of text that stand side by side.
#include <array>
#include <optional>

#include "base/arithmetic.h"
#include "base/language.h"
#include "layout/box_relations.h"
#include "layout/profiles.h"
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
  bool holdsText;  // a piece of uncertain text is no column alone
};

struct ColumnLimits {
  int leastWidth, mostWidth;
  int leastHeight, mostHeight;
};

// In pixels of the analysed copy, but a long table holds a hundred rows or more: its columns may be as tall as that
// many lines of its text.
ColumnLimits LimitsForText(int textHeight) { return {16, 179, 101, std::max(499, 100 * textHeight)}; }

// Narrow and tall: a column of a table.
bool HasShapeOfColumn(const InclusiveBox& box, const ColumnLimits& limits, int pageWidth) {
  return InRange(Width(box), limits.leastWidth, limits.mostWidth) &&
         InRange(Height(box), limits.leastHeight, limits.mostHeight) && 5 * Width(box) < 2 * pageWidth;
}

// A cell of a figure or two has too few members for zoning to call it text, and comes as an uncertain block. Left
// out, a column of counts or codes under its head is no column, and the table around it is read column by column; so
// such a cell may join a column, though a column of them alone is none (`holdsText`).
bool IsCellOfFewFigures(const RegionRecord& block) { return block.kind == PageBlockKind::kUncertain; }

bool IsPieceOfColumn(const TableSearch& search, const RegionRecord& block, const ColumnLimits& limits) {
  return (block.kind == PageBlockKind::kText || IsCellOfFewFigures(block)) && Width(block) <= limits.mostWidth &&
         Height(block) <= limits.mostHeight && !IsInsideTable(search, block);
}

// The cells of a column that share its left or right side, or its middle, as text set flush or centred does.
bool StandsInLineBelow(const InclusiveBox& upper, const InclusiveBox& lower, int tolerance) {
  return DifferByAtMost(upper.left, lower.left, tolerance) || DifferByAtMost(upper.right, lower.right, tolerance) ||
         DifferByAtMost(upper.left + upper.right, lower.left + lower.right, 2 * tolerance);
}

// Prose set in narrow columns is still some two dozen text heights wide; the cells of a table are narrower.
bool IsNarrowForText(const InclusiveBox& box, int textHeight, const ColumnLimits& limits) {
  return Width(box) <= std::min(limits.mostWidth, 12 * textHeight);
}

bool IsBlank(ConstImageView image, const InclusiveBox& box) {
  const ConstImageView area = Crop(image, AsBoxRect(box));
  for (int y = 0; y < area.height; ++y) {
    if (std::ranges::any_of(Row(area, y), [](uint8_t pixel) { return pixel != kPaper; })) return false;
  }
  return true;
}

// A label that runs into the first column of a table leaves ink in a few rows of the gutter before it.
bool IsMostlyBlank(ConstImageView image, const InclusiveBox& gutter) {
  ProfileBuffer profile;
  CountZeroPerRow(image, AsBoxRect(gutter), profile);
  const auto inked =
      std::ranges::count_if(std::span(profile).first(Height(gutter)), [](int count) { return count > 0; });
  return 10 * inked <= Height(gutter);
}

// Another block reaches into the gutters beside the column.
bool HasTextInGutters(std::span<const RegionRecord> blocks, const InclusiveBox& column,
                      const InclusiveBox& withGutters) {
  return std::ranges::any_of(blocks, [&](const RegionRecord& block) {
    return block.kind != PageBlockKind::kTableCandidate && BoxesCross(withGutters, block) && !Contains(column, block);
  });
}

// The tail of a comma or of a descender hangs below the cell above, and zoning takes so small a mark for no part of the
// cell's block, so it stands in the stretch between two cells of a column of figures whenever a comma is in the last
// figure of the upper one. The stretch is blank where nothing but such tails reaches into it.
bool IsBlankBetweenCells(ConstImageView image, const InclusiveBox& upper, const InclusiveBox& lower, int left,
                         int right, int textHeight) {
  const int hang = textHeight / 3;
  return upper.bottom + 1 + hang > lower.top - 1 ||
         IsBlank(image, MakeInclusiveBox(left, right, upper.bottom + 1 + hang, lower.top - 1));
}

// A blank cell, or a cell of one short line, breaks a column into pieces; the pieces that stand in line, with nothing
// between them, are one column again. The boxes of a chart stand in line too, but the frames and the lines that join
// them lie between.
bool JoinsAsColumn(const TableSearch& search, const InclusiveBox& upper, const InclusiveBox& lower,
                   const ColumnLimits& limits) {
  const int textHeight = search.stats.textHeight;
  const InclusiveBox both = Union(upper, lower);
  // The words of a paragraph that zoning broke up stand in line at its margin, but a column of a table has a gutter.
  const InclusiveBox withGutters =
      MakeInclusiveBox(both.left - textHeight, both.right + textHeight, both.top, both.bottom);
  return lower.top > upper.bottom && lower.top - upper.bottom <= 10 * textHeight &&
         StandsInLineBelow(upper, lower, textHeight) && IsNarrowForText(both, textHeight, limits) &&
         IsBlankBetweenCells(search.page.image, upper, lower, both.left, both.right, textHeight) &&
         !HasTextInGutters(search.page.blocks, both, withGutters);
}

void JoinStackedPieces(const TableSearch& search, const ColumnLimits& limits, BoundedList<Column>& pieces) {
  SortRecordsByTopThenLeft(Items(pieces), 0);
  for (int i = 0; i < pieces.count; ++i) {
    if (pieces[i].used) continue;
    for (int j = i + 1; j < pieces.count; ++j) {
      if (pieces[j].used || !JoinsAsColumn(search, pieces[i], pieces[j], limits)) continue;
      GrowToCover(pieces[i], pieces[j]);
      pieces[i].holdsText = pieces[i].holdsText || pieces[j].holdsText;
      pieces[j].used = true;
    }
  }
}

LayoutStatus CollectColumns(const TableSearch& search, BoundedList<Column>& columns) {
  const ConstImageView image = search.page.image;
  const ColumnLimits limits = LimitsForText(search.stats.textHeight);
  const ArenaMark mark;
  BoundedList<Column> pieces;
  if (!TakeWorkList(pieces, search.page.blocks.size())) return LayoutStatus::kArenaExhausted;
  for (const RegionRecord& block : search.page.blocks) {
    if (IsPieceOfColumn(search, block, limits))
      Append(pieces, {BoxOf(block), false, block.kind == PageBlockKind::kText});
  }
  JoinStackedPieces(search, limits, pieces);
  for (const Column& piece : pieces) {
    if (piece.used || !piece.holdsText || !HasShapeOfColumn(piece, limits, image.width)) continue;
    TextDirection direction = TextDirection::kHorizontal;
    if (g_languageId == LanguageId::kJapanese) {
      const auto status =
          RefineDirectionByShape(image, SameSides<BoxRect>(piece), search.stats.textHeight + 2, direction);
      if (Failed(status)) return status;
    }
    if (direction != TextDirection::kVertical && direction != TextDirection::kVerticalByShape) {
      Append(columns, {BoxOf(piece)});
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

using Bands = BoundedList<ProfileRange>;

// The runs of rows with ink, from the top of `rows` on.
void FindInkedBands(ConstImageView image, const InclusiveBox& box, Bands& bands) {
  ProfileBuffer profile;
  CountZeroPerRow(image, AsBoxRect(box), profile);
  bands.count = 0;
  const auto hasInk = [](int count) { return count > 0; };
  ForEachProfileRun(std::span(profile).first(Height(box)), {0, Height(box)}, hasInk,
                    [&](ProfileRange band) { Append(bands, band); });
}

// How many of the bands meet one of the others.
int CountMeetingBands(const Bands& bands, const Bands& others) {
  return int(std::ranges::count_if(bands, [&](const ProfileRange& band) {
    return std::ranges::any_of(
        others, [&](const ProfileRange& other) { return band.first < other.end && other.first < band.end; });
  }));
}

// Most rows of text in the one box stand beside rows of text in the other.
bool RowsLineUp(ConstImageView image, const InclusiveBox& labels, const InclusiveBox& figures) {
  constexpr int kMaxBands = 256;
  constexpr int kFewestRows = 3;
  const int top = std::min(labels.top, figures.top);
  const int bottom = std::max(labels.bottom, figures.bottom);
  std::array<ProfileRange, kMaxBands> labelSlots, figureSlots;
  Bands labelBands{labelSlots}, figureBands{figureSlots};
  FindInkedBands(image, MakeInclusiveBox(labels.left, labels.right, top, bottom), labelBands);
  FindInkedBands(image, MakeInclusiveBox(figures.left, figures.right, top, bottom), figureBands);
  if (IsFull(labelBands) || IsFull(figureBands) || labelBands.count < kFewestRows) return false;
  return 4 * CountMeetingBands(labelBands, figureBands) >= 3 * labelBands.count &&
         4 * CountMeetingBands(figureBands, labelBands) >= 3 * figureBands.count;
}

// The labels beside a table of columns of figures, set apart from them by a blank gutter.
InclusiveBox WithLabelColumn(const TableSearch& search, const InclusiveBox& group) {
  const auto labels = FindLabelsBeside(search, group, kAlignmentTolerance, group);
  if (!labels || !RowsLineUp(search.page.image, *labels, group)) return group;
  return Union(*labels, group);
}

// In an index of two columns, each with its page numbers flush right, the two columns of numbers pair up too, with the
// names of the second column between them: a pair holds nothing but its own two columns.
bool HoldsOnlyItsColumns(const TableSearch& search, std::span<const Column> columns, const InclusiveBox& group) {
  const auto isMember = [&](const Column& column, const RegionRecord& block) {
    return (&column == &columns.front() || column.used) && Contains(group, column) && Contains(column, block);
  };
  return std::ranges::none_of(search.page.blocks, [&](const RegionRecord& block) {
    return (block.kind == PageBlockKind::kText || block.kind == PageBlockKind::kUncertain) && Contains(group, block) &&
           std::ranges::none_of(columns, [&](const Column& column) { return isMember(column, block); });
  });
}

// A price list or an account typed in three columns, its names wider than any column of a table, has only its two
// columns of figures narrow enough to count; read as text, the names come first and the figures after them. The two
// make a table with the names where the names stand in their rows from the first to the last. Columns of an index or
// of prose, of which the first starts lower under a head, stand in rows beside each other too, and are no table.
bool IsPairWithLabels(const TableSearch& search, std::span<const Column> columns, int count,
                      const InclusiveBox& group) {
  if (count != kLeastColumns - 1 || !HoldsOnlyItsColumns(search, columns, group)) return false;
  const auto labels = FindLabelsBeside(search, group, kAlignmentTolerance, group);
  return labels && DifferByAtMost(labels->top, group.top, kAlignmentTolerance) &&
         DifferByAtMost(labels->bottom, group.bottom, kAlignmentTolerance) &&
         RowsLineUp(search.page.image, *labels, group);
}

}  // namespace

// The labels of a table of figures are often wider than any of its columns, and zoning leaves them as a block of
// their own, or several, on the left. They belong to the table where their rows stand beside its rows.
std::optional<InclusiveBox> FindLabelsBeside(const TableSearch& search, const InclusiveBox& table, int reach,
                                             const InclusiveBox& outer) {
  std::optional<InclusiveBox> labels;
  for (const RegionRecord& block : search.page.blocks) {
    const bool isBeside =
        block.right < table.left && block.top >= table.top - reach && block.bottom <= table.bottom + reach;
    if ((block.kind == PageBlockKind::kText || block.kind == PageBlockKind::kUncertain) && isBeside &&
        !IsInsideTable(search, block)) {
      labels = labels ? Union(*labels, BoxOf(block)) : BoxOf(block);
    }
  }
  if (!labels || 5 * Width(*labels) >= 2 * search.page.image.width || !LinesUpWith(*labels, table)) {
    return std::nullopt;
  }
  // The rule at the table's side may be ink in the label image.
  const InclusiveBox gutter =
      MakeInclusiveBox(labels->right + 1, table.left - 1 - search.stats.textHeight / 2, table.top, table.bottom);
  const InclusiveBox both = Union(*labels, table);
  if ((!IsEmpty(gutter) && !IsMostlyBlank(search.page.image, gutter)) ||
      std::ranges::any_of(search.page.blocks,
                          [&](const RegionRecord& block) {
                            return block.kind != PageBlockKind::kTableCandidate && BoxesCross(both, block) &&
                                   !Contains(both, block) && !Contains(outer, block);
                          }) ||
      CrossesTable(search, both)) {
    return std::nullopt;
  }
  return labels;
}

LayoutStatus DetectBorderlessTables(TableSearch& search) {
  const ArenaMark mark;
  BoundedList<Column> columns;
  if (!TakeWorkList(columns, search.page.blocks.size())) return LayoutStatus::kArenaExhausted;
  if (const auto status = CollectColumns(search, columns); Failed(status)) return status;
  for (int i = 0; i < columns.count && HasRoomForTable(search); ++i) {
    InclusiveBox group;
    if (columns[i].used) continue;
    const int count = GroupWithFirst(Items(columns).subspan(i), search.page.blocks, group);
    if (count < kLeastColumns && !IsPairWithLabels(search, Items(columns).subspan(i), count, group)) continue;
    group = WithLabelColumn(search, group);
    BuildCellGridFromGaps(search.page.image, WithMargin(search, group), search.stats.textHeight, search.cells);
    if (const auto status = OfferTable(search, TableOrigin::kBorderless); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
