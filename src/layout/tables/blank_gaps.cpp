#include "layout/tables/blank_gaps.h"

#include <array>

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
      pieces.tallest = std::max(pieces.tallest, Width(transposed));
    });
  });
  return pieces;
}

void BuildCellGridFromGaps(ConstImageView image, const InclusiveBox& box, int textHeight, CellList& cells) {
  ColumnGapSlots columnSlots;
  RowGapSlots rowSlots;
  Gaps columnGaps{columnSlots};
  Gaps rowGaps{rowSlots};
  cells.count = 0;
  FindProfileGaps(image, box, textHeight, columnGaps);
  FindRowProfileGaps(image, box, 0, rowGaps);
  if (IsFull(columnGaps) || IsFull(rowGaps)) return;
  DropMarginGaps(columnGaps, box, kGridSideReach);
  DropMarginGaps(rowGaps, Transposed(box), 0);
  if ((rowGaps.count + 1) * (columnGaps.count + 1) > std::ssize(cells.slots)) return;

  for (int row = 0; row <= rowGaps.count; ++row) {
    const int top = ColumnBoundary(rowGaps, Transposed(box), row);
    const int bottom = ColumnBoundary(rowGaps, Transposed(box), row + 1);
    for (int column = 0; column <= columnGaps.count; ++column) {
      TableCell cell{MakeInclusiveBox(ColumnBoundary(columnGaps, box, column),
                                      ColumnBoundary(columnGaps, box, column + 1), top, bottom)};
      cell.rowEnd = column == columnGaps.count;
      Append(cells, cell);
    }
  }
}

}  // namespace qavlexo::table_search
