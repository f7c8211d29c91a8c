#include "layout/blocks/blocks.h"

#include <gmock/gmock.h>

#include "base/language.h"
#include "base/work_arena.h"
#include "layout/blocks/linking.h"
#include "layout/blocks/rule_cuts.h"
#include "layout/blocks/strip_pieces.h"
#include "layout/box_relations.h"
#include "support/picture.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class TextBlocks : public testing::Test {
  std::vector<std::byte> memory_ = std::vector<std::byte>(2 << 20);
  ScopedWorkArena arena_{memory_};
};

TEST_F(TextBlocks, StripPiecesEndOnTheirLastColumnExceptTheLast) {
  Picture map = BlankPicture(30, 4, 0);
  FillBox(map, MakeBoxRect(2, 8, 0, 4), 255);
  FillBox(map, MakeBoxRect(10, 13, 0, 4), 255);  // shorter than the strip is thick
  FillBox(map, MakeBoxRect(15, 19, 0, 3), 255);  // not across the whole strip
  FillBox(map, MakeBoxRect(21, 27, 0, 4), 255);
  std::array<BoxRect, 8> slots;
  StripPieces pieces{slots};
  FindStripPiecesH(View(map), 4, StripEnds::kWholeOnly, pieces);
  EXPECT_THAT(Items(pieces), ElementsAre(MakeBoxRect(2, 7, 0, 4), MakeBoxRect(21, 27, 0, 4)));

  // Blank space may end in the rows below the last whole strip, and text may lie there.
  Picture blank = BlankPicture(30, 6, 255);
  FillBox(blank, MakeBoxRect(12, 14, 5, 6), 0);
  pieces.count = 0;
  FindStripPiecesH(View(blank), 4, StripEnds::kWholeAndLast, pieces);
  EXPECT_THAT(Items(pieces),
              ElementsAre(MakeBoxRect(0, 30, 0, 4), MakeBoxRect(0, 11, 4, 6), MakeBoxRect(14, 30, 4, 6)));
}

// Close lines of ragged type leave many pieces in every thin strip. A list that fills is merged, and the strips below
// are searched in the room that frees, so that they come out as from a list with room for all, even where a strip
// fills the list to its last slot; a list that the merge cannot free, or that fills again and again, ends the search.
TEST_F(TextBlocks, AFullListOfStripPiecesIsMergedAndTheSearchGoesOn) {
  Picture map = BlankPicture(30, 12, 0);
  FillBox(map, MakeBoxRect(2, 9, 0, 6), 255);  // stops halfway down
  FillBox(map, MakeBoxRect(12, 19, 0, 12), 255);
  FillBox(map, MakeBoxRect(22, 28, 0, 12), 255);
  std::array<BoxRect, 64> roomySlots;
  StripPieces roomy{roomySlots};
  FindStripPiecesH(View(map), 1, StripEnds::kWholeOnly, roomy);
  MergeStripPiecesH(roomy, 1);
  ASSERT_EQ(roomy.count, 3);

  // Full at the sixth row; once merged, full to the last slot at the row above the foot.
  std::array<BoxRect, 16> slots;
  StripPieces pieces{slots};
  FindStripPiecesMergingH(View(map), 1, 1, pieces);
  MergeStripPiecesH(pieces, 1);
  EXPECT_THAT(Items(pieces), UnorderedElementsAre(roomy[0], roomy[1], roomy[2]));

  // Pieces that stack on none above leave the merge nothing to free.
  Picture chequer = BlankPicture(30, 20, 0);
  for (int y = 0; y < 20; ++y) FillBox(chequer, MakeBoxRect(2 + 10 * (y % 2), 8 + 10 * (y % 2), y, y + 1), 255);
  pieces.count = 0;
  FindStripPiecesMergingH(View(chequer), 1, 1, pieces);
  EXPECT_EQ(pieces.count, 16);
  EXPECT_EQ(pieces[15].bottom, 16);

  // Two pieces a row in a list of four: the second row fills it to the last slot, and every row below fills it again.
  const auto searchColumns = [](int height, StripPieces& few) {
    Picture columns = BlankPicture(30, height, 0);
    FillBox(columns, MakeBoxRect(2, 9, 0, height), 255);
    FillBox(columns, MakeBoxRect(12, 19, 0, height), 255);
    few.count = 0;
    FindStripPiecesMergingH(View(columns), 1, 1, few);
  };
  std::array<BoxRect, 4> fewSlots;
  StripPieces few{fewSlots};
  searchColumns(6, few);
  MergeStripPiecesH(few, 1);
  EXPECT_THAT(Items(few), ElementsAre(MakeBoxRect(2, 8, 0, 6), MakeBoxRect(12, 19, 0, 6)));
  searchColumns(40, few);
  EXPECT_TRUE(IsFull(few));
  EXPECT_LT(std::ranges::max(Items(few), {}, &BoxRect::bottom).bottom, 20);
}

// The rows of a box's text above its first and below its last whole strip are searched once each, as strips of their
// own, and nothing outside the map or the box is read.
TEST_F(TextBlocks, TheEndsOfABoxsTextAreSearchedAsThinnerStripsOfTheirOwn) {
  const struct {
    const char* name;
    int thickness;
    InclusiveBox box;
    BoxRect text;
    std::vector<BoxRect> pieces;
  } cases[] = {
      {"a head of one row, a foot of two",
       4,
       {2, 29, 3, 14},
       MakeBoxRect(2, 29, 3, 14),
       {MakeBoxRect(2, 29, 4, 8), MakeBoxRect(2, 29, 8, 12), MakeBoxRect(2, 29, 3, 4), MakeBoxRect(2, 29, 12, 14)}},
      {"blank space cleared from the top rows",
       4,
       {2, 29, 3, 14},
       MakeBoxRect(2, 29, 5, 14),
       {MakeBoxRect(2, 29, 8, 12), MakeBoxRect(2, 29, 5, 8), MakeBoxRect(2, 29, 12, 14)}},
      {"shorter than a strip", 4, {5, 20, 17, 19}, MakeBoxRect(5, 20, 17, 19), {MakeBoxRect(5, 20, 17, 19)}},
      {"past the map's right and bottom",
       4,
       {30, 45, 19, 25},
       MakeBoxRect(30, 40, 19, 22),
       {MakeBoxRect(30, 40, 19, 20), MakeBoxRect(30, 40, 20, 22)}},
      {"at the map's top left corner",
       4,
       {0, 9, 0, 5},
       MakeBoxRect(0, 9, 0, 5),
       {MakeBoxRect(0, 9, 0, 4), MakeBoxRect(0, 9, 4, 5)}},
      {"strips of one row",
       1,
       {2, 8, 1, 3},
       MakeBoxRect(2, 8, 1, 3),
       {MakeBoxRect(2, 8, 1, 2), MakeBoxRect(2, 8, 2, 3)}},
      {"no text", 4, {2, 29, 3, 14}, {}, {}},
      {"below the map", 4, {2, 29, 30, 40}, {}, {}},
  };
  for (const auto& [name, thickness, box, text, expected] : cases) {
    SCOPED_TRACE(name);
    Picture map = BlankPicture(40, 22, 0);
    if (!IsEmpty(text)) FillBox(map, text, 255);
    std::array<BoxRect, 16> slots;
    StripPieces pieces{slots};
    FindStripPiecesH(View(map), thickness, StripEnds::kWholeOnly, pieces);
    FindStripPiecesAtEnds(View(map), thickness, box, pieces);
    EXPECT_THAT(Items(pieces), testing::ElementsAreArray(expected));
  }
}

TEST_F(TextBlocks, StackedPiecesKeepTheirSharedColumnsAndOverhangsBecomeGroups) {
  std::array<BoxRect, 8> slots{MakeBoxRect(0, 100, 0, 10), MakeBoxRect(3, 104, 10, 20), MakeBoxRect(40, 60, 20, 30)};
  StripPieces pieces{slots, 3};
  MergeStripPiecesH(pieces, 10);
  EXPECT_THAT(Items(pieces), ElementsAre(MakeBoxRect(3, 100, 0, 20), MakeBoxRect(40, 60, 20, 30)));
  ASSERT_EQ(GroupStripPiecesH(pieces, 10), LayoutStatus::kOk);
  EXPECT_THAT(Items(pieces),
              ElementsAre(MakeBoxRect(40, 60, 0, 30), MakeBoxRect(3, 40, 0, 20), MakeBoxRect(60, 100, 0, 20)));
}

// Two bands of blank space at nearly the same height join across a gap, but not where their union would lie over the
// text beside one of them: the foot of a line under the higher band, or a word between the two. Between two bands no
// taller than the head of a line, as the gaps between words leave them down a page of close heavy typing, a short word
// holds little ink by count, but fills what the union takes in.
TEST_F(TextBlocks, BandsSideBySideJoinUnlessTheirUnionWouldCoverText) {
  const BoxRect higher = MakeBoxRect(0, 80, 10, 18);
  const BoxRect lower = MakeBoxRect(100, 180, 14, 22);
  const BoxRect leftHead = MakeBoxRect(0, 40, 10, 18);
  const BoxRect rightHead = MakeBoxRect(52, 92, 10, 18);
  const struct {
    const char* name;
    BoxRect first;
    BoxRect second;
    std::vector<BoxRect> ink;
    bool joined;
  } cases[] = {
      {"blank all round", higher, lower, {}, true},
      {"a descender in the gap", higher, lower, {MakeBoxRect(86, 90, 8, 22)}, true},
      {"the tops of a line under the higher band", higher, lower, {MakeBoxRect(4, 76, 18, 22)}, false},
      {"a word in the gap", higher, lower, {MakeBoxRect(82, 98, 10, 22)}, false},
      {"an accent between two heads of a line", leftHead, rightHead, {MakeBoxRect(44, 48, 6, 12)}, true},
      {"a short word between two heads of a line", leftHead, rightHead, {MakeBoxRect(41, 51, 10, 22)}, false},
  };
  for (const auto& [name, first, second, ink, joined] : cases) {
    SCOPED_TRACE(name);
    Picture map = BlankPicture(200, 40, 255);
    for (const BoxRect& box : ink) FillBox(map, box, 0);
    std::array<BoxRect, 2> slots{first, second};
    StripPieces bands{slots, 2};
    MergeRowAlignedBlocks(bands, 40, View(map), 100);
    if (joined) {
      EXPECT_THAT(Items(bands), ElementsAre(Union(first, second)));
    } else {
      EXPECT_THAT(Items(bands), ElementsAre(first, second));
    }
  }
}

TEST_F(TextBlocks, APieceJoinsTheGroupsItLiesOnUntilTheNumbersRunOut) {
  std::vector<BlockPiece> pieces{{MakeBoxRect(0, 10, 0, 5)}, {MakeBoxRect(30, 40, 0, 5)}, {MakeBoxRect(10, 30, 5, 9)}};
  for (int i = 0; i < kMaxLinkedBlocks; ++i) pieces.push_back({MakeBoxRect(4 * i, 4 * i + 2, 50, 55)});
  std::array<LinkedBlock, kMaxLinkedBlocks> slots;
  BoundedList<LinkedBlock> blocks{slots};
  LinkPiecesIntoBlocks(pieces, 5, blocks);
  EXPECT_EQ(BoxOf(blocks[0]), MakeBoxRect(0, 40, 0, 9));
  EXPECT_EQ(pieces[1].block, pieces[0].block);
  // The number of the group that the third piece joined is handed out once more, and then none is left.
  EXPECT_EQ(blocks.count, kMaxLinkedBlocks);
  EXPECT_EQ(pieces[pieces.size() - 2].block, 1);
  EXPECT_EQ(pieces.back().block, kNoPieceGroup);
}

// Each accent of a line starts a group until the letters below join it to the line, so lines of many accents use up
// the numbers long before the page has as many blocks.
TEST_F(TextBlocks, GroupsJoinedIntoALineGiveTheirNumbersToTheLinesBelow) {
  constexpr int kAccentsPerLine = 200;
  std::vector<BlockPiece> pieces;
  for (const int top : {0, 20, 40}) {
    for (int i = 0; i < kAccentsPerLine; ++i) pieces.push_back({MakeBoxRect(5 * i, 5 * i + 3, top, top + 2)});
    pieces.push_back({MakeBoxRect(0, 5 * kAccentsPerLine, top + 2, top + 10)});
  }
  std::array<LinkedBlock, kMaxLinkedBlocks> slots;
  BoundedList<LinkedBlock> blocks{slots};
  LinkPiecesIntoBlocks(pieces, 5, blocks);
  std::vector<BoxRect> boxes;
  for (const LinkedBlock& block : blocks) boxes.push_back(BoxOf(block));
  EXPECT_THAT(boxes, testing::UnorderedElementsAre(MakeBoxRect(0, 5 * kAccentsPerLine, 0, 10),
                                                   MakeBoxRect(0, 5 * kAccentsPerLine, 20, 30),
                                                   MakeBoxRect(0, 5 * kAccentsPerLine, 40, 50)));
  EXPECT_TRUE(std::ranges::none_of(pieces, [](const BlockPiece& piece) { return piece.block == kNoPieceGroup; }));
}

TEST_F(TextBlocks, ANestedBlockIsAbsorbedOnlyWhenItsNeighboursAreClose) {
  for (const auto& [gapLeft, gapRight, absorbed] : {std::tuple(20, 15, true), {21, 15, false}, {20, 16, false}}) {
    std::vector<BlockPiece> pieces{{MakeBoxRect(0, 100 - gapLeft, 0, 50), 0},
                                   {MakeBoxRect(120 + gapRight, 200, 0, 50), 0},
                                   {MakeBoxRect(100, 120, 10, 30), 1}};
    std::array<LinkedBlock, 2> slots{{{MakeBoxRect(0, 200, 0, 50), 0}, {MakeBoxRect(100, 120, 10, 30), 1}}};
    BoundedList<LinkedBlock> blocks{slots, 2};
    AbsorbNestedBlocks(pieces, 10, blocks);
    EXPECT_EQ(blocks.count, absorbed ? 1 : 2) << gapLeft << ", " << gapRight;
    EXPECT_EQ(pieces[2].block, absorbed ? 0 : 1);
  }
}

TEST_F(TextBlocks, BlocksJoinAcrossASpaceButNotAcrossAGutter) {
  for (const auto& [gap, rows, joined] : {std::tuple(15, 39, true), {16, 39, false}, {15, 40, false}}) {
    for (const TextDirection direction : {TextDirection::kHorizontal, TextDirection::kVertical}) {
      std::array<BlockPiece, 2> pieces{{{MakeBoxRect(0, 100, 0, 90), 0}, {MakeBoxRect(100 + gap, 200, 0, rows), 1}}};
      if (direction == TextDirection::kVertical) pieces = {Transposed(pieces[0]), Transposed(pieces[1])};
      std::array<LinkedBlock, 2> slots{{{BoxOf(pieces[0]), 0}, {BoxOf(pieces[1]), 1}}};
      BoundedList<LinkedBlock> blocks{slots, 2};
      ASSERT_EQ(JoinBlocksOfBrokenLines(pieces, {MakeInclusiveBox(0, 200, 0, 200), direction}, 10, blocks),
                LayoutStatus::kOk);
      EXPECT_EQ(blocks.count, joined ? 1 : 2) << gap << ", " << rows;
      EXPECT_EQ(Contains(blocks[0], pieces[1]), joined);
    }
  }
}

// Two blocks whose boxes cross over a line's height hold slices of the same lines; columns side by side, blocks whose
// corners overlap by a few rows, and a block that the nested-block rule has left inside another, stay apart.
TEST_F(TextBlocks, BlocksThatShareLinesAreJoined) {
  const struct {
    BoxRect second;
    bool joined;
  } cases[] = {
      {MakeBoxRect(150, 300, 90, 120), true},   // the end of the last lines, reaching below the first block
      {MakeBoxRect(150, 300, 95, 120), true},   // half a line's height in common
      {MakeBoxRect(150, 300, 96, 120), false},  // a sliver of the last line
      {MakeBoxRect(191, 300, 0, 100), false},   // not a letter's width in common
      {MakeBoxRect(220, 400, 0, 100), false},   // the next column
      {MakeBoxRect(50, 150, 40, 60), false},    // nested: the nested-block rule has kept it apart
  };
  for (const auto& [second, joined] : cases) {
    std::vector<BlockPiece> pieces{{MakeBoxRect(0, 200, 0, 100), 0}, {second, 1}};
    std::array<LinkedBlock, 2> slots{{{BoxOf(pieces[0]), 0}, {second, 1}}};
    BoundedList<LinkedBlock> blocks{slots, 2};
    JoinBlocksSharingLines(pieces, 10, blocks);
    EXPECT_EQ(blocks.count, joined ? 1 : 2) << second.left << ", " << second.top;
    EXPECT_EQ(pieces[1].block, joined ? 0 : 1);
    if (joined) {
      EXPECT_EQ(BoxOf(blocks[0]), Union(BoxOf(pieces[0]), second));
    }
  }
}

TEST_F(TextBlocks, ALargeBoxIsCutAtItsGutterAndASmallOneStaysWhole) {
  SelectLanguage(LanguageId::kGerman);
  Picture page = BlankPicture(640, 600);
  std::vector<RegionRecord> glyphs;
  const auto setText = [&](BoxRect column) {
    for (int y = column.top; y + 14 <= column.bottom; y += 22) {
      for (int x = column.left; x + 10 <= column.right; x += 12) {
        FillBox(page, MakeBoxRect(x, x + 10, y, y + 14), kInk);
        glyphs.push_back({MakeInclusiveBox(x, x + 9, y, y + 13)});
      }
    }
  };
  // The first and last rows close the gutter, which therefore lies inside the box.
  for (const BoxRect& column :
       {MakeBoxRect(20, 620, 20, 40), MakeBoxRect(20, 240, 80, 440), MakeBoxRect(400, 620, 80, 440),
        MakeBoxRect(20, 620, 480, 500), MakeBoxRect(20, 120, 560, 580)}) {
    setText(column);
  }
  const std::array boxes{MakeInclusiveBox(20, 617, 20, 493), MakeInclusiveBox(20, 113, 560, 573)};
  Picture workMap = page;
  PageBlocks found;
  ASSERT_EQ(SegmentTextBlocks({View(page), glyphs, 14}, boxes, View(workMap), found), LayoutStatus::kOk);
  EXPECT_EQ(BoxOf(found.blocks[0]), boxes[1]);

  SortRegionsByTop(found, 28);
  ASSERT_EQ(found.blocks.count, 5);
  EXPECT_LT(found.blocks[1].right, 250);
  EXPECT_GT(found.blocks[2].left, 380);
  EXPECT_EQ(BoxOf(found.blocks[4]), boxes[1]);
  for (const BlockPiece& piece : found.pieces) EXPECT_TRUE(Contains(found.blocks[piece.block], piece));
}

// Three lines of text over a rule across the box, a line under it, and a rule under all; the parts are shrunk to
// their characters. A rule that stops short of a side, or one with no text on one side of it, cuts nothing.
TEST_F(TextBlocks, ATextBoxIsCutAtEachRuleThatRunsAcrossIt) {
  constexpr auto Box = MakeInclusiveBox;
  const ComponentBox box{Box(10, 300, 10, 130)};
  std::vector<ComponentBox> characters;
  for (const int top : {10, 30, 50, 90}) {
    for (const int left : {10, 150, 280}) characters.push_back({Box(left, left + 20, top, top + 12)});
  }
  characters.push_back({Box(10, 30, 118, 130)});
  const struct {
    const char* name;
    std::vector<InclusiveBox> rules;
    std::vector<InclusiveBox> parts;
  } cases[] = {
      {"across",
       {Box(5, 305, 75, 77), Box(0, 310, 108, 108)},
       {Box(10, 300, 10, 62), Box(10, 300, 90, 102), Box(10, 30, 118, 130)}},
      {"within the slack of both sides", {Box(14, 296, 75, 77)}, {Box(10, 300, 10, 62), Box(10, 300, 90, 130)}},
      {"short of a side", {Box(5, 200, 75, 77)}, {Box(10, 300, 10, 130)}},
      {"below the middle of every character", {Box(5, 305, 126, 127)}, {Box(10, 300, 10, 130)}},
  };
  for (const auto& [name, rules, parts] : cases) {
    std::vector<InclusiveBox> slots(8);
    BoundedList<InclusiveBox> boxes{slots};
    AppendCutAtRules(box, characters, rules, 5, boxes);
    EXPECT_THAT(Items(boxes), testing::ElementsAreArray(parts)) << name;
  }
}

}  // namespace
}  // namespace qavlexo::test
