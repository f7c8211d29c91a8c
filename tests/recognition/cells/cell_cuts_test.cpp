/*
 * Tests where touching letters are cut apart and how rows that do not belong to a cell are
 * removed. Shapes are drawn so that the joints, gaps and bands lie at known pixels, and a CellZone
 * around the picture gives the searches their zone. The cut searches answer columns or rows, and
 * the trimming calls change the cell's box. MeasureBodyUnderMark answers a height, with 0 when it
 * cannot tell.
 */
#include "recognition/cells/cell_cuts.h"

#include <gmock/gmock.h>

#include "recognition/cell_fixture.h"
#include "recognition/cells/row_trimming.h"
#include "recognition/cells/touching_cuts.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Three stems at x = 4, 20 and 36, each 8 wide: joined at the foot, then at the head.
Picture ThreeStems() {
  return DrawPattern({"##..######", "##..##..##", "##..##..##", "##..##..##", "##..##..##", "######..##"}, 4);
}

// The window leaves out the outermost column on both sides. The zone works on its own copy of the
// picture.
std::vector<int> Cuts(const Picture& picture, CutSearch search) {
  CellZone made(picture);
  const CharCell cell = CellAroundInk(picture);
  const CutColumns cuts = FindTouchingCut(made.zone, cell, cell.left + 1, cell.right - 1, search);
  return {cuts.begin(), cuts.end()};
}

// The gaps run from 12 to 20, closed at the foot, and from 28 to 36, closed at the head. The two
// gap modes answer the midpoints 16 and 32; the others land one column earlier, at 15 and 31.
TEST(FindTouchingCut, EachStrategyFindsItsKindOfJoint) {
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kValley}), ElementsAre(15));
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kLowerGap}), ElementsAre(16));
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kLowerGap, 9}), IsEmpty());
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kUpperGap}), ElementsAre(32));
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kLeastInk}), ElementsAre(31));
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kAll}), ElementsAre(15, 31));
  EXPECT_THAT(Cuts(ThreeStems(), {CutMode::kEveryDip}), ElementsAre(15, 31)) << "the valley takes only the first";
}

// The rings touch by a bridge of 3 rows across columns 21 to 24, and the cut falls on its middle
// column. A column through a ring's hole also has little ink, 6 rows of 33, yet must not be cut.
// The solid block has no dip at all.
TEST(FindTouchingCut, CutsBetweenRingsButNotThroughThem) {
  const Picture rings =
      DrawPattern({".####...####.", "#....#.#....#", "#....#.#....#", "#....###....#", "#....#.#....#", "#....#.#....#",
                   "#....#.#....#", "#....#.#....#", "#....#.#....#", "#....#.#....#", ".####...####."},
                  3);
  EXPECT_THAT(Cuts(rings, {CutMode::kAll}), ElementsAre(22));
  EXPECT_THAT(Cuts(DrawPattern({"####", "####"}, 10), {CutMode::kAll}), IsEmpty());
}

TEST(CellCuts, SearchOnlyTheMiddleOfAWindowInsideTheCell) {
  Picture picture = PictureOfBoxes(120, 120, {MakeBoxRect(10, 110, 10, 110)});
  // This slot is blank over the full height and so the clearest gap, but it lies too near the
  // cell's edge to be chosen.
  FillBox(picture, MakeBoxRect(20, 23, 10, 110), kPaper);
  // The slot that should win still has 5 rows of ink at its foot. Its columns are 64 to 66, with
  // 65 in the middle.
  FillBox(picture, MakeBoxRect(64, 67, 10, 105), kPaper);
  FillBox(picture, MakeBoxRect(10, 105, 50, 53), kPaper);
  CellZone made(picture);
  const CharCell cell = CellAroundInk(picture);
  EXPECT_EQ(FindColumnCut(made.zone, cell, 11, 109), 65);
  EXPECT_EQ(FindCellCutByProfile(made.zone, cell, 11, 109, CutAxis::kColumn), 65);
  EXPECT_EQ(FindCellCutByProfile(made.zone, cell, 11, 109, CutAxis::kRow), 51);
  // Outside an alphabetic zone the answer is the slot's first column instead of its middle.
  made.zone.alphabeticZone = false;
  EXPECT_EQ(FindColumnCut(made.zone, cell, 11, 109), 64);
  // These windows start on the cell's left edge, end on its right edge, span just 4 columns, run
  // backwards, or hold no slot. The answer 0 means no cut.
  for (const auto& [from, to] : {std::pair{10, 109}, {11, 110}, {63, 67}, {70, 60}, {80, 100}}) {
    EXPECT_EQ(FindColumnCut(made.zone, cell, from, to), 0) << from << ".." << to;
    EXPECT_EQ(FindCellCutByProfile(made.zone, cell, from, to, CutAxis::kColumn), 0) << from << ".." << to;
  }
}

TEST(TrimCellRows, KeepsTheLetterAndDropsWhatHangsFromAnotherLine) {
  const LineMetrics metrics = {.capHeight = 32, .xHeight = 22, .fifth = 7, .gapFloor = 4, .wideSize = 40};
  const BoxRect letter = MakeBoxRect(10, 30, 30, 62);
  CellZone made(PictureOfBoxes(40, 100, {MakeBoxRect(10, 30, 8, 20), letter}));
  // Each call starts from a new cell around both pieces of ink, rows 8 to 62, because trimming
  // changes the box.
  const auto trimmed = [&](int bandTop, int bandBottom) {
    CharCell cell = CellAroundInk(made.picture);
    TrimCellRows(made.zone, metrics, cell, bandTop, bandBottom);
    return BoxOf(cell);
  };
  // The band starts 6 rows below the letter's top and ends 2 rows above its foot, yet the box gets
  // the whole letter back.
  EXPECT_EQ(trimmed(36, 60), letter) << "ink joined to the band stays";
  EXPECT_EQ(trimmed(0, 90), letter) << "a band too high to believe";
  EXPECT_EQ(Height(trimmed(70, 95)), 0) << "nothing in the band";

  CharCell cell = CellAroundInk(made.picture);
  // This call needs no band. It returns true when it has cut something, so a second call on the
  // trimmed cell returns false.
  EXPECT_TRUE(TrimCellTop(made.zone, cell));
  EXPECT_EQ(BoxOf(cell), letter);
  EXPECT_FALSE(TrimCellTop(made.zone, cell));
}

// The letter under a mark is measured only where the mark stands alone over it: a blank row that cuts the letter
// itself, or a speck over the mark, leaves a second band above the row, and the body is not known.
TEST(MeasureBodyUnderMark, MeasuresOnlyUnderAMarkThatStandsAlone) {
  const BoxRect mark = MakeBoxRect(14, 26, 20, 26);
  const BoxRect letter = MakeBoxRect(10, 30, 30, 62);
  // The body is the letter's height, 62 - 30 = 32. In the cut letter the blank row is row 40, and
  // the mark and the upper part make two bands above it.
  const struct {
    const char* what;
    std::vector<BoxRect> ink;
    int body;
  } cases[] = {
      {"a mark apart", {mark, letter}, 32},
      {"a mark that touches", {MakeBoxRect(14, 26, 20, 30), letter}, 0},
      {"a letter cut across", {mark, MakeBoxRect(10, 30, 30, 40), MakeBoxRect(10, 30, 41, 62)}, 0},
      {"a speck over the mark", {MakeBoxRect(18, 20, 8, 10), mark, letter}, 0},
  };
  for (const auto& [what, ink, body] : cases) {
    CellZone made(PictureOfBoxes(40, 100, ink));
    EXPECT_EQ(MeasureBodyUnderMark(made.zone, CellAroundInk(made.picture)), body) << what;
  }
}

}  // namespace
}  // namespace qavlexo::test
