/*
 * Draws letters, figures and dashes as ink, then takes them through labelling, classification and
 * grouping in that order, as each step works on the regions left by the one before. The free boxes
 * given to Group decide which regions can fall into one area, so tests shape areas independently
 * of the ink. Results are judged by the blocks, by the map and, for dashes, by the changed region
 * records and image.
 */
#include "drawn_page.h"

namespace qavlexo::segmentation {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr int kText = PageBlockKind::kText, kUncertain = PageBlockKind::kUncertain;
constexpr int kCandidate = PageBlockKind::kTableCandidate;

// Groups with a map that is free in the given boxes only.
std::vector<KindAndBox> Group(DrawnPage& page, std::initializer_list<InclusiveBox> free) {
  // Matches the height of the letters from DrawLetters, so that they are judged as characters of
  // normal size.
  constexpr int kCharHeight = 10;
  EXPECT_EQ(LabelConnectedRegions(page.image, page.regions), LayoutStatus::kOk);
  ClassifyRegions(Items(page.regions), kCharHeight);
  FillImage(page.map, MapMark::kSeparator);
  for (const InclusiveBox& box : free) PaintBox(page.map, box, MapMark::kFree);
  EXPECT_EQ(GroupRegionsIntoBlocks({page.image, page.map, Items(page.regions), kCharHeight}, page.blocks),
            LayoutStatus::kOk);
  // Grouping may mark pixels as examined while it works, but none of these marks may remain for
  // later steps.
  EXPECT_FALSE(BoxHolds(page.map, WholeImage(page.map), kExamined));
  return KindsAndBoxes(page.blocks);
}

// The inset leaves a border of separator one pixel wide around the free area.
std::vector<KindAndBox> GroupAsOneArea(DrawnPage& page) { return Group(page, {Inset(WholeImage(page.map), 1)}); }

InclusiveBox DrawFigure(DrawnPage& page, int x, int y, int width, int height) {
  DrawBox(page, Sized(x, y, width, height));
  return Sized(x, y, width, height);
}

TEST(RegionGrouping, JudgesAnAreaByItsMembers) {
  struct Case {
    int perLine, lines, kind;
  };
  for (const Case text : {Case{30, 12, kText}, Case{6, 1, kText}, Case{2, 1, kUncertain}, Case{2, 6, kCandidate}}) {
    DrawnPage page(1000, 800);
    const InclusiveBox box = DrawLetters(page, 50, 50, text.perLine, text.lines);
    // The free area reaches three pixels beyond the ink, yet the block and its marks in the map
    // must shrink to the ink's box. The assertion stops the test here because the checks below
    // read the first block.
    ASSERT_THAT(Group(page, {Inset(box, -3)}), ElementsAre(KindAndBox{text.kind, box}));
    EXPECT_EQ(BlockMemberCount(page.blocks[0]), text.perLine * text.lines);
    EXPECT_EQ(BlockAreaSize(page.blocks[0]), Area(box));
    EXPECT_EQ(CountPixels(page.map, WholeImage(page.map), text.kind), Area(box));
  }
}

TEST(RegionGrouping, ReadsAColumnOfCharactersAsTextInJapaneseOnly) {
  for (const auto& [language, kind] :
       {std::pair{LanguageId::kJapanese, kText}, std::pair{LanguageId::kChineseSimplified, kUncertain}}) {
    DrawnPage page(1000, 800, language);
    // Seven characters with a step of 16 rows make a column 6 x 16 + 12 = 108 pixels tall.
    for (int index = 0; index < 7; ++index) DrawRing(page, Sized(50, 50 + 16 * index, 12, 12), 2);
    EXPECT_THAT(GroupAsOneArea(page), ElementsAre(KindAndBox{kind, Sized(50, 50, 12, 108)}));
  }
}

TEST(RegionGrouping, TurnsDashesIntoARuleOrAFrame) {
  for (const bool closed : {false, true}) {
    DrawnPage page(1000, 800);
    // The last dash starts at x 335 and ends at 344, which gives the width of 295. Together the
    // dashes hold 20 x 10 x 2 = 400 pixels of ink.
    for (int dash = 0; dash < 20; ++dash) DrawBox(page, Sized(50 + 15 * dash, 50, 10, 2));
    const InclusiveBox top = Sized(50, 50, 295, 2), frame = Sized(50, 50, 295, 200);
    // The sides of the closed shape are free but hold no ink, so it is the outline of the free
    // area, not the drawing, that turns the dashes into a frame.
    const auto blocks = closed ? Group(page, {top, Sized(50, 50, 2, 200), Sized(343, 50, 2, 200)}) : Group(page, {top});
    EXPECT_THAT(blocks, ElementsAre());
    EXPECT_EQ(KindsAndBoxes(page.regions)[0],
              (closed ? KindAndBox{RegionKind::kNonText, frame} : KindAndBox{RegionKind::kHorizontalRule, top}));
    EXPECT_EQ(page.regions[0].pixelCount, closed ? 400 : 420);
    // The dashes must lose their ink label in the image too, not just change in the region list.
    EXPECT_FALSE(BoxHolds(page.image, frame, kInk));
  }
}

TEST(RegionGrouping, CutsStripsOfTextOffAFigure) {
  // The text, 298 x 42 pixels, lies in turn above, below, left and right of the figure, with 12
  // empty rows or 14 empty columns between them.
  for (const auto& [x, y] : {std::pair{400, 246}, std::pair{400, 512}, std::pair{88, 300}, std::pair{614, 300}}) {
    DrawnPage page(1200, 1000);
    const InclusiveBox figure = DrawFigure(page, 400, 300, 200, 200);
    const InclusiveBox text = DrawLetters(page, x, y, 30, 3);
    EXPECT_THAT(GroupAsOneArea(page), UnorderedElementsAre(KindAndBox{kCandidate, figure}, KindAndBox{kText, text}));
  }
}

TEST(RegionGrouping, SplitsATallBandFromItsLines) {
  DrawnPage page(1000, 800);
  const InclusiveBox text = DrawLetters(page, 50, 50, 20, 2), figure = DrawFigure(page, 100, 90, 60, 70);
  // The candidate gets the rows of the figure, 90-159, but the full width of the area, 50-247, not
  // just the figure's columns.
  EXPECT_THAT(GroupAsOneArea(page),
              ElementsAre(KindAndBox{kCandidate, Slice(text, Axis::kRows, RowsOf(figure))}, KindAndBox{kText, text}));
}

TEST(RegionGrouping, CutsARaggedAreaAtAStepOfItsOutline) {
  DrawnPage page(1000, 800);
  // Only six empty rows part top from corner, the same as between two lines of one paragraph, so
  // the cut has to come from the outline, which widens at row 146.
  const InclusiveBox top = DrawLetters(page, 50, 50, 20, 6), corner = DrawLetters(page, 50, 146, 20, 6);
  const InclusiveBox arm = DrawLetters(page, 252, 146, 20, 6);
  const InclusiveBox apart = DrawLetters(page, 300, 50, 10, 2);
  EXPECT_THAT(
      Group(page, {Sized(50, 50, 200, 186), Sized(250, 146, 200, 90), apart}),
      ElementsAre(KindAndBox{kText, top}, KindAndBox{kText, apart}, KindAndBox{kText, corner}, KindAndBox{kText, arm}));
}

TEST(RegionGrouping, CutsARaggedAreaAtAGapBesideItsFigure) {
  DrawnPage page(1200, 1000);
  const InclusiveBox text = DrawLetters(page, 100, 100, 30, 8), figure = DrawFigure(page, 404, 100, 200, 122);
  const InclusiveBox ledge = Sized(604, 112, 10, 110);
  DrawBox(page, Sized(606, 100, 8, 10));  // under the separator, so that the area does not fill its box
  // The outline steps at x 604, right of the figure, but the cut belongs in the six empty columns
  // 398-403 between text and figure. The ledge stays with the figure, and the candidate's box also
  // spans the ink under the separator.
  EXPECT_THAT(Group(page, {Union(text, figure), ledge}),
              ElementsAre(KindAndBox{kText, text}, KindAndBox{kCandidate, Union(figure, ledge)}));
}

TEST(RegionGrouping, FollowsTextAroundAFigureOnEitherSide) {
  for (const bool textOnLeft : {true, false}) {
    DrawnPage page(1200, 1000);
    // The figure is wider at the top and the letters are staggered, so that no straight gutter parts them.
    const InclusiveBox figure = Union(DrawFigure(page, textOnLeft ? 310 : 100, 100, 300, 100),
                                      DrawFigure(page, textOnLeft ? 410 : 100, 200, 200, 102));
    // With text on the left, the upper gutter is at x 298-309 and the lower one at 398-409, so the
    // boundary has to bend with the figure.
    InclusiveBox text = DrawLetters(page, textOnLeft ? 100 : 412, 100, 20, 7);
    GrowToCover(text, DrawLetters(page, textOnLeft ? 100 : 312, 212, 30, 3));
    GrowToCover(text, DrawLetters(page, textOnLeft ? 105 : 317, 260, 29, 3));
    const auto blocks = GroupAsOneArea(page);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks[0].kind, kCandidate);
    // The candidate may exceed the figure by at most two pixels on each side.
    EXPECT_TRUE(Contains(blocks[0].box, figure) && Contains(Inset(figure, -2), blocks[0].box));
    for (const RegionRecord& region : page.regions) {
      // The box around all the text also covers part of the figure, so regions of other kinds are
      // skipped.
      if (region.kind != RegionKind::kText || !Contains(text, region)) continue;
      ASSERT_EQ(At(page.map, region.left, region.top), kText) << region.left << ", " << region.top;
    }
  }
}

TEST(RegionGrouping, FreesLinesAboveAndBelowANarrowFigure) {
  DrawnPage page(1200, 1000);
  // The bar leaves no empty row at which a strip could be cut off.
  const InclusiveBox above = DrawLetters(page, 114, 100, 45, 1), below = DrawLetters(page, 114, 300, 45, 1);
  // The bar fills rows 100-309, including those of both lines of letters. The candidate keeps its
  // columns but is cut to rows 140-269 of the second figure, which releases the lines.
  DrawFigure(page, 100, 100, 12, 210);
  DrawFigure(page, 130, 140, 11, 130);
  const auto blocks = GroupAsOneArea(page);
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0], (KindAndBox{kCandidate, Sized(100, 140, 41, 130)}));
  // The lines need only be out of the candidate; what kind they get instead is left open.
  EXPECT_NE(At(page.map, above.left, above.top), kCandidate);
  EXPECT_NE(At(page.map, below.left, below.top), kCandidate);
}

}  // namespace
}  // namespace qavlexo::segmentation
