#include "layout/lines/end_marks.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qavlexo {
namespace {

// Darker than the middle of the way from ink to paper.
constexpr uint8_t kDarkestPaper = 128;

// A pixel of the halved copy. The mark that it lost still touches the box that comes back from it, or nearly; reaching
// further takes in specks and the ends of handwriting beside the line.
constexpr int kNearEnd = 2;

// The columns beyond one end of a line, walked outwards from it.
struct EndWalk {
  int first;  // the first column past the end
  int step;   // +1 to the right, -1 to the left
};

struct Band {
  int top, bottom;  // inclusive
};

// The ink rows of a page column within the band, or nothing for a column of paper.
std::optional<Band> InkRowsOfColumn(ConstImageView page, int x, Band band) {
  std::optional<Band> rows;
  for (int y = band.top; y <= band.bottom; ++y) {
    if (Row(page, y)[x] >= kDarkestPaper) continue;
    if (!rows) rows = Band{y, y};
    rows->bottom = y;
  }
  return rows;
}

struct Mark {
  int width;  // its ink columns
  int reach;  // columns from the line's end to its far side
  Band rows;
};

// The ink that starts within `kNearEnd` columns of the end and goes on no further than `widest`, or nothing.
std::optional<Mark> FindMarkBeyondEnd(ConstImageView page, EndWalk walk, Band band, int gap, int widest) {
  const auto isOnPage = [&](int x) { return x >= 0 && x < page.width; };
  int x = walk.first;
  for (int passed = 0; passed < kNearEnd && isOnPage(x) && !InkRowsOfColumn(page, x, band); ++passed) x += walk.step;
  if (!isOnPage(x)) return std::nullopt;
  std::optional<Band> rows = InkRowsOfColumn(page, x, band);
  if (!rows) return std::nullopt;
  Mark mark{0, 0, *rows};
  for (; isOnPage(x); x += walk.step) {
    const std::optional<Band> column = InkRowsOfColumn(page, x, band);
    if (!column) break;
    if (++mark.width > widest) return std::nullopt;
    mark.rows = {std::min(mark.rows.top, column->top), std::max(mark.rows.bottom, column->bottom)};
  }
  mark.reach = std::abs(x - walk.first);
  // The paper after it must be as wide as a letter's gap: a word of a neighbouring column would go on.
  for (int passed = 0; passed < gap && isOnPage(x); ++passed, x += walk.step) {
    if (InkRowsOfColumn(page, x, band)) return std::nullopt;
  }
  return mark;
}

// A stop or a comma is small and sits on the line: no taller than half its letters, and its foot below the middle of
// the line's band. A rule or a letter of the lines above and below reaches up or down too far.
bool IsMarkOnTheLine(const Mark& mark, Band band, int textHeight) {
  const int height = mark.rows.bottom - mark.rows.top + 1;
  return 2 * height <= textHeight && 2 * mark.rows.bottom > band.top + band.bottom;
}

// Columns that a mark reaches past the end, 0 when there is no mark.
int ReachOfEndMark(ConstImageView page, const LayoutRegion& line, EndWalk walk) {
  const Band band{std::max<int>(line.top, 0), std::min<int>(line.bottom, page.height - 1)};
  const int gap = std::max(2, line.textHeight / 4);
  const std::optional<Mark> mark = FindMarkBeyondEnd(page, walk, band, gap, line.textHeight / 3);
  return mark && IsMarkOnTheLine(*mark, band, line.textHeight) ? mark->reach : 0;
}

}  // namespace

void TakeInEndMarksOfPage(ConstImageView page, std::span<LayoutRegion> lines) {
  for (LayoutRegion& line : lines) {
    if (line.kind != LayoutRegionKind::kHorizontalText || line.textHeight < 4) continue;
    if (line.bottom < line.top || line.right >= page.width || line.left < 0) continue;
    line.right = int16_t(line.right + ReachOfEndMark(page, line, {line.right + 1, 1}));
    line.left = int16_t(line.left - ReachOfEndMark(page, line, {line.left - 1, -1}));
  }
}

}  // namespace qavlexo
