// The measurements that decide whether a box is worth searching for a table, at their limits.
#include <gmock/gmock.h>

#include "base/work_arena.h"
#include "layout/tables/blank_gaps.h"
#include "layout/tables/candidate_tests.h"
#include "layout/tables/projection.h"
#include "support/picture.h"

namespace qavlexo::table_search {
namespace {

constexpr auto Box = MakeInclusiveBox;

TEST(TableCandidates, SizeAndInkHaveTheirLimits) {
  // A height of 80 is too low at a width of 200 but not at 201, and at 81 rows a width of 60 will
  // do. Fifty columns are too few even with 300 rows.
  const struct {
    int width, height;
    bool tooSmall;
  } sizes[] = {{200, 80, true}, {201, 80, false}, {60, 81, false}, {50, 300, true}, {51, 300, false}};
  for (const auto& [width, height, tooSmall] : sizes) {
    EXPECT_EQ(IsTooSmallForTable(Box(0, width - 1, 0, height - 1)), tooSmall) << width << " x " << height;
  }
  // The filled rows are also the percentage of ink in the 100 x 100 image: 45 is mostly ink, 44
  // isn't.
  for (const int rows : {44, 45}) {
    test::Picture cutOut = test::BlankPicture(100, 100, kBackground);
    test::FillBox(cutOut, MakeBoxRect(0, 100, 0, rows), kLineInk);
    EXPECT_EQ(IsMostlyInkImage(test::View(cutOut)), rows == 45) << rows;
  }
}

TEST(TableCandidates, BlankBandsCountTheRowsAndColumnsOfText) {
  test::Picture page = test::BlankPicture(100, 50);
  for (const int top : {5, 25}) {
    test::FillBox(page, MakeBoxRect(0, 40, top, top + 10), kInk);
    test::FillBox(page, MakeBoxRect(60, 100, top, top + 10), kInk);
  }
  const BlankBandCounts counts = MeasureBlankBands(test::View(page), Box(0, 99, 0, 49), 10);
  // Rows 0 to 4, 15 to 24 and 35 to 49 are blank, so the bands at the top and bottom edges count
  // as well as the one between the texts.
  EXPECT_EQ(counts.blankRows, 3);
  EXPECT_EQ(counts.textRows, 2);
  EXPECT_EQ(counts.textColumns, 2);
}

// Two gaps cut three columns; ink that stands closer to the left side than 5 columns is no column of its own.
TEST(TableCandidates, PiecesStartAtTheFirstGapUnlessInkStandsBeforeIt) {
  for (const int sliver : {2, 3, 4, 5}) {
    test::Picture page = test::BlankPicture(300, 60);
    for (const int top : {10, 40}) {
      for (const auto& [left, right] : {std::pair{0, sliver}, {sliver + 20, 150}, {170, 300}}) {
        test::FillBox(page, MakeBoxRect(left, right, top, top + 10), kInk);
      }
    }
    const BoxPieces pieces = SplitBoxByBlankBands(test::View(page), Box(0, 299, 0, 59), 10);
    // The gap after the sliver counts even when the sliver itself is dropped. With 5 columns of
    // ink there are three columns and, over two rows, six pieces; with 4 there are two columns and
    // four pieces.
    EXPECT_EQ(pieces.columnGaps, 2) << sliver;
    EXPECT_EQ(pieces.columns, sliver >= 5 ? 3 : 2) << sliver;
    EXPECT_EQ(pieces.count, 2 * pieces.columns) << sliver;
  }
}

}  // namespace
}  // namespace qavlexo::table_search
