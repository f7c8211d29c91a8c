#include "layout/tables/blank_gaps.h"

#include <array>
#include <optional>

#include "layout/box_relations.h"
#include "layout/profiles.h"

namespace qavlexo::table_search {
namespace {

// The blank stretches of a box, in order.
using Gaps = BoundedList<InclusiveBox>;

constexpr int kMaxRowGaps = 512;
constexpr int kMaxColumnGaps = 128;

// A gap this close to a side of the box is its margin.
constexpr int kGridSideReach = 2;
constexpr int kPieceSideReach = 4;
constexpr int kPieceEndReach = 2;

constexpr int kWidestGapInsideLine = 3;

using RowGapSlots = std::array<InclusiveBox, kMaxRowGaps>;
using ColumnGapSlots = std::array<InclusiveBox, kMaxColumnGaps>;

void CollectGaps(std::span<const uint16_t> profile, const InclusiveBox& box, int longerThan, Gaps& gaps) {
  gaps.count = 0;
  const auto isBlank = [](int count) { return count == 0; };
  ForEachProfileRun(profile, {0, Width(box)}, isBlank, [&](ProfileRange run) {
    if (Length(run) <= longerThan) return;
    Append(gaps, MakeInclusiveBox(box.left + run.first, box.left + run.end - 1, box.top, box.bottom));
  });
}

// The gaps come transposed, so that what is written for columns serves them too.
void FindRowProfileGaps(ConstImageView image, const InclusiveBox& box, int longerThan, Gaps& gaps) {
  ProfileBuffer profile;
  CountZeroPerRow(image, AsBoxRect(box), profile);
  CollectGaps(profile, Transposed(box), longerThan, gaps);
}

void FindProfileGaps(ConstImageView image, const InclusiveBox& box, int longerThan, Gaps& gaps) {
  ProfileBuffer profile;
  CountZeroPerColumn(image, AsBoxRect(box), profile);
  CollectGaps(profile, box, longerThan, gaps);
}

// Calls `visit` for the stretches between the column gaps, each with a column of the gaps on either side.
template <class Visit>
void ForEachPieceBetween(const Gaps& gaps, const InclusiveBox& box, int sideReach, Visit visit) {
  if (gaps.count == 0) return;
  const auto visitPiece = [&](int left, int right) { visit(MakeInclusiveBox(left, right, box.top, box.bottom)); };
  if (gaps[0].left - box.left > sideReach) visitPiece(box.left, gaps[0].left);
  for (int i = 0; i + 1 < gaps.count; ++i) visitPiece(gaps[i].right, gaps[i + 1].left);
  if (box.right - gaps[gaps.count - 1].right > sideReach) visitPiece(gaps[gaps.count - 1].right, box.right);
}

int InkedWidth(ConstImageView image, const InclusiveBox& box) {
  ProfileBuffer profile;
  CountZeroPerColumn(image, AsBoxRect(box), profile);
  return Length(NonZeroRange(std::span(profile).first(Width(box))));
}

void DropMarginGaps(Gaps& gaps, const InclusiveBox& box, int sideReach) {
  RemoveIf(gaps, [&](const InclusiveBox& gap) {
    return gap.left - box.left <= sideReach || box.right - gap.right <= sideReach;
  });
}

// The left side of the column with that index, or the box's right side for the one after the last.
int ColumnBoundary(const Gaps& innerGaps, const InclusiveBox& box, int index) {
  if (index == 0) return box.left;
  return index > innerGaps.count ? box.right : CentreX(innerGaps[index - 1]);
}

// Of a band of rows that holds more than one line of text, the row between two lines where the least ink lies, if
// that row holds much less than the rows of the lines do.
std::optional<int> RowBetweenLines(ConstImageView image, const InclusiveBox& band, int textHeight) {
  if (Height(band) <= 2 * textHeight) return std::nullopt;
  ProfileBuffer profile;
  CountZeroPerRow(image, AsBoxRect(band), profile);
  // The blank rows at the sides of the table belong to no line.
  const ProfileRange inked = NonZeroRange(std::span(profile).first(Height(band)));
  if (Length(inked) <= 2 * textHeight) return std::nullopt;
  const std::span<const uint16_t> rows = std::span(profile).subspan(inked.first, Length(inked));
  int64_t ink = 0;
  for (const uint16_t count : rows) ink += count;
  const int reach = 2 * textHeight / 3;
  const auto middle = rows.subspan(reach, rows.size() - 2 * reach);
  const auto least = std::ranges::min_element(middle);
  if (4 * int64_t{*least} * int64_t(rows.size()) > ink) return std::nullopt;
  return band.top + inked.first + reach + int(least - middle.begin());
}

void CutBetweenLines(ConstImageView image, const InclusiveBox& band, int textHeight, Gaps& cuts) {
  const auto row = RowBetweenLines(image, band, textHeight);
  if (!row || !Append(cuts, MakeInclusiveBox(*row, *row, band.left, band.right))) return;
  CutBetweenLines(image, MakeInclusiveBox(band.left, band.right, band.top, *row - 1), textHeight, cuts);
  CutBetweenLines(image, MakeInclusiveBox(band.left, band.right, *row + 1, band.bottom), textHeight, cuts);
}

// The tallest line of a piece, once it is cut between touching lines.
int TallestLine(ConstImageView image, const InclusiveBox& piece, int textHeight) {
  std::array<InclusiveBox, kMaxRowGaps> cutSlots;
  Gaps cuts{cutSlots};
  CutBetweenLines(image, piece, textHeight, cuts);
  std::ranges::sort(Items(cuts), {}, &InclusiveBox::left);
  int tallest = 0;
  int top = piece.top;
  for (const InclusiveBox& cut : cuts) {
    tallest = std::max(tallest, cut.left - top);
    top = cut.left + 1;
  }
  return std::max(tallest, piece.bottom - top + 1);
}

// Rows set close leave no blank row where the tails of one line touch the next, but every line of a band is a row of
// the table: the band is cut between them. The cuts join the gaps, in order.
void AddCutsBetweenTouchingLines(ConstImageView image, const InclusiveBox& box, int textHeight, Gaps& rowGaps) {
  const Gaps blank = rowGaps;
  std::array<InclusiveBox, kMaxRowGaps> cutSlots;
  Gaps cuts{cutSlots};
  for (int i = 0; i <= blank.count; ++i) {
    const int top = i == 0 ? box.top : blank[i - 1].right + 1;
    const int bottom = i == blank.count ? box.bottom : blank[i].left - 1;
    CutBetweenLines(image, MakeInclusiveBox(box.left, box.right, top, bottom), textHeight, cuts);
  }
  for (const InclusiveBox& cut : cuts) {
    if (!Append(rowGaps, cut)) return;
  }
  std::ranges::sort(Items(rowGaps), {}, &InclusiveBox::left);
}

}  // namespace

BlankBandCounts MeasureBlankBands(ConstImageView image, const InclusiveBox& box, int textHeight) {
  RowGapSlots slots;
  Gaps gaps{slots};
  FindRowProfileGaps(image, box, 0, gaps);
  if (gaps.count == 0) return {};
  BlankBandCounts counts{gaps.count};
  counts.textRows = gaps.count + 1 - (gaps[0].left == box.top) - (gaps[gaps.count - 1].right == box.bottom);
  FindProfileGaps(image, box, textHeight - 1, gaps);
  counts.textColumns = gaps.count + 1;
  if (gaps.count == 0) return counts;
  counts.textColumns -= (gaps[0].left - box.left <= kGridSideReach);
  counts.textColumns -= (box.right - gaps[gaps.count - 1].right <= kGridSideReach);
  return counts;
}

BoxPieces SplitBoxByBlankBands(ConstImageView image, const InclusiveBox& box, int textHeight) {
  ColumnGapSlots columnSlots;
  RowGapSlots rowSlots;
  Gaps columnGaps{columnSlots};
  Gaps rowGaps{rowSlots};
  FindProfileGaps(image, box, textHeight, columnGaps);
  BoxPieces pieces{columnGaps.count};
  ForEachPieceBetween(columnGaps, box, kPieceSideReach, [&](const InclusiveBox& column) {
    ++pieces.columns;
    FindRowProfileGaps(image, column, kWidestGapInsideLine, rowGaps);
    ForEachPieceBetween(rowGaps, Transposed(column), kPieceEndReach, [&](const InclusiveBox& transposed) {
      ++pieces.count;
      pieces.widest = std::max(pieces.widest, InkedWidth(image, Transposed(transposed)));
      pieces.tallest = std::max(pieces.tallest, TallestLine(image, Transposed(transposed), textHeight));
    });
  });
  return pieces;
}

bool FindGridSeparators(ConstImageView image, const InclusiveBox& box, int textHeight, GridSeparators& separators) {
  ColumnGapSlots columnSlots;
  RowGapSlots rowSlots;
  Gaps columnGaps{columnSlots};
  Gaps rowGaps{rowSlots};
  FindProfileGaps(image, box, textHeight, columnGaps);
  FindRowProfileGaps(image, box, 0, rowGaps);
  if (IsFull(columnGaps) || IsFull(rowGaps)) return false;
  DropMarginGaps(columnGaps, box, kGridSideReach);
  DropMarginGaps(rowGaps, Transposed(box), 0);
  AddCutsBetweenTouchingLines(image, box, textHeight, rowGaps);
  separators.rows.count = separators.columns.count = 0;
  for (int row = 0; row <= rowGaps.count + 1; ++row) {
    if (!Append(separators.rows, int16_t(ColumnBoundary(rowGaps, Transposed(box), row)))) return false;
  }
  for (int column = 0; column <= columnGaps.count + 1; ++column) {
    if (!Append(separators.columns, int16_t(ColumnBoundary(columnGaps, box, column)))) return false;
  }
  return true;
}

void BuildCellGridFromGaps(ConstImageView image, const InclusiveBox& box, int textHeight, CellList& cells) {
  std::array<int16_t, kMaxRowGaps + 2> rowSlots;
  std::array<int16_t, kMaxColumnGaps + 2> columnSlots;
  GridSeparators separators{{rowSlots}, {columnSlots}};
  cells.count = 0;
  if (!FindGridSeparators(image, box, textHeight, separators)) return;
  const std::span<const int16_t> rows = Items(separators.rows);
  const std::span<const int16_t> columns = Items(separators.columns);
  if ((rows.size() - 1) * (columns.size() - 1) > cells.slots.size()) return;
  for (size_t row = 0; row + 1 < rows.size(); ++row) {
    for (size_t column = 0; column + 1 < columns.size(); ++column) {
      TableCell cell{MakeInclusiveBox(columns[column], columns[column + 1], rows[row], rows[row + 1])};
      cell.rowEnd = column + 2 == columns.size();
      Append(cells, cell);
    }
  }
}

}  // namespace qavlexo::table_search
