#include "preprocess/components/xy_cut.h"

#include <array>
#include <string_view>

#include "fixtures.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using Boxes = std::vector<ComponentBox>;

constexpr ComponentStats kBodyText{.textHeight = 20, .nearGap = 4, .farGap = 12, .lineGap = 10};

// Squares two pixels apart, in lines eight pixels apart.
void AddParagraph(Boxes& boxes, int left, int top, int columns, int lines, int side = 20) {
  for (int line = 0; line < lines; ++line) {
    for (int column = 0; column < columns; ++column) {
      const int x = left + column * (side + 2);
      const int y = top + line * (side + 8);
      boxes.push_back({MakeInclusiveBox(x, x + side - 1, y, y + side - 1)});
    }
  }
}

std::vector<InclusiveBox> Cut(const Boxes& boxes, const ComponentStats& stats = kBodyText) {
  const Arena arena(1 << 20);
  Boxes slots(kMaxXYCutBlocks);
  ComponentBoxList blocks{slots};
  SplitBoxesByXYCut(7'000, 7'000, boxes, stats, blocks);
  return BoxesOf(blocks);
}

size_t BlocksOfTwoParagraphs(int gap, bool sideBySide, int lines = 12) {
  Boxes boxes;
  AddParagraph(boxes, 0, 0, 20, lines);
  AddParagraph(boxes, sideBySide ? 438 + gap : 0, sideBySide ? 0 : 28 * lines - 8 + gap, 20, lines);
  return Cut(boxes).size();
}

TEST(BoxCut, PartsAHeadingFromTwoColumns) {
  Boxes boxes;
  AddParagraph(boxes, 10, 10, 42, 2);
  AddParagraph(boxes, 10, 120, 20, 12);
  AddParagraph(boxes, 500, 120, 20, 12);
  EXPECT_THAT(Cut(boxes), ElementsAre(InclusiveBox{10, 931, 10, 57}, InclusiveBox{10, 447, 120, 447},
                                      InclusiveBox{500, 937, 120, 447}));
}

TEST(BoxCut, AGapMustExceedTheThresholdOfItsDirectionAndLanguage) {
  EXPECT_EQ(BlocksOfTwoParagraphs(10, false), 1u);
  EXPECT_EQ(BlocksOfTwoParagraphs(11, false), 2u);
  EXPECT_EQ(BlocksOfTwoParagraphs(4, true), 1u);
  EXPECT_EQ(BlocksOfTwoParagraphs(5, true), 2u);
  EXPECT_EQ(BlocksOfTwoParagraphs(18, true, 6), 1u);
  EXPECT_EQ(BlocksOfTwoParagraphs(19, true, 6), 2u);
  const UsingLanguage japanese(LanguageId::kJapanese);
  EXPECT_EQ(BlocksOfTwoParagraphs(20, true), 1u);
  EXPECT_EQ(BlocksOfTwoParagraphs(21, true), 2u);
}

// A line with a wide space between its words over a line that ends short of it: the words after the space are the
// end of the first line, not a column beside the two. A column of two lines, or a note set further off, is parted.
TEST(BoxCut, KeepsTheEndOfALineWithItsRest) {
  struct Case {
    int gap;
    int linesAfterGap;
    size_t blocks;
  };
  for (const Case& lines : {Case{44, 1, 1u}, Case{44, 2, 2u}, Case{60, 1, 2u}}) {
    Boxes boxes;
    AddParagraph(boxes, 0, 0, 20, 1);
    AddParagraph(boxes, 0, 28, 4, 1);
    AddParagraph(boxes, 438 + lines.gap, 0, 10, lines.linesAfterGap);
    EXPECT_EQ(Cut(boxes).size(), lines.blocks) << lines.gap << " " << lines.linesAfterGap;
  }
}

// Lines of squares beside as many more, `lineGap` pixels apart (0: touching). A few touching lines are parted only at
// a gap wider than three spaces between words; a few lines set apart, and a column of more lines, have the gutter of
// a column at a narrower gap.
TEST(BoxCut, PartsFewTouchingLinesOnlyAtAGapWiderThanAChanceChannel) {
  struct Case {
    int gap;
    int lineGap;
    int lines;
    size_t blocks;
  };
  for (const Case& block : {Case{24, 0, 3, 1u}, Case{36, 0, 3, 1u}, Case{37, 0, 3, 2u}, Case{36, 0, 6, 1u},
                            Case{24, 8, 6, 2u}, Case{24, 8, 12, 2u}}) {
    Boxes boxes;
    for (int line = 0; line < block.lines; ++line) {
      AddParagraph(boxes, 0, line * (20 + block.lineGap), 20, 1);
      AddParagraph(boxes, 438 + block.gap, line * (20 + block.lineGap), 20, 1);
    }
    EXPECT_EQ(Cut(boxes).size(), block.blocks) << block.gap << " " << block.lineGap << " " << block.lines;
  }
}

// Where the gaps between words measure wider than the type is high, a space is taken as half as wide again as the type
// is high, so that a gutter between short blocks stays one.
TEST(BoxCut, WideSpacesBetweenWordsHideNoGutter) {
  constexpr ComponentStats kWideSpaces{.textHeight = 8, .nearGap = 2, .farGap = 22, .lineGap = 10};
  for (const auto& [gap, blocks] : {std::pair{36, 1u}, {40, 2u}}) {
    Boxes boxes;
    for (int line = 0; line < 3; ++line) {
      AddParagraph(boxes, 0, line * 8, 20, 1, 8);
      AddParagraph(boxes, 198 + gap, line * 8, 20, 1, 8);
    }
    EXPECT_EQ(Cut(boxes, kWideSpaces).size(), blocks) << gap;
  }
}

// Figures typed flush right in cells 12 pixels wide, a row every 40 pixels: a figure fills its cell but for two
// pixels each side, a stop or a comma is 4 pixels wide and 8 high in the middle of its cell, on the line's foot;
// the rows lie no further apart than the page's lines.
void AddTypedFigures(Boxes& boxes, int left, std::span<const std::string_view> rows) {
  const size_t cells = std::ranges::max(rows, {}, &std::string_view::size).size();
  for (size_t row = 0; row < rows.size(); ++row) {
    const int y = int(row) * 40;
    for (size_t at = 0; at < rows[row].size(); ++at) {
      const int x = left + 12 * int(cells - rows[row].size() + at);
      const bool isStop = rows[row][at] == ',' || rows[row][at] == '.';
      boxes.push_back(
          {isStop ? MakeInclusiveBox(x + 4, x + 7, y + 12, y + 19) : MakeInclusiveBox(x + 2, x + 9, y, y + 19)});
    }
  }
}

// The commas of the longer figures stand one above the other, and the blank beside them runs down the column; the
// column stays whole. A gutter between two such columns still parts them.
TEST(BoxCut, KeepsTypedFiguresWholeAtTheirCommas) {
  constexpr std::array<std::string_view, 16> kFigures = {"4,086.3", "42.93", "5,518.4", "43.56", "1,606.7", "53.65",
                                                         "8,060.1", "38.41", "2,417.0", "77.02", "6,305.9", "19.84",
                                                         "3,772.6", "60.15", "9,148.2", "25.37"};
  constexpr ComponentStats kTyped{.textHeight = 20, .nearGap = 4, .farGap = 12, .lineGap = 20};
  Boxes column;
  AddTypedFigures(column, 0, kFigures);
  EXPECT_THAT(Cut(column, kTyped), ElementsAre(InclusiveBox{2, 81, 0, 619}));
  Boxes two = column;
  AddTypedFigures(two, 120, kFigures);
  EXPECT_THAT(Cut(two, kTyped), ElementsAre(InclusiveBox{2, 81, 0, 619}, InclusiveBox{122, 201, 0, 619}));
}

TEST(BoxCut, FewerThanTenBoxesGiveTheirUnion) {
  Boxes boxes;
  EXPECT_EQ(Cut(boxes).size(), 0u);
  AddParagraph(boxes, 0, 0, 2, 2);
  AddParagraph(boxes, 900, 900, 5, 1);
  EXPECT_THAT(Cut(boxes), ElementsAre(InclusiveBox{0, 1'007, 0, 919}));
  AddParagraph(boxes, 44, 0, 1, 1);
  EXPECT_EQ(Cut(boxes).size(), 2u);
}

TEST(BoxCut, PartsLargeTypeFromSmallAtANarrowGap) {
  for (const auto& [titleSide, blocks] : {std::pair{48, 2u}, {47, 1u}}) {
    Boxes boxes;
    AddParagraph(boxes, 0, 0, 9, 1, titleSide);
    AddParagraph(boxes, 0, titleSide + 8, 20, 5);
    EXPECT_EQ(Cut(boxes).size(), blocks);
  }
}

TEST(BoxCut, LosesNoBoxWhenTheQueueIsFull) {
  Boxes boxes;
  for (int i = 0; i < 900; ++i) AddParagraph(boxes, i % 30 * 200, i / 30 * 200, 2, 2);
  const auto blocks = Cut(boxes);
  EXPECT_EQ(blocks.size(), kMaxXYCutBlocks / 2u);
  for (const ComponentBox& box : boxes) {
    ASSERT_EQ(std::ranges::count_if(blocks, [&](const InclusiveBox& block) { return Contains(block, box); }), 1);
  }
}

TEST(ImageCut, OnlyTheBoundedVariantKeepsSmallBlocks) {
  const Arena arena;
  Picture picture = BlankPicture(600, 500);
  for (const BoxRect& box : {BoxRect{20, 300, 20, 300}, {310, 580, 20, 300}, {20, 60, 400, 420}, {80, 90, 400, 420}}) {
    FillBox(picture, box, kInk);
  }
  Boxes slots(kMaxXYCutBlocks);
  ComponentBoxList blocks{slots};
  SplitImageByXYCut(View(picture), 18, blocks);
  EXPECT_THAT(BoxesOf(blocks), ElementsAre(InclusiveBox{20, 299, 20, 299}, InclusiveBox{310, 579, 20, 299}));
  SplitImageByXYCutBounded(View(picture), 20, blocks);
  EXPECT_THAT(BoxesOf(blocks), ElementsAre(InclusiveBox{20, 579, 20, 299}, InclusiveBox{20, 89, 400, 419}));
}

}  // namespace
}  // namespace qavlexo::test
