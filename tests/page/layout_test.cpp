/*
 * Builds a page layout from hand-made regions, cells and rules, and checks the zones, tables and
 * pictures that come out. The fixture starts each test with the same sound page; a test changes
 * one part of it, calls Build, and may then ask PassesCheck whether the finished layout is
 * consistent. Build must come first, as PassesCheck reads the layout it fills. Two further tests
 * cover the text height of a zone and the repair of a page result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "page/build_layout.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

constexpr PageRect kPage{0, 0, 1000, 800};

LayoutRegion Region(InclusiveBox box, LayoutRegionKind kind, int16_t block, int16_t line, int16_t cell = 0) {
  return {box, 20, ZonePolarity::kDarkOnLight, kind, block, line, 0, 5, cell};
}

// A block of two lines above a table of two cells, the second of them empty.
struct Layout : testing::Test {
  // The padded size is global state, so it is set afresh for each test, four pixels beyond the
  // 1000 by 800 page both ways.
  Layout() { g_paddedWidth = 1004, g_paddedHeight = 804; }

  // Either step can refuse the input; a failure in collecting is returned at once, and the layout
  // is then not built.
  Status Build() {
    std::vector<ZoneEntry> slots(kMaxZoneEntries);
    BoundedList<ZoneEntry> entries{slots};
    const Status status = CollectZoneEntries(regions, cells, kPage, entries);
    return Failed(status) ? status : BuildPageLayout(kPage, Items(entries), rules, cells, *layout);
  }

  bool PassesCheck() {
    uint8_t pixel;
    return CheckLayoutResult({.imageType = QAVLEXO_IMAGE_PNG,
                              .width = 1000,
                              .height = 800,
                              .bitsPerSample = 8,
                              .channels = 1,
                              .resolution = 300,
                              .layoutDone = true,
                              .colourBuffer = {&pixel, 1},
                              .greyBuffer = {&pixel, 1}},
                             *layout);
  }

  // These boxes list left, right, top, bottom, whereas PageRect lists left, top, right, bottom;
  // mixing them up still compiles.
  std::vector<LayoutRegion> regions{Region({10, 500, 10, 40}, LayoutRegionKind::kHorizontalText, 0, 0),
                                    Region({10, 600, 50, 95}, LayoutRegionKind::kHorizontalText, 0, 1),
                                    Region({110, 180, 210, 240}, LayoutRegionKind::kCellText, 1, 2, 0),
                                    Region({200, 300, 200, 250}, LayoutRegionKind::kEmptyCell, 2, 3, 1)};
  std::vector<LayoutCell> cells{{{100, 200, 200, 250}, 0, false}, {{200, 300, 200, 250}, 0, true}};
  std::vector<LayoutRule> rules{{90, 200, 300, 200, true, 5}};
  std::unique_ptr<PageLayout> layout = std::make_unique<PageLayout>();
};

TEST_F(Layout, RegionsBecomeZonesAndTables) {
  ASSERT_EQ(Build(), Status::kOk);
  ASSERT_EQ(std::tuple(layout->zoneCount, layout->lineCount, layout->tableCount), std::tuple(3, 4, 1));
  // The block's zone is the union of its two lines. Its text height is 30 because lines of 30 and
  // 45 settle on the smaller, while the cell's zone below takes the box of the cell, not of its
  // text.
  EXPECT_EQ(BoxOf(layout->zones[0]), (PageRect{10, 10, 600, 95}));
  EXPECT_EQ(layout->zones[0].textHeight, 30);
  EXPECT_EQ(BoxOf(layout->zones[1]), (PageRect{100, 200, 200, 250}));
  EXPECT_TRUE(!layout->zones[2].recognise && layout->zones[2].rowEnd);
  // The table reaches left to 90, where its rule starts, although its first cell starts at 100.
  EXPECT_EQ(BoxOf(layout->tables[0]), (PageRect{90, 200, 300, 250}));
  EXPECT_EQ(layout->rules[0].table, 0);
  EXPECT_TRUE(PassesCheck());
  // One pixel past the right side of its zone, which ends at 600, is enough to fail.
  layout->pieces[1].right = 601;
  EXPECT_FALSE(PassesCheck());
}

TEST_F(Layout, ASpeckInACellCostsNeitherTheCellNorThePage) {
  // The text shrinks to about three pixels square: the cell stays a zone but is no longer marked
  // for recognition.
  BoxOf(regions[2]) = {110, 113, 210, 213};
  ASSERT_EQ(Build(), Status::kOk);
  EXPECT_FALSE(layout->zones[1].recognise);
  EXPECT_TRUE(PassesCheck());
}

TEST_F(Layout, InconsistentRegionsAreRefused) {
  // In turn: a repeated line number, a block number that falls back, text one pixel outside its
  // cell, a cell without a region, a table without rules, a rule of no length (300 to 300), and a
  // page with nothing but a picture.
  const std::pair<std::function<void()>, Status> cases[] = {
      {[&] { regions[1].lineGroup = 0; }, Status::kInconsistentLayout},
      {[&] { regions[3].blockIndex = 0; }, Status::kInconsistentLayout},
      {[&] { regions[2].right = 201; }, Status::kInconsistentLayout},
      {[&] { regions.pop_back(); }, Status::kInconsistentLayout},
      {[&] { rules.clear(); }, Status::kInconsistentLayout},
      {[&] { rules[0].x0 = 300; }, Status::kInconsistentState},
      {[&] {
         regions = {Region({0, 50, 0, 50}, LayoutRegionKind::kNonText, 0, 0)};
       },
       Status::kOnlyPictures},
  };
  const auto sound = std::tuple(regions, rules);
  for (const auto& [spoil, status] : cases) {
    // Each case starts again from the sound page, or the damage of one would carry over into the
    // next.
    std::tie(regions, rules) = sound;
    spoil();
    EXPECT_EQ(Build(), status);
  }
}

TEST_F(Layout, TheSixteenLargestPicturesAreKeptInOrder) {
  // Of 18 pictures of equal width the two of height 5 are dropped. The rest keep their order
  // instead of being sorted by size: the 20 stays last, and index 1 holds the 9 that followed the
  // first 5.
  for (const int height : {9, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 20}) {
    regions.push_back(Region(MakeInclusiveBox(0, 10, 0, height), LayoutRegionKind::kNonText, 3, 4));
  }
  ASSERT_EQ(Build(), Status::kOk);
  ASSERT_EQ(layout->pictureCount, 16);
  EXPECT_EQ(std::tuple(layout->pictures[1].bottom, layout->pictures[15].bottom), std::tuple(9, 20));
}

// Half the lines must be of about one size: 30 twice among four counts, twice among five gives 0.
// On a tie the smaller size wins, so 60, 30, 62, 32 gives 31, between 30 and 32. A lone line, or
// two nearly alike, also gives 0.
TEST(ZoneTextHeight, IsTheSizeThatMostLinesShare) {
  const std::pair<std::vector<int>, int> cases[] = {{{30}, 0},
                                                    {{30, 32}, 0},
                                                    {{45, 30}, 30},
                                                    {{30, 32, 34}, 32},
                                                    {{60, 30, 62, 32}, 31},
                                                    {{30, 30, 60, 120}, 30},
                                                    {{30, 30, 60, 60, 120, 120}, 0},
                                                    {{30, 30, 60, 60, 120}, 0}};
  for (const auto& [heights, expected] : cases) {
    std::vector<LayoutBox> pieces;
    for (const int height : heights) pieces.push_back({MakePageRect(0, 0, 400, height)});
    EXPECT_EQ(MeasureZoneTextHeight(pieces, false), expected) << testing::PrintToString(heights);
  }
}

TEST_F(Layout, ARepairedPageResultPassesItsCheck) {
  const auto result = std::make_unique<PageResult>();
  // The character has no width and sticks out of its line, which spans 0 to 5 both ways. The
  // repair widens it to 4..5 and cuts -3..9 down to 0..5.
  result->pool[0] = {{5, 5, -3, 9}, {u'a'}, 101, 9};
  result->lines[result->lineCount++] = {{0, 5, 0, 5}, result->pool.data(), 1, 24, -1, 0, 0, 1, true, LineKind::kUnset};
  EXPECT_FALSE(CheckPageResult(*result));
  ASSERT_TRUE(SanitisePageResult(*result));
  EXPECT_TRUE(CheckPageResult(*result));
  EXPECT_EQ(BoxOf(result->pool[0]), (BoxRect{4, 5, 0, 5}));
  // A line that itself has no width is beyond repair.
  result->lines[0].right = 0;
  EXPECT_FALSE(SanitisePageResult(*result));
}

}  // namespace
}  // namespace qavlexo
