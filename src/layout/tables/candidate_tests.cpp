/*
 * Measures the ink, the regions and the cells of a table candidate against limits set by the text
 * height, the size of the cut-out or fixed pixel counts. True from VerifyTableCells speaks for a
 * table, while true from the other public tests speaks against one. No state is kept between
 * calls.
 */
#include "layout/tables/candidate_tests.h"

#include "layout/box_relations.h"
#include "layout/profiles.h"
#include "layout/regions/regions.h"
#include "layout/tables/projection.h"
#include "layout/work_list.h"

namespace qavlexo::table_search {
namespace {

constexpr int kMostPiecesOfCell = 10;

struct InkRuns {
  int longest = 0;
  int mean = 0;
  int count = 0;
};

// A run that reaches the end of the row is not counted.
InkRuns MeasureRowInkRuns(std::span<const uint8_t> row) {
  InkRuns runs;
  for (auto start = std::ranges::find(row, kLineInk); start != row.end();) {
    const auto end = std::find(start, row.end(), kBackground);
    if (end == row.end()) break;
    const int length = int(end - start);
    // The mean is rounded down after each run, so runs of 3, 4 and 5 give a mean of 3 at every
    // step.
    runs = {std::max(runs.longest, length), (runs.count * runs.mean + length) / (runs.count + 1), runs.count + 1};
    start = std::find(end, row.end(), kLineInk);
  }
  return runs;
}

// The strokes of a drawing cut the background of a cell into many pieces. Without the memory to look, it is taken to be
// whole.
bool IsFragmented(ConstImageView cutOut, const TableCell& cell) {
  const BoxRect interior = AsBoxRect(InsideOfBorders(cell));
  // An interior without line ink has nothing that could cut its background, so the copy and the
  // labelling are spared.
  if (cell.darkFill || IsEmpty(interior) || CountPaperInRect(cutOut, InsideOfBorders(cell)) == 0) return false;
  const ArenaMark mark;
  const ImageView copy = AllocWorkImage(Width(interior), Height(interior));
  BoundedList<RegionRecord> pieces;
  // The list has room beyond the limit, because a list of just ten could not show an eleventh
  // piece.
  if (!copy.pixels || !TakeWorkList(pieces, kMostPiecesOfCell + 2)) return false;
  CopyImage(copy, Crop(cutOut, interior));
  return !Failed(LabelConnectedRegions(copy, pieces)) && pieces.count > kMostPiecesOfCell;
}

// A dark band is the head or the foot of a table, and not the greater part of it.
bool IsMisplacedBand(const TableCell& cell, int tableHeight) {
  // In a table 200 high, a dark cell from 30 to 60 is in the middle, as 300 and 1400 both exceed
  // 200; one from 15 to 45 still passes as a head.
  const bool isInMiddle = 10 * cell.top > tableHeight && 10 * (tableHeight - cell.bottom) > tableHeight;
  return cell.darkFill && (isInMiddle || 5 * Height(cell) > 3 * tableHeight);
}

bool IsTooSmallForText(const TableCell& cell, int textHeight) {
  // The half is rounded down: at a text height of 15 an interior 7 wide passes and one 6 wide does
  // not.
  return std::min(SpanX(InsideOfBorders(cell)), SpanY(InsideOfBorders(cell))) < textHeight / 2;
}

}  // namespace

bool HasSolidRegionInBox(std::span<const RegionRecord> regions, const InclusiveBox& box, int textHeight) {
  return std::ranges::any_of(regions, [&](const RegionRecord& region) {
    const int side = std::min(Width(region), Height(region));
    // At a text height of 10, a region 30 by 30 needs 600 pixels to be solid, while one 50 by 50
    // needs only 1250 of its 2500.
    return Contains(box, region) && ((side >= 3 * textHeight && 3 * region.pixelCount >= 2 * Area(region)) ||
                                     (side >= 5 * textHeight && 2 * region.pixelCount >= Area(region)));
  });
}

bool IsTooSmallForTable(const InclusiveBox& box) {
  return Width(box) <= 50 || (Width(box) <= 200 && Height(box) <= 80);
}

bool IsMostlyInkImage(ConstImageView cutOut) {
  // The count below is of paper pixels and gives the line ink only while both share one value.
  static_assert(kLineInk == kPaper);
  const int64_t ink = CountPaperInRect(cutOut, AsInclusiveBox(Bounds(cutOut)));
  return 100 * ink >= int64_t{45} * Area(Bounds(cutOut));
}

bool IsNotGridPattern(ConstImageView cutOut) {
  int fullRows = 0;
  int crossedRows = 0;
  for (int y = 0; y < cutOut.height; ++y) {
    const InkRuns runs = MeasureRowInkRuns(Row(cutOut, y));
    // In a cut-out 300 wide, a row is full with a mean run above 150 or a run above 200, and
    // crossed with a mean below 30. Rows in between count as neither, and a blank row, with a mean
    // of 0, counts as crossed.
    if (2 * runs.mean > cutOut.width || 3 * runs.longest > 2 * cutOut.width) {
      ++fullRows;
    } else if (10 * runs.mean < cutOut.width) {
      ++crossedRows;
    }
  }
  return 5 * fullRows > 2 * cutOut.height || 2 * crossedRows < cutOut.height;
}

bool VerifyTableCells(ConstImageView cutOut, std::span<const TableCell> cells, int textHeight) {
  using std::ranges::any_of;
  const bool isBoxWithTitleBar = cells.size() == 2 && cells[0].darkFill;
  const auto smallCells =
      std::ranges::count_if(cells, [&](const TableCell& cell) { return IsTooSmallForText(cell, textHeight); });
  // Half of the cells may be too small, so 2 of 4 pass and 3 of 4 fail. The test for fragments
  // copies and labels pixels; standing last, it is reached only when the cheaper tests have
  // passed.
  return !isBoxWithTitleBar && 2 * smallCells <= std::ssize(cells) &&
         !any_of(cells, [&](const TableCell& cell) { return IsMisplacedBand(cell, cutOut.height); }) &&
         !any_of(cells, [&](const TableCell& cell) { return IsFragmented(cutOut, cell); });
}

}  // namespace qavlexo::table_search
