/*
 * Checks layout routines one at a time on made-up boxes and pictures small enough to work out the
 * expected numbers by hand. The fixture gives each test a work arena of its own. SelectLanguage
 * sets a state that size and direction routines read, so it has to be called before them: the same
 * glyphs give another height in Korean, and the same grid another direction in Chinese.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "base/language.h"
#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/merging.h"
#include "layout/pipeline/preparation.h"
#include "layout/polarity.h"
#include "layout/profiles.h"
#include "layout/size_statistics.h"
#include "layout/sorting.h"
#include "layout/text_direction.h"
#include "layout/work_image.h"
#include "support/picture.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;

class LayoutRoutines : public testing::Test {
  // Declared before the arena that uses it. Members are built in this order and destroyed in
  // reverse, so the bytes outlive arena_.
  std::vector<std::byte> memory_ = std::vector<std::byte>(1 << 20);
  ScopedWorkArena arena_{memory_};
};

std::vector<RegionRecord> Glyphs(int count, int width, int height) {
  return std::vector<RegionRecord>(count, {MakeInclusiveBox(0, width - 1, 0, height - 1)});
}

TEST_F(LayoutRoutines, ToleranceIsMeasuredFromTheRunningChoice) {
  // With a tolerance of 10, the top 105 is near enough to 100 for its smaller left side to win,
  // and 112 is near enough to 105 to win in turn. Measured from the first box, 112 would be 12
  // away and lose.
  std::vector boxes{MakeInclusiveBox(50, 60, 100, 110), MakeInclusiveBox(10, 20, 105, 110),
                    MakeInclusiveBox(5, 20, 112, 120)};
  SortRecordsByTopThenLeft(std::span(boxes), 10);
  EXPECT_EQ(boxes[0].top, 112);

  std::vector<LayoutRegion> level{{MakeInclusiveBox(1, 9, 7, 9)}, {MakeInclusiveBox(2, 9, 7, 9)}};
  SortRegionsByTopLeft(level);
  EXPECT_EQ(level[0].left, 2) << "of equal tops the later comes first";
}

// Zoning leaves two pieces of a line, the one on the right higher by its capitals; a piece that barely meets them and
// the line below come after them by their tops.
TEST_F(LayoutRoutines, PiecesOfLinesAreReadByRowsFromTheLeft) {
  std::vector<LayoutRegion> pieces{{MakeInclusiveBox(500, 900, 92, 130)},
                                   {MakeInclusiveBox(100, 480, 100, 130)},
                                   {MakeInclusiveBox(100, 900, 145, 175)},
                                   {MakeInclusiveBox(920, 990, 118, 150)}};
  SortRegionsIntoRows(pieces);
  std::vector<int> lefts;
  for (const LayoutRegion& piece : pieces) lefts.push_back(piece.left);
  // The piece at 500 starts 8 rows higher but shares the line with the one at 100, so the left
  // side decides. The piece at 920 shares only rows 118 to 130 with them and comes third; the last
  // 100 is the line below.
  EXPECT_THAT(lefts, ElementsAre(100, 500, 920, 100));
  // Each piece ends up in a line group of its own, even the two that share a line.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::pair(+pieces[i].lineGroup, +pieces[i].pieceIndex), std::pair(i, 0));
}

TEST_F(LayoutRoutines, DominantHeightMeasuresOblongGlyphsByTheirWidth) {
  SelectLanguage(LanguageId::kEnglish);
  // One glyph short of the 30 that are enough in the next check.
  EXPECT_EQ(FindDominantHeight(Glyphs(29, 15, 20)), kTooFewRecords);
  EXPECT_EQ(FindDominantHeight(Glyphs(30, 15, 20)), 20);
  // At 15 x 20 the height still counted. A glyph half as tall again as it is wide is measured by
  // its width, 10, and so is the broad 40 x 20 one below.
  EXPECT_EQ(FindDominantHeight(Glyphs(30, 10, 15)), 10);
  EXPECT_EQ(FindDominantHeight(Glyphs(30, 40, 20)), 40);
  EXPECT_EQ(FindDominantHeight(Glyphs(30, 4, 4)), kNoDominantSize);
  EXPECT_EQ(FindDominantCharSize(Glyphs(30, 40, 20)), 20);
  EXPECT_EQ(FindDominantWidth(Glyphs(30, 30, 20)), 20);
  SelectLanguage(LanguageId::kKoreanHangul);
  // In English these boxes gave 40; with Hangul selected their height of 20 stands.
  EXPECT_EQ(FindDominantHeight(Glyphs(30, 40, 20)), 20);
}

TEST_F(LayoutRoutines, StatisticsLeaveOutWhatDoesNotCount) {
  auto records = Glyphs(30, 20, 20);
  // Turns 20 of the 30 glyphs into absorbed ones of 60 x 60, so a routine that counted them would
  // no longer answer 20.
  for (int i = 0; i < 20; ++i) records[i] = {MakeInclusiveBox(100, 159, 0, 59), 0, 0, kAbsorbedKind};
  records.push_back(Glyphs(1, 8, 8)[0]);
  EXPECT_EQ(FindDominantCharSize(records), 20);
  // With the 8 x 8 glyph the mean would be 208 / 11, below 19, so that one is left out as well as
  // the absorbed ones.
  EXPECT_EQ(ComputeMeanHeight(records), 20);
  // Within a box the absorbed records do count, and their 60 wins by 20 to 10. They reach column
  // 159, so the box ending at 158 no longer holds them whole and the answer falls back to 20.
  EXPECT_EQ(FindDominantHeightInBox(records, MakeInclusiveBox(0, 200, 0, 200)), 60);
  EXPECT_EQ(FindDominantHeightInBox(records, MakeInclusiveBox(0, 158, 0, 200)), 20);
}

TEST_F(LayoutRoutines, ARegionIsShrunkOnlyAboveTheBudgetAndMapsBackToThePage) {
  Picture page = BlankPicture(64, 40);
  FillBox(page, MakeBoxRect(20, 23, 10, 12), kInk);
  const BoxRect area = MakeBoxRect(10, 43, 4, 24);

  // The area is 33 x 20 and its copy 32 x 20, which fits the budget, so pixels stay at full size.
  // Coordinates only shift by the area's corner (10, 4): column 10 and row 6 are page column 20
  // and row 10.
  const ReducedRegion whole = CopyReducedRegion(View(page), area, {32, 20}, Sampling::kAveraging);
  EXPECT_EQ(Bounds(whole.grey), MakeBoxRect(0, 32, 0, 20));
  EXPECT_EQ(At(whole.grey, 10, 6), kInk);
  EXPECT_EQ(ToPageBox(whole, MakeInclusiveBox(10, 12, 6, 7)), MakeInclusiveBox(20, 22, 10, 11));

  // One row less in the budget halves the scale. Row 3 then covers page rows 10 and 11, and column
  // 6 covers page columns 22 and 23, of which only 22 is ink: the average is 127.
  const ReducedRegion half = CopyReducedRegion(View(page), area, {32, 19}, Sampling::kAveraging);
  EXPECT_THAT(Row(half.grey, 3).subspan(4, 4), ElementsAre(255, 0, 127, 255));
  // Row 10 of the half copy covers page rows 24 and 25, but the answer stops at 24, the area's
  // bottom. Column 5 starts at 10 + 2 * 5 = 20.
  EXPECT_EQ(ToPageBox(half, MakeInclusiveBox(5, 16, 3, 10)), MakeInclusiveBox(20, 43, 10, 24));
  // Without averaging, column 6 takes a single pixel, the ink at page column 22.
  const ReducedRegion picked = CopyReducedRegion(View(page), area, {32, 19}, Sampling::kNearest);
  EXPECT_THAT(Row(picked.grey, 3).subspan(4, 4), ElementsAre(255, 0, 0, 255));
}

TEST_F(LayoutRoutines, BoxesTurnWithTheirImage) {
  const InclusiveBox mark = MakeInclusiveBox(1, 3, 2, 3);
  for (const int degrees : {0, 90, 180, 270}) {
    Picture picture = BlankPicture(12, 7, kInk);
    FillBox(picture, AsBoxRect(mark), kPaper);
    ImageView image = View(picture);
    // Worked out before the turn, because TurnedBox needs the image as it was; TurnImage changes
    // the view in place, and at 90 and 270 degrees the stride becomes the old height, 7.
    const InclusiveBox turned = TurnedBox(mark, image, degrees);
    ASSERT_EQ(TurnImage(image, degrees), LayoutStatus::kOk);
    EXPECT_EQ(image.stride, degrees % 180 ? 7 : 12);
    EXPECT_EQ(CountPaperInRect(image, turned), Area(mark)) << degrees;
  }
  // Three quarter turns equal one anticlockwise, for which the width of 12 is enough: columns 1 to
  // 3 become rows 8 to 10, and rows 2 and 3 become columns 2 and 3.
  EXPECT_EQ(TurnedAnticlockwise(mark, 12), TurnedBox(mark, View(BlankPicture(12, 7)), 270));
}

TEST_F(LayoutRoutines, SmoothingReadsTheUnsmoothedNeighbours) {
  Picture picture = BlankPicture(5, 5);
  At(View(picture), 2, 2) = 0;
  ASSERT_EQ(Smooth3x3Weighted(View(picture)), LayoutStatus::kOk);
  // The weights are 4 for the pixel, 2 for each side and 1 for each corner, out of 16: a black
  // corner leaves 255 * 15 / 16 = 239, a side 223 and the centre 191. Reading values already
  // smoothed would make this row and row 3 differ.
  EXPECT_THAT(Row(View(picture), 1), ElementsAre(255, 239, 223, 239, 255));
  EXPECT_THAT(Row(View(picture), 2), ElementsAre(255, 223, 191, 223, 255));
  EXPECT_THAT(Row(View(picture), 3), ElementsAre(255, 239, 223, 239, 255));
}

TEST_F(LayoutRoutines, ProfilesAreHalfOpenAndStopAtTheImage) {
  const Picture ink = BlankPicture(4, 3, kInk);
  std::array<uint16_t, 4> profile{9, 9, 9, 9};
  // Slot 0 stands for row 1, the first of the box. Row 3 lies below the image and counts 0, and
  // the fourth slot, beyond the box, keeps its 9.
  CountZeroPerRow(View(ink), MakeBoxRect(1, 3, 1, 4), profile);
  EXPECT_THAT(profile, ElementsAre(2, 2, 0, 9));
  // Slot 0 is column -1 here, left of the image, so the ink columns 0 to 2 land in slots 1 to 3.
  CountZeroPerColumn(View(ink), MakeBoxRect(-1, 3, 0, 2), profile);
  EXPECT_THAT(profile, ElementsAre(0, 2, 2, 2));
}

TEST_F(LayoutRoutines, PolarityComparesAZoneWithItsSurround) {
  const BoxRect zone = MakeBoxRect(20, 80, 20, 40);
  // Against a surround of 120, the zone is 60 darker, 80 lighter or only 5 lighter, which is too
  // little to decide.
  for (const auto& [inside, polarity] : {std::pair(60, ZonePolarity::kDarkOnLight),
                                         {200, ZonePolarity::kLightOnDark},
                                         {125, ZonePolarity::kUndecided}}) {
    Picture page = BlankPicture(100, 60, 120);
    FillBox(page, zone, inside);
    EXPECT_EQ(DetectZonePolarity(View(page), zone), polarity) << inside;
    // A zone as large as the image has no surround to compare with.
    EXPECT_EQ(DetectZonePolarity(View(page), Bounds(View(page))), ZonePolarity::kUndecided);
  }
}

// Squares of 20 pixels for characters.
Picture CharacterGrid(int columns, int rows, int gapX, int gapY) {
  // The gap after the last square is taken off, so the squares reach all four edges.
  Picture grid = BlankPicture(columns * (20 + gapX) - gapX, rows * (20 + gapY) - gapY);
  for (int y = 0; y < grid.height; y += 20 + gapY) {
    for (int x = 0; x < grid.width; x += 20 + gapX) FillBox(grid, MakeBoxRect(x, x + 20, y, y + 20), kInk);
  }
  return grid;
}

TEST_F(LayoutRoutines, TextRunsAlongItsNarrowerGaps) {
  using enum TextDirection;
  // In the 10 x 2 grid the gaps alone, 12 across and 2 down, would say vertical, but its shape of
  // 308 x 42 overrules them. Without gaps the 8 x 8 grid stays undecided by shape and counts as
  // horizontal for a block.
  const struct {
    int columns, rows, gapX, gapY;
    TextDirection byShape, forBlock;
  } cases[] = {
      {12, 10, 12, 2, kVertical, kVertical},           {12, 10, 2, 12, kHorizontal, kHorizontal},
      {10, 2, 12, 2, kHorizontalByShape, kHorizontal}, {2, 10, 2, 12, kVerticalByShape, kVertical},
      {8, 8, 0, 0, kUndecided, kHorizontal},
  };
  for (const auto& [columns, rows, gapX, gapY, byShape, forBlock] : cases) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows << ", gaps " << gapX << " and " << gapY);
    const Picture grid = CharacterGrid(columns, rows, gapX, gapY);
    const auto answer = [&](auto detect, LanguageId language) {
      SelectLanguage(language);
      TextDirection direction{};
      EXPECT_EQ(detect(View(grid), Bounds(View(grid)), 20, direction), LayoutStatus::kOk);
      return direction;
    };
    EXPECT_EQ(answer(RefineDirectionByShape, LanguageId::kJapanese), byShape);
    EXPECT_EQ(answer(DetectTextDirection, LanguageId::kJapanese), forBlock);
    // Simplified Chinese gives horizontal for each grid, also for those that run down in Japanese.
    EXPECT_EQ(answer(DetectTextDirection, LanguageId::kChineseSimplified), kHorizontal);
  }
}

TEST_F(LayoutRoutines, ColumnsSetFarApartRunDownUnlikeRowsBesideAGutter) {
  SelectLanguage(LanguageId::kJapanese);
  Picture rowsBesideAGutter = BlankPicture(320, 308);
  // Each half is 6 * 22 - 2 = 130 wide, so the gutter takes columns 130 to 189 and the second half
  // ends at 320.
  for (const int left : {0, 190}) {
    const Picture half = CharacterGrid(6, 10, 2, 12);
    for (int y = 0; y < half.height; ++y) {
      std::copy_n(&half.pixels[size_t(y) * half.width], half.width,
                  &rowsBesideAGutter.pixels[size_t(y) * rowsBesideAGutter.width + left]);
    }
  }
  // The first grid has gaps of 70 between all its columns; in the second a single gap of 60 stands
  // among letters 2 apart and mustn't outweigh them.
  for (const auto& [grid, expected] : {std::pair(CharacterGrid(8, 12, 70, 6), TextDirection::kVertical),
                                       {rowsBesideAGutter, TextDirection::kHorizontal}}) {
    TextDirection direction{};
    EXPECT_EQ(DetectTextDirection(View(grid), Bounds(View(grid)), 20, direction), LayoutStatus::kOk);
    EXPECT_EQ(direction, expected) << grid.width;
  }
}

}  // namespace
}  // namespace qavlexo::test
