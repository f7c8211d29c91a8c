/*
 * Looks for the column at which to cut a cell whose ink narrows between two parts. FindCutColumn
 * takes the first and last ink row of each column in the window, finds where the ink first narrows
 * enough, then follows the taper to the right until it widens again. The answer is in the same
 * coordinates as the cell's box, and 0 means no cut.
 */
#include <optional>

#include "recognition/cells/ink_profile.h"
#include "recognition/cjk/hangul/hangul.h"

namespace qavlexo {
namespace {

// The first and the last row of a column that hold ink, counted from the cell's top. Those of a blank column lie just
// outside the cell.
struct InkRows {
  int first;
  int last;
};

using Outline = std::span<const InkRows>;

// One less than the number of rows, so a single row of ink gives 0. A blank column gives the
// height plus 1 and is never taken for a thin one.
int Extent(const InkRows& rows) { return rows.last - rows.first; }
bool NestsIn(const InkRows& inner, const InkRows& outer) {
  return inner.first >= outer.first && inner.last <= outer.last;
}

InkRows FindInkRows(const RegionImage& region, const CharCell& cell, int x) {
  InkRows rows = {-1, Height(cell)};
  for (int y = 0; y < Height(cell); ++y) {
    if (IsInkAt(region, x, cell.top + y)) rows = {rows.first < 0 ? y : rows.first, y};
  }
  return rows;
}

// Of the distances of three neighbouring columns' ink from the edge of the cell.
bool IsTurningPoint(int before, int here, int after) {
  // True where the ink comes nearer the edge than in both neighbours, stays level, or has just
  // drawn back as far as it will.
  return (before > here && here < after) || (before == here && here == after) || (before < here && here >= after);
}

bool IsWaist(Outline outline, int column, int height) {
  const auto [before, here, after] = std::array{outline[column - 1], outline[column], outline[column + 1]};
  // For height 40 the margin is 5, and ink that comes nearer to the top or bottom than that is no
  // waist.
  const int margin = (height + 4) / 8;
  if (here.first < margin || here.last > height - margin) return false;
  if (Extent(here) <= 3) return true;
  return Extent(here) < height / 2 && IsTurningPoint(before.first, here.first, after.first) &&
         IsTurningPoint(-before.last, -here.last, -after.last);
}

std::optional<int> FindNarrowing(Outline outline, int height) {
  int fromTop = 0;
  int fromBottom = 0;
  for (const InkRows& rows : outline) {
    // At height 60, columns whose ink starts at row 40 or lower are ignored, or a low stroke would
    // pass for a deep notch from the top.
    if (rows.first < 2 * height / 3) fromTop = std::max(fromTop, rows.first);
    if (rows.last > height / 3) fromBottom = std::max(fromBottom, height - rows.last);
  }
  const auto [shallower, deeper] = std::minmax(fromTop, fromBottom);
  // At height 60 the ink must draw back 10 from both edges, or 3 from one and 20 from the other.
  // Failing that, 7 from both still allows a cut, but only at a column of extent 6 or less.
  const bool withdraws = shallower >= height / 6 || (shallower > 2 && deeper >= height / 3);
  if (!withdraws && shallower < height / 8) return std::nullopt;
  for (int column = 1; column + 1 < std::ssize(outline); ++column) {
    if (withdraws ? IsWaist(outline, column, height) : Extent(outline[column]) <= height / 10) return column;
  }
  return std::nullopt;
}

// One column that is a pixel thicker does not end the taper.
bool TapersOn(Outline outline, int column) {
  if (NestsIn(outline[column + 1], outline[column])) return true;
  return Extent(outline[column + 1]) == Extent(outline[column]) + 1 && column + 2 < std::ssize(outline) &&
         NestsIn(outline[column + 2], outline[column + 1]);
}

}  // namespace

int FindCutColumn(ZoneState& zone, const CharCell& cell, int from, int to) {
  if (!InRange(Width(cell), 10, 400) || !InRange(Height(cell), 10, 400)) return 0;
  const std::optional<InkProfile> window = MeasureInkProfile(zone, cell, CutAxis::kColumn, from, to, kMaxProfileLength);
  if (!window) return 0;
  std::array<InkRows, kMaxProfileLength> columns;
  // Only the first `length` entries are filled; the outline is limited to them, so the rest are
  // never read.
  for (int i = 0; i < window->length; ++i) columns[i] = FindInkRows(zone.region, cell, window->origin + i);
  const Outline outline = std::span(columns).first(window->length);

  const std::optional<int> narrowing = FindNarrowing(outline, Height(cell));
  // Without a narrowing the loop is skipped. If columns 7 and 8 nest in the ones before them and 9
  // is clearly thicker, the cut falls on 8; a taper that runs to the window's end gives none.
  for (int column = narrowing.value_or(window->length); column + 1 < window->length; ++column) {
    if (!TapersOn(outline, column)) return window->origin + column;
  }
  return 0;
}

}  // namespace qavlexo
