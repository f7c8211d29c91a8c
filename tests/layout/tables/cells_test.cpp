/*
 * Follows a ruled table from its lines to its finished rules: line profiles, cells between the
 * lines, repair and alignment of the cells, and the rules built from their sides. Each step is fed
 * by hand, so a failure points at one routine. The repairs change cells in place, and the tests
 * compare the boxes left afterwards.
 */
#include "layout/tables/cells.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "base/work_arena.h"
#include "layout/tables/projection.h"
#include "layout/tables/ruled_cells.h"
#include "support/picture.h"

namespace qavlexo::table_search {
namespace {

using testing::ElementsAre;
using Boxes = std::vector<InclusiveBox>;

constexpr auto Box = MakeInclusiveBox;

std::vector<TableCell> CellsOf(const Boxes& boxes) {
  std::vector<TableCell> cells;
  for (const InclusiveBox& box : boxes) cells.push_back({box});
  return cells;
}

Boxes BoxesOf(std::span<const TableCell> cells) { return {cells.begin(), cells.end()}; }

// The memory is declared first so that it outlives the arena working on it.
struct TableCells : testing::Test {
  std::vector<std::byte> memory = std::vector<std::byte>(1 << 20);
  ScopedWorkArena arena{memory};
};

TEST_F(TableCells, TheProfileIsTakenAtTheTiltOfTheLines) {
  for (const int tilt : {-8, 0, 3}) {
    test::Picture cutOut = test::BlankPicture(1000, 100, kBackground);
    for (int x = 0; x < 1000; ++x) {
      // Over 1000 columns a tilt of -8 lifts the line by 14 rows and a tilt of 3 lowers it by 5,
      // so both lines stay inside the 100 rows.
      for (const int y : {30, 70}) At(test::View(cutOut), x, y + int(std::lround(x * tilt * 0.001745))) = kLineInk;
    }
    std::vector<uint16_t> profile(100);
    int found = 0;
    ASSERT_TRUE(
        GetExpectRotProject(test::View(cutOut), Box(0, 999, 0, 99), RuleOrientation::kHorizontal, profile, found));
    EXPECT_EQ(found, tilt);
    // The counts belong to the rows where the lines start at column 0. A level count would spread
    // the line of tilt -8 over some 15 rows.
    EXPECT_GT(std::min(profile[30], profile[70]), 950);
  }
}

TEST_F(TableCells, CloseLinesMergeAndAThickOneIsABand) {
  std::vector<uint16_t> profile(200, 89);
  // For a width of 100 a count of 90 makes a line and 89 doesn't. Rows 10 and 20 merge into their
  // middle, 15, while 50 and 61, one row further apart, stay two.
  for (const int row : {10, 20, 50, 61}) profile[row] = 90;
  // Forty full rows are too thick for one line and yield two band edges, at the first row 100 and
  // the last row 139.
  std::fill_n(profile.begin() + 100, 40, 100);
  std::vector<ProfileLine> slots(kMaxProfileLines);
  ProfileLines lines{slots};
  LineDetectbyProjection(profile, 100, lines);
  std::vector<std::pair<int, bool>> found;
  for (const ProfileLine& line : lines) found.emplace_back(line.position, line.bandEdge);
  EXPECT_EQ(found, (decltype(found){{15, false}, {50, false}, {61, false}, {100, true}, {139, true}}));
}

TEST_F(TableCells, TwoLinesMakeNoTableAndTheFrameClosesOpenSides) {
  test::Picture cutOut = test::BlankPicture(300, 123, kBackground);
  for (const int y : {0, 120}) test::FillBox(cutOut, MakeBoxRect(0, 300, y, y + 3), kLineInk);
  test::FillBox(cutOut, MakeBoxRect(100, 103, 0, 123), kLineInk);
  std::vector<TableCell> slots(kMaxSearchedCells);
  CellList cells{slots};
  ASSERT_EQ(tableDetectANDIdent_iterative(test::View(cutOut), cells), LayoutStatus::kOk);
  EXPECT_EQ(cells.count, 0);

  // The third line makes the table. Cells run between the middles of the 3 pixel lines, 1, 61 and
  // 121 down and 101 across; no line stands at the left or right, so the sides 1 and 298 come from
  // the frame.
  test::FillBox(cutOut, MakeBoxRect(0, 300, 60, 63), kLineInk);
  ASSERT_EQ(tableDetectANDIdent_iterative(test::View(cutOut), cells), LayoutStatus::kOk);
  EXPECT_THAT(BoxesOf(Items(cells)),
              ElementsAre(Box(1, 101, 1, 61), Box(101, 298, 1, 61), Box(1, 101, 61, 121), Box(101, 298, 61, 121)));
}

TEST_F(TableCells, OverlapsAreRepairedOrRefused) {
  const struct {
    Boxes before, after;
  } cases[] = {
      {{Box(0, 50, 0, 20), Box(40, 90, 0, 20)}, {Box(0, 50, 0, 20), Box(50, 90, 0, 20)}},
      {{Box(0, 90, 0, 20), Box(0, 30, 0, 20)}, {Box(30, 90, 0, 20), Box(0, 30, 0, 20)}},
      {{Box(0, 50, 0, 20), Box(0, 50, 0, 60)}, {Box(0, 50, 0, 20), Box(0, 50, 20, 60)}},
      {{Box(0, 50, 0, 60), Box(0, 50, 40, 60)}, {Box(0, 50, 0, 40), Box(0, 50, 40, 60)}},
      {{Box(0, 50, 0, 20), Box(0, 50, 0, 20)}, {Box(0, 50, 0, 20)}},
      {{Box(0, 90, 0, 20), Box(30, 60, 0, 20)}, {}},
      {{Box(0, 50, 0, 40), Box(30, 95, 20, 70)}, {}},
  };
  for (const auto& [before, after] : cases) {
    std::vector<TableCell> slots = CellsOf(before);
    // The list shares its storage with slots, so the repairs made by CheckTableGrid show in cells.
    CellList cells{slots, int(slots.size())};
    // A refusal empties the list. That happens when one cell lies in the middle of another's
    // width, and when two overlap only at a corner. Two equal cells pass, and the second is
    // dropped next.
    if (!CheckTableGrid(slots)) cells.count = 0;
    DropDuplicateCells(cells);
    EXPECT_EQ(BoxesOf(Items(cells)), after);
  }
}

TEST_F(TableCells, SidesThatNearlyMeetComeToOnePlace) {
  std::vector<TableCell> cells =
      CellsOf({Box(0, 48, 0, 30), Box(51, 99, 2, 30), Box(4, 50, 31, 60), Box(51, 99, 31, 60)});
  // Left sides 0 and 4 settle at 4, the sides 48, 50 and 51 at 51, tops 0 and 2 at 2, and 30 and
  // 31 at 30, so that neighbours share their sides exactly.
  SnapCellEdges(cells);
  SnapGridCoordinates(cells);
  EXPECT_THAT(BoxesOf(cells),
              ElementsAre(Box(4, 51, 2, 30), Box(51, 99, 2, 30), Box(4, 51, 30, 60), Box(51, 99, 30, 60)));
}

TEST_F(TableCells, SidesOfNeighboursBecomeOneRule) {
  const std::vector<TableCell> cells = CellsOf({Box(0, 100, 0, 50), Box(100, 200, 3, 50), Box(0, 200, 50, 90)});
  std::vector<TableRule> slots(1024);
  BoundedList<TableRule> rules{slots};
  ASSERT_EQ(BuildTableRules(cells, rules), LayoutStatus::kOk);
  std::vector<std::array<int, 5>> found;
  // The fifth number is the orientation, 0 for horizontal and 1 for vertical.
  for (const TableRule& rule : rules) found.push_back({rule.x0, rule.y0, rule.x1, rule.y1, int(rule.orientation)});
  // Tops 0 and 3 join into one rule at 0 across both cells, while the right side still starts at
  // 3. The side at 50, shared by the upper cells and the lower one, appears once, and the left
  // sides 0 to 50 and 50 to 90 become one rule.
  EXPECT_THAT(found,
              ElementsAre(std::array{0, 0, 200, 0, 0}, std::array{0, 50, 200, 50, 0}, std::array{0, 90, 200, 90, 0},
                          std::array{0, 0, 0, 90, 1}, std::array{100, 0, 100, 50, 1}, std::array{200, 3, 200, 90, 1}));
  EXPECT_TRUE(std::ranges::all_of(rules, &TableRule::live));
}

}  // namespace
}  // namespace qavlexo::table_search
