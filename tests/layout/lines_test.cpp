#include <gmock/gmock.h>

#include "base/language.h"
#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/lines/growth.h"
#include "layout/lines/margins.h"
#include "layout/lines/reading_order.h"
#include "layout/lines/repair.h"
#include "support/picture.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using enum LayoutRegionKind;
constexpr auto Box = MakeInclusiveBox;

class TextLines : public testing::Test {
 protected:
  TextLines() { SelectLanguage(LanguageId::kEnglish); }

  void Ink(const InclusiveBox& box) {
    FillBox(page, AsBoxRect(box), kInk);
    components.push_back({box});
  }
  void Line(const InclusiveBox& box, int block = 0) {
    AppendLine(lines, MakeLayoutRegion(box, kHorizontalText, block));
  }
  InkText Text() { return {View(page), components, 13}; }
  std::vector<InclusiveBox> Boxes() const { return {lines.begin(), lines.end()}; }

  Picture page = BlankPicture(400, 400);
  std::vector<RegionRecord> components;
  std::vector<LayoutRegion> slots = std::vector<LayoutRegion>(kMaxLayoutRegions);
  LineList lines{slots};

 private:
  std::vector<std::byte> memory_ = std::vector<std::byte>(1 << 20);
  ScopedWorkArena arena_{memory_};
};

TEST_F(TextLines, BandsAreTrimmedToTheirInkAndThinOnesDropped) {
  Ink(Box(10, 99, 10, 15));
  Ink(Box(10, 99, 30, 34));
  Ink(Box(20, 59, 50, 59));
  SegmentZoneLines(View(page), Bounds(View(page)), 3, lines);
  EXPECT_THAT(Boxes(), ElementsAre(Box(10, 100, 10, 15), Box(20, 60, 50, 60)));
}

TEST_F(TextLines, ABlockSeesOnlyItsOwnPiecesAndOnlyBlocksWithLinesAreNumbered) {
  Ink(Box(10, 99, 10, 19));
  Ink(Box(150, 189, 14, 40));
  std::vector<LayoutBlock> blocks{{Box(0, 50, 200, 250), TextDirection::kHorizontal},
                                  {Box(0, 200, 0, 100), TextDirection::kHorizontal}};
  std::vector<BlockPiece> pieces{{MakeBoxRect(0, 50, 200, 250), 0}, {MakeBoxRect(0, 120, 0, 100), 1}};
  PageBlocks found{{blocks, 2}, {pieces, 2}};
  SegmentBlockLines(View(page), found, lines);
  EXPECT_THAT(Boxes(), ElementsAre(Box(10, 100, 10, 20)));
  EXPECT_EQ(blocks[0].zoneNumber, kNoZoneNumber);
  EXPECT_EQ(blocks[1].zoneNumber, 0);

  const std::array drops{MakeLayoutRegion(Box(0, 9, 200, 240), kHorizontalText, 0),
                         MakeLayoutRegion(Box(0, 9, 0, 40), kHorizontalText, 1)};
  AppendDropCaps(drops, blocks, lines);
  ASSERT_EQ(lines.count, 2) << "the initial of a block without lines is dropped";
  EXPECT_EQ(lines[1].blockIndex, 0);
}

TEST_F(TextLines, EveryCellKeepsARecordWhenTheListIsShort) {
  for (int top : {10, 30, 50}) Ink(Box(10, 60, top, top + 9));
  Ink(Box(110, 160, 10, 19));
  std::vector<TableCell> cells{{Box(0, 100, 0, 100)}, {Box(100, 200, 0, 100)}, {Box(200, 210, 0, 100)}};
  cells[2].marginLeft = cells[2].marginRight = 8;
  lines.slots = lines.slots.first(4);
  SegmentCellLines(View(page), cells, lines);
  EXPECT_THAT(Boxes(), ElementsAre(Box(4, 67, 7, 22), Box(4, 67, 27, 42), Box(104, 167, 7, 23), BoxOf(cells[2])));
  EXPECT_EQ(lines[3].kind, kEmptyCell);
  EXPECT_EQ(lines[3].cellIndex, 2);
}

TEST_F(TextLines, ALineGrowsOverItsAscendersButNotIntoTheNextLine) {
  for (int x = 10; x < 100; x += 10) Ink(Box(x, x + 7, 80, 94));
  for (int x = 10; x < 100; x += 10) Ink(Box(x, x + 7, 100, 119));
  Ink(Box(100, 107, 92, 119));
  Ink(Box(110, 117, 100, 127));
  Line(Box(10, 112, 100, 119));
  GrowLinesVertically(Text(), {18, 9}, Items(lines));
  GrowLinesHorizontally(Text(), {18, 9}, Items(lines));
  EXPECT_THAT(Boxes(), ElementsAre(Box(9, 118, 99, 128)));
}

// In heavy type set close, a descender of one line runs into a letter of the next, and the piece that they make lies
// half in the lower line. Neither line is stretched over the other by it; the pieces of each line still are.
TEST_F(TextLines, APieceThatTiesTwoLinesTogetherStretchesNeither) {
  for (int x = 10; x < 210; x += 20) Ink(Box(x, x + 14, 80, 94));
  for (int x = 10; x < 210; x += 10) Ink(Box(x, x + 7, 100, 119));
  Ink(Box(212, 219, 86, 119));
  Ink(Box(30, 37, 96, 119));  // an accent joined to its letter
  Line(Box(10, 224, 80, 94));
  Line(Box(10, 224, 100, 119));
  GrowLinesVertically(Text(), {18, 9}, Items(lines));
  EXPECT_THAT(Boxes(), ElementsAre(Box(10, 224, 79, 95), Box(10, 224, 95, 120)));
}

TEST_F(TextLines, CellLinesTakeInOnlyTheGlyphsThatLieMostlyInThem) {
  // Two bands that tile a cell, and a descender of the upper line that reaches 5 rows into the lower one.
  Ink(Box(10, 17, 20, 39));
  Ink(Box(30, 37, 18, 31));
  Ink(Box(50, 57, 36, 50));
  Ink(Box(70, 77, 40, 56));
  Line(Box(10, 80, 20, 35));
  Line(Box(10, 80, 35, 52));
  RefitLinesToComponents(Text(), Items(lines));
  EXPECT_THAT(Boxes(), ElementsAre(Box(10, 80, 17, 40), Box(10, 80, 34, 57)))
      << "the upper line reaches down to its descender only, the lower line does not climb over the upper one";
}

TEST_F(TextLines, LinesOfABlockMergeFromNineTenthsOverlap) {
  for (const auto& [shift, block, left] : {std::tuple(10, 0, 1), {11, 0, 2}, {0, 1, 2}}) {
    lines.count = 0;
    // Lines of 100 x 20 pixels, which share 90 and 89 of their columns.
    Line(Box(0, 99, 0, 19));
    Line(Box(shift, 99 + shift, 0, 19), block);
    MergeBlockLines(lines);
    EXPECT_EQ(lines.count, left) << shift;
  }
}

TEST_F(TextLines, ALargeInitialIsErasedFromItsBlock) {
  // Initials of 36 and 37 rows at the top left, beside letters of 12.
  Ink(Box(12, 20, 12, 47));
  Ink(Box(22, 50, 12, 48));
  Ink(Box(200, 240, 12, 60));
  for (int x = 60; x < 390; x += 10) Ink(Box(x, x + 7, 70, 81));
  SplitOffDropCaps(Text(), std::array{LayoutBlock{Box(10, 399, 10, 100), TextDirection::kHorizontal}}, lines);
  EXPECT_THAT(Boxes(), ElementsAre(Box(22, 50, 12, 48)));
  EXPECT_EQ(At(View(page), 50, 48), kPaper);
  EXPECT_EQ(At(View(page), 20, 47), kInk);
  EXPECT_EQ(At(View(page), 200, 12), kInk);
}

TEST_F(TextLines, ATallObjectIsSplitFromTheLinesBesideIt) {
  Ink(Box(100, 120, 10, 69));
  for (int top : {10, 50}) Ink(Box(10, 79, top, top + 14));
  Line(Box(10, 130, 10, 70));
  for (int top = 100; top < 200; top += 20) Line(Box(10, 130, top, top + 14));
  SplitTallLinesAtComponents(Text(), lines);
  ASSERT_EQ(lines.count, 8);
  EXPECT_EQ(BoxOf(lines[0]), Box(100, 120, 10, 69));
  EXPECT_EQ(BoxOf(lines[6]), Box(10, 80, 10, 24));
  EXPECT_EQ(BoxOf(lines[7]), Box(10, 80, 50, 65));
}

TEST_F(TextLines, ThePartBesideATallObjectIsCutWhenWiderThanTwoTextHeights) {
  // 27 columns to the left of the object, one more than twice the text height.
  Ink(Box(37, 57, 10, 69));
  Ink(Box(10, 30, 20, 34));
  Line(Box(10, 57, 10, 70));
  for (int top = 100; top < 200; top += 20) Line(Box(10, 130, top, top + 14));
  SplitTallLinesAtComponents(Text(), lines);
  ASSERT_EQ(lines.count, 7);
  EXPECT_EQ(BoxOf(lines[0]), Box(37, 57, 10, 69));
  EXPECT_TRUE(Contains(lines[6], Box(10, 30, 20, 34))) << testing::PrintToString(BoxOf(lines[6]));
}

// Two typed lines whose gap holds descenders are cut as one; they are parted at the row that no letter crosses. A
// heading as tall, whose letters all cross its middle, stays whole.
TEST_F(TextLines, TypedLinesRunTogetherArePartedButATallHeadingIsNot) {
  for (int x = 10; x < 370; x += 24) {
    Ink(Box(x, x + 15, 20, 34));
    Ink(Box(x, x + 15, 40, 54));
    Ink(Box(x, x + 15, 100, 140));
  }
  for (int x = 60; x < 370; x += 120) Ink(Box(x + 18, x + 21, 30, 38));
  Line(Box(10, 380, 20, 54));
  Line(Box(10, 380, 100, 140), 1);
  SplitTallLinesAtComponents(Text(), lines);
  EXPECT_THAT(Boxes(), ElementsAre(Box(10, 380, 20, 38), Box(10, 380, 100, 140), Box(10, 380, 40, 54)));
}

// Heavy type blots the letters of a few words of one line into those of the next, and the blot is as tall as the two
// lines that the cut by rows ran together: they are parted across it, and not left in pieces on either side of it. An
// initial as tall, at the start of the two lines, is split from the lines beside it, which stay whole.
TEST_F(TextLines, TypedLinesJoinedByABlotArePartedAcrossItButNotAcrossAnInitial) {
  for (const bool initial : {false, true}) {
    page = BlankPicture(400, 400);
    components.clear();
    lines.count = 0;
    const InclusiveBox tall = initial ? Box(10, 100, 20, 57) : Box(150, 240, 20, 57);
    Ink(tall);
    for (int x = initial ? 110 : 10; x < 380; x += 20) {
      if (x + 15 >= tall.left && x <= tall.right) continue;
      Ink(Box(x, x + 15, 20, 35));
      Ink(Box(x, x + 15, 42, 57));
    }
    Line(Box(10, 380, 20, 57));
    for (int top = 100; top < 280; top += 30) Line(Box(10, 380, top, top + 14));
    SplitTallLinesAtComponents(Text(), lines);
    if (initial) {
      ASSERT_EQ(lines.count, 9);
      EXPECT_EQ(BoxOf(lines[0]), tall);
      EXPECT_EQ(BoxOf(lines[7]), Box(110, 381, 20, 35));
      EXPECT_EQ(BoxOf(lines[8]), Box(110, 381, 42, 58));
    } else {
      ASSERT_EQ(lines.count, 8);
      EXPECT_EQ(BoxOf(lines[0]), Box(10, 380, 20, 35));
      EXPECT_EQ(BoxOf(lines[7]), Box(10, 380, 37, 57));
    }
  }
}

// A heading set large, its letters three times the page's text height: the marks over its short letters lie apart
// from them, and only the tall letters cross the rows between. A row of marks is no line of type; the heading stays
// whole.
TEST_F(TextLines, TheMarksOverALargeHeadingStayWithIt) {
  for (int i = 0; i < 17; ++i) {
    const int x = 10 + 22 * i;
    if (i % 4 == 0) {
      Ink(Box(x, x + 15, 100, 160));
    } else {
      Ink(Box(x, x + 15, 120, 160));
      Ink(Box(x + 4, x + 10, 104, 110));
    }
  }
  Line(Box(10, 377, 100, 160));
  SplitTallLinesAtComponents(Text(), lines);
  EXPECT_THAT(Boxes(), ElementsAre(Box(10, 377, 100, 160)));
}

TEST_F(TextLines, LeftoversAndSlicesBecomeLinesOfTheirBlock) {
  for (int top : {10, 40, 70}) Line(Box(10, 200, top, top + 20), 4);
  Line(Box(10, 200, 100, 107), 4);
  Line(Box(12, 150, 109, 116), 4);
  for (const auto& mark : {Box(10, 19, 150, 159), Box(30, 39, 150, 159), Box(90, 99, 150, 159), Box(300, 309, 0, 9)}) {
    Ink(mark);
  }
  ASSERT_EQ(GroupLeftoverComponents(Text(), std::array{LayoutBlock{Box(0, 210, 0, 200)}}, lines), LayoutStatus::kOk);
  ASSERT_EQ(MergeThinLinesInBlocks(8, lines), LayoutStatus::kOk);
  EXPECT_THAT(Boxes(), ElementsAre(testing::_, testing::_, testing::_, Box(10, 200, 100, 116), Box(10, 39, 150, 159),
                                   Box(90, 99, 150, 159)));
  EXPECT_EQ(lines[5].blockIndex, 4);
}

TEST_F(TextLines, LinesFoundLateMoveToTheirPlaceInTheBlock) {
  const std::array inOrder{Box(10, 50, 10, 75),  Box(60, 200, 10, 30), Box(60, 200, 50, 70),
                           Box(10, 40, 92, 110), Box(70, 99, 90, 110), Box(10, 200, 130, 150)};
  for (int index : {1, 2, 5, 0, 4, 3}) Line(inOrder[index]);
  MoveLinesIntoPlace(lines);
  EXPECT_THAT(Boxes(), testing::ElementsAreArray(inOrder));
}

TEST_F(TextLines, BlocksAndEdgeRegionsShareOneOrderInWhichColumnsRunLeftwards) {
  const std::vector<LayoutBlock> blocks{{Box(0, 50, 100, 300), TextDirection::kVertical, 0},
                                        {Box(0, 50, 350, 390), TextDirection::kHorizontal, 1},
                                        {Box(100, 150, 105, 300), TextDirection::kVertical, 2}};
  for (const LayoutBlock& block : blocks) Line(block, block.zoneNumber);
  std::vector<LayoutBlock> banner{{Box(0, 300, 0, 50), TextDirection::kHorizontal, 0}};
  std::vector bannerLines{MakeLayoutRegion(banner[0], kHorizontalText, 0)};
  ASSERT_EQ(AssignLinesToBlocks(blocks, {{banner, 1}, {bannerLines, 1}}, {}, {}, 26, lines, {}), LayoutStatus::kOk);
  EXPECT_THAT(Boxes(), ElementsAre(BoxOf(banner[0]), BoxOf(blocks[2]), BoxOf(blocks[0]), BoxOf(blocks[1])));
  for (int i = 0; i < lines.count; ++i)
    EXPECT_EQ(std::pair(+lines[i].blockIndex, +lines[i].lineGroup), std::pair(i, i));
}

// The edges may find a line that sticks out of its block, or a whole paragraph that zoning could not cut and so is one
// line, over several lines of ink.
TEST_F(TextLines, DarkTextFoundByInkAndByEdgesIsReadOnce) {
  const std::vector<LayoutBlock> blocks{{Box(0, 500, 100, 200), TextDirection::kHorizontal, 0}};
  const struct {
    InclusiveBox edgeLine;
    ZonePolarity polarity;
    int count;  // of the lines read
  } cases[] = {
      {Box(440, 520, 104, 128), ZonePolarity::kDarkOnLight, 3},
      {Box(440, 520, 104, 128), ZonePolarity::kLightOnDark, 4},
      {Box(0, 500, 100, 200), ZonePolarity::kDarkOnLight, 3},
      {Box(0, 500, 90, 180), ZonePolarity::kDarkOnLight, 3},
      {Box(0, 500, 170, 260), ZonePolarity::kDarkOnLight, 4},
  };
  for (const auto& [edgeLine, polarity, count] : cases) {
    SCOPED_TRACE(testing::Message() << edgeLine.top << ".." << edgeLine.bottom);
    lines.count = 0;
    for (const int top : {100, 135, 170}) Line(Box(0, 500, top, top + 30));
    std::vector<LayoutBlock> region{{edgeLine, TextDirection::kHorizontal, 0}};
    std::vector<LayoutRegion> edgeLines{{edgeLine, 24, polarity, kHorizontalText}};
    ASSERT_EQ(AssignLinesToBlocks(blocks, {{region, 1}, {edgeLines, 1}}, {}, {}, 26, lines, {}), LayoutStatus::kOk);
    EXPECT_EQ(lines.count, count);
  }
}

// A block of the rows of a table, and inside it a block of one column, whose lines the rows cross.
TEST_F(TextLines, ALineThatLiesInALineOfAnotherBlockIsReadWithIt) {
  const std::vector<LayoutBlock> blocks{{Box(0, 500, 100, 200), TextDirection::kHorizontal, 0},
                                        {Box(200, 260, 100, 160), TextDirection::kHorizontal, 1}};
  const struct {
    const char* name;
    InclusiveBox column;
    int block;
    std::vector<InclusiveBox> read;
  } cases[] = {
      {"inside", Box(210, 250, 102, 118), 1, {Box(0, 400, 100, 120), Box(0, 400, 140, 160)}},
      {"one row below", Box(210, 250, 102, 121), 1, {Box(0, 400, 100, 121), Box(0, 400, 140, 160)}},
      {"nine tenths inside", Box(210, 250, 103, 122), 1, {Box(0, 400, 100, 122), Box(0, 400, 140, 160)}},
      {"less than nine tenths, read in the row it stands in",
       Box(210, 250, 104, 123),
       1,
       {Box(0, 400, 100, 120), Box(210, 250, 104, 123), Box(0, 400, 140, 160)}},
      {"of the same block",
       Box(210, 250, 102, 118),
       0,
       {Box(210, 250, 102, 118), Box(0, 400, 100, 120), Box(0, 400, 140, 160)}},
  };
  for (const auto& [name, column, block, read] : cases) {
    lines.count = 0;
    Line(column, block);  // the smaller line comes first, but the row keeps its place
    Line(Box(0, 400, 100, 120));
    Line(Box(0, 400, 140, 160));
    ASSERT_EQ(AssignLinesToBlocks(blocks, {}, {}, {}, 26, lines, {}), LayoutStatus::kOk) << name;
    EXPECT_THAT(Boxes(), testing::ElementsAreArray(read)) << name;
  }
}

// A table without rules can be cut into blocks whose boxes cross, here one of codes and one of what they mean, the
// first meaning on two lines. They are read together by rows, each keeping the order of its own lines; the paragraph
// below is a block of its own.
TEST_F(TextLines, BlocksThatCrossAreReadTogetherByRows) {
  const std::vector<LayoutBlock> blocks{{Box(0, 100, 100, 200), TextDirection::kHorizontal, 0},
                                        {Box(90, 500, 95, 205), TextDirection::kHorizontal, 1},
                                        {Box(0, 500, 260, 300), TextDirection::kHorizontal, 2}};
  const std::vector codes{Box(0, 100, 100, 118), Box(0, 100, 140, 158), Box(0, 100, 180, 198)};
  const std::vector meanings{Box(120, 500, 101, 119), Box(120, 480, 121, 139), Box(120, 500, 141, 159),
                             Box(120, 500, 181, 199)};
  const std::vector paragraph{Box(0, 500, 260, 278), Box(0, 500, 282, 300)};
  for (const InclusiveBox& box : paragraph) Line(box, 2);
  for (const InclusiveBox& box : meanings) Line(box, 1);
  for (const InclusiveBox& box : codes) Line(box, 0);
  ASSERT_EQ(AssignLinesToBlocks(blocks, {}, {}, {}, 26, lines, {}), LayoutStatus::kOk);
  EXPECT_THAT(Boxes(), ElementsAre(codes[0], meanings[0], meanings[1], codes[1], meanings[2], codes[2], meanings[3],
                                   paragraph[0], paragraph[1]));
  for (int i = 0; i < lines.count; ++i) EXPECT_EQ(lines[i].blockIndex, i < 7 ? 0 : 1) << i;
}

// Two columns of fields, parted into sections by rules across both: each section is read line by line across before
// the next. Without rules across the gap, or where a section is as tall as a column of text, the columns are read one
// after the other, and rules across them still end them. So are two columns of prose between rules, whose lines fill
// them: a label over its value leaves blank space after the shorter one.
TEST_F(TextLines, TheBlocksOfARuledSectionAreReadTogetherByRows) {
  const auto lineAt = [](int left, int right, int top) { return Box(left, right, top, top + 16); };
  const struct {
    const char* name;
    int sectionHeight;
    int ruleRight;
    bool isProse;
    std::vector<int> read;  // sections of the left and right column, each of two lines: 0 and 1 left, 2 and 3 right
  } cases[] = {
      {"short sections between rules", 80, 400, false, {0, 2, 0, 2, 1, 3, 1, 3}},
      {"rules short of the right column", 80, 150, false, {0, 0, 1, 1, 2, 2, 3, 3}},
      {"sections as tall as columns", 240, 400, false, {0, 0, 2, 2, 1, 1, 3, 3}},
      {"prose between rules", 80, 400, true, {0, 0, 2, 2, 1, 1, 3, 3}},
  };
  for (const auto& [name, sectionHeight, ruleRight, isProse, read] : cases) {
    lines.count = 0;
    std::vector<LayoutBlock> blocks;
    std::vector<std::vector<InclusiveBox>> blockLines;
    std::vector<InclusiveBox> rules;
    for (int section = 0; section < 3; ++section) {
      rules.push_back(Box(0, int16_t(ruleRight), int16_t(90 + section * (sectionHeight + 20)),
                          int16_t(92 + section * (sectionHeight + 20))));
    }
    for (const auto& [left, right] : {std::pair(0, 150), std::pair(200, 400)}) {
      for (int section = 0; section < 2; ++section) {
        const int top = 100 + section * (sectionHeight + 20);
        const int labelRight = isProse ? right - 10 : (left + right) / 2;
        const std::vector own{lineAt(left, labelRight, top), lineAt(left, right, top + sectionHeight - 20)};
        const int block = int(blocks.size());
        blocks.push_back({Box(int16_t(left), int16_t(right), int16_t(top), int16_t(top + sectionHeight - 4)),
                          TextDirection::kHorizontal, int16_t(block)});
        for (const InclusiveBox& box : own) Line(box, block);
        blockLines.push_back(own);
      }
    }
    ASSERT_EQ(AssignLinesToBlocks(blocks, {}, {}, rules, 26, lines, {}), LayoutStatus::kOk) << name;
    std::vector<InclusiveBox> expected;
    std::vector<size_t> taken(blocks.size());
    for (const int block : read) expected.push_back(blockLines[block][taken[block]++]);
    EXPECT_THAT(Boxes(), testing::ElementsAreArray(expected)) << name;
  }
}

// Two columns with a table under the paragraph of the left one, a table across both below them, and a footnote.
TEST_F(TextLines, TablesAreReadWhereTheyStandAmongTheBlocks) {
  const std::vector<LayoutBlock> blocks{{Box(0, 180, 0, 200), TextDirection::kHorizontal, 0},
                                        {Box(220, 400, 0, 300), TextDirection::kHorizontal, 1},
                                        {Box(0, 400, 420, 440), TextDirection::kHorizontal, 2}};
  const std::vector tables{Box(0, 180, 230, 300), Box(0, 400, 330, 400)};
  Line(Box(0, 400, 420, 440), 2);
  Line(Box(220, 400, 0, 20), 1);
  Line(Box(0, 180, 0, 20), 0);
  Line(Box(0, 180, 180, 200), 0);
  std::vector<TablePlace> places(tables.size());
  ASSERT_EQ(AssignLinesToBlocks(blocks, {}, tables, {}, 26, lines, places), LayoutStatus::kOk);
  EXPECT_THAT(Boxes(),
              ElementsAre(Box(0, 180, 0, 20), Box(0, 180, 180, 200), Box(220, 400, 0, 20), Box(0, 400, 420, 440)));
  EXPECT_EQ(places[0].blocksBefore, 1);
  EXPECT_EQ(places[1].blocksBefore, 2);
  EXPECT_LT(places[0].place, places[1].place);
}

TEST_F(TextLines, MarginsRespectNeighboursRulesAndBounds) {
  Line(Box(2, 200, 100, 150));
  Line(Box(50, 100, 20, 60));     // above, behind a rule
  Line(Box(50, 100, 175, 195));   // below
  Line(Box(195, 300, 110, 140));  // covers the right side
  const std::array rules{RulingLine{Box(0, 200, 88, 90), false}, RulingLine{Box(100, 101, 152, 160), true}};
  ExtendLinesToNeighbours(Items(lines), MakeBoxRect(0, 400, 0, 400), rules);
  EXPECT_EQ(BoxOf(lines[0]), Box(0, 200, 98, 155));

  // Alone, a line of 50 rows grows by 5 on every side, though not beyond the last row and column.
  lines.count = 0;
  Line(Box(100, 394, 300, 349));
  ExtendLinesToNeighbours(Items(lines), MakeBoxRect(0, 400, 0, 352), {});
  EXPECT_EQ(BoxOf(lines[0]), Box(95, 399, 295, 351));
}

}  // namespace
}  // namespace qavlexo::test
