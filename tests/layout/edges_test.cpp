/*
 * Tests the search for text by edges, from whole pages down to single rules. The page tests draw
 * text, grounds and a photograph, run AnalysePage and compare the regions found with what was
 * drawn. The EdgeSearch fixture enters lower: Detect runs the region search on a picture, while
 * Zone skips it and hands hand-made components to the segmentation. Other tests call one
 * classification, grouping or threshold function directly. The working memory and the selected
 * language are shared state that has to be in place before the code under test runs.
 */
#include "layout/edges/edges.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "analysed_page.h"
#include "base/language.h"
#include "base/work_arena.h"
#include "layout/edges/detection.h"
#include "layout/edges/grey_split.h"
#include "layout/edges/zone_pairs.h"
#include "layout/edges/zoning.h"
#include "layout/polarity.h"
#include "layout/regions/regions.h"

namespace qavlexo::test {
namespace {

using edges::EdgeKind;

std::string White(const std::string& text) { return "<span color='white'>" + text + "</span>"; }

// Soft blobs of every grey, with a fine grain.
void DrawPhotograph(Picture& page, BoxRect box) {
  // The fixed seed gives the same grain on every run, so a result can be repeated.
  std::minstd_rand random(3);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double shade = std::sin(x / 23.0 + 3 * std::sin(y / 61.0)) * std::sin(y / 17.0 + 2 * std::sin(x / 83.0));
      // The tanh steepens the waves, so much of the area lies near the two extremes with short
      // slopes between them. The wave spans about 10 to 150 and the grain adds 0 to 19, so the sum
      // stays below 170 and fits in a byte.
      At(View(page), x, y) = uint8_t(80 + 70 * std::tanh(4 * shade) + random() % 20);
    }
  }
}

// The pages differ in script, in type size and in how dark the banner's ground is. The banner is
// drawn first and stands at the top, so its lines come first both in `lines` and in the reading
// order.
TEST(TextByEdges, BannersAreReadInTheirPlaceAsLightOnDarkAndAPhotographIsNot) {
  const struct {
    LanguageId language;
    const char* bannerFont;
    int bannerWords;
    uint8_t ground;
  } pages[] = {
      {LanguageId::kEnglish, "Liberation Sans Bold 20", 6, 0},
      {LanguageId::kRussian, "DejaVu Serif 11", 30, 60},
      {LanguageId::kChineseSimplified, "Noto Sans CJK SC 14", 9, 20},
  };
  for (const auto& [language, bannerFont, bannerWords, ground] : pages) {
    SCOPED_TRACE(bannerFont);
    Picture page = BlankPicture(kA4Width, 2000);
    FillBox(page, MakeBoxRect(200, 2280, 150, 450), ground);
    auto lines =
        DrawText(page, 260, 200, White(SampleText(bannerWords, language)), {.font = bannerFont, .width = 1950});
    // Taken before the columns are added, since this count later divides light text from dark.
    const size_t bannerLines = lines.size();
    for (const int x : {200, 1300}) {
      // The remainder makes the columns differ in length: 200 % 3 is 2 and gives 72 words, 1300 %
      // 3 is 1 and gives 71.
      const auto column = DrawText(page, x, 550, SampleText(70 + x % 3), {.width = 980, .justify = true});
      lines.insert(lines.end(), column.begin(), column.end());
    }
    const BoxRect photograph = MakeBoxRect(700, 1800, 1350, 1900);
    DrawPhotograph(page, photograph);

    const AnalysedPage found = AnalysePage(page, {.language = language});
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    const auto text = RegionsOfKind(found, LayoutRegionKind::kHorizontalText);
    ExpectLines(text, lines);
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(text[i].polarity, i < bannerLines ? ZonePolarity::kLightOnDark : ZonePolarity::kDarkOnLight) << i;
    }
    // One region alone must cover more than nine tenths of the photograph, 544500 of its 605000
    // pixels. Several pieces that cover it only together do not pass, but a region that reaches
    // beyond the photograph does.
    EXPECT_TRUE(std::ranges::any_of(RegionsOfKind(found, LayoutRegionKind::kNonText), [&](const LayoutRegion& picture) {
      return Area(Intersection(SameSides<BoxRect>(picture), photograph)) > Area(photograph) * 9 / 10;
    }));
  }
}

TEST(TextByEdges, JapaneseColumnsOnADarkGroundAreVerticalAndReadFromTheRight) {
  constexpr LanguageId kJapanese = LanguageId::kJapanese;
  Picture page = BlankPicture(1604, 1500);
  const BoxRect panel = MakeBoxRect(1000, 1450, 100, 1400);
  FillBox(page, panel, 20);
  TextStyle style{.font = "Noto Sans CJK JP 12", .width = 1150, .lineSpacing = 1.3, .vertical = true, .language = "ja"};
  DrawText(page, 1380, 160, White(SampleText(18, kJapanese)), style);
  // This text stands on plain paper left of the panel. Its columns are dropped below, so they do
  // not count towards the three that the panel must give.
  DrawText(page, 800, 160, SampleText(40, kJapanese), style);

  const AnalysedPage found = AnalysePage(page, {.language = kJapanese});
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  std::vector<LayoutRegion> columns = RegionsOfKind(found, LayoutRegionKind::kVerticalText);
  std::erase_if(columns, [&](const LayoutRegion& column) { return !Contains(panel, column); });
  // Stops the test here when too few columns were found, because columns[0] is read next.
  ASSERT_GE(columns.size(), 3u);
  EXPECT_GT(Height(columns[0]), 1000);
  // is_sorted calls the comparison with the later column first. It therefore fails when a column
  // lies wholly to the right of the one read just before it; columns that touch or overlap pass.
  EXPECT_TRUE(
      std::ranges::is_sorted(columns, [](const LayoutRegion& a, const LayoutRegion& b) { return a.left > b.right; }));
  for (const LayoutRegion& column : columns) EXPECT_EQ(column.polarity, ZonePolarity::kLightOnDark);
}

// Owns the storage for the lists and the work arena that the edge code runs in. Members are built
// in the order they are declared and destroyed in reverse, so memory_ has to stay above arena_.
class EdgeSearch : public testing::Test {
 protected:
  // Sets the language anew for each test, so that no result depends on what an earlier test
  // selected.
  void SetUp() override { SelectLanguage(LanguageId::kEnglish); }

  // Leaves the edge map in `edgeMap`.
  TextRegionLists Detect(Picture grey, const std::vector<RegionRecord>& knownBlocks) {
    edgeMap = BlankPicture(grey.width, grey.height);
    TextRegionLists found{{regions_}, {components_}};
    EXPECT_EQ(DetectTextRegions(View(grey), knownBlocks, 1, View(edgeMap), found), LayoutStatus::kOk);
    return found;
  }

  // Dark blocks with a light core, as the components of one region.
  std::vector<LayoutRegion> Zone(const std::vector<InclusiveBox>& boxes) {
    Picture grey = BlankPicture(1000, 600);
    edgeMap = grey;
    std::vector<RegionRecord> components;
    for (const InclusiveBox& box : boxes) {
      OutlineBox(grey, SameSides<BoxRect>(box), 20, 3);
      OutlineBox(edgeMap, SameSides<BoxRect>(box), kInk);
      components.push_back({box, 3 * (Width(box) + Height(box))});
      // The density is computed from the record itself, so the box and the pixel count must be in
      // it first. A letter of 12 x 20 has 3 * (12 + 20) = 96 pixels.
      components.back().fill = edges::EdgeDensity(components.back());
    }
    std::vector<LayoutRegion> slots(kMaxLayoutRegions);
    BoundedList<LayoutRegion> zones{slots};
    int groupCount = 0;
    EXPECT_EQ(SegmentTextRegion({View(grey), View(edgeMap), {1000, 600}}, components, zones, groupCount),
              LayoutStatus::kOk);
    // Line groups are numbered from 0, so the count returned must be above the number of every
    // zone.
    for (const LayoutRegion& zone : zones) EXPECT_LT(zone.lineGroup, groupCount);
    // Copied out, because the slots behind the list end with this function.
    return {zones.begin(), zones.end()};
  }

  // Keeps just the sides of the zones, so that they can be compared with plain boxes.
  std::vector<InclusiveBox> ZoneBoxes(const std::vector<InclusiveBox>& boxes) {
    const auto zones = Zone(boxes);
    return {zones.begin(), zones.end()};
  }

  Picture edgeMap;

 private:
  std::vector<RegionRecord> regions_ = std::vector<RegionRecord>(kMaxTextRegions);
  std::vector<RegionRecord> components_ = std::vector<RegionRecord>(kMaxRegionRecords);
  std::vector<std::byte> memory_ = std::vector<std::byte>(4 << 20);
  ScopedWorkArena arena_{memory_};
};

// Letters of 12 x 20 pixels, 16 apart.
void AddWord(std::vector<InclusiveBox>& boxes, int x, int y, int letters) {
  // Five letters from x = 300 reach from 300 to 375, with 4 blank pixels between neighbours.
  for (int i = 0; i < letters; ++i) boxes.push_back(MakeInclusiveBox(x + 16 * i, x + 16 * i + 11, y, y + 19));
}

TEST_F(EdgeSearch, ShapesAreToldFromGlyphs) {
  // Sides are given as left, right, top, bottom. Some pairs differ in one respect: 400 pixels in a
  // box of 91 x 31 are text inside the page but a flat stroke at its top edge, and in a box of 221
  // x 71 one pixel more than 6000 turns text into a rejected shape.
  const struct {
    InclusiveBox box;
    int pixels;
    int16_t kind;
  } shapes[] = {
      {{100, 120, 100, 130}, 150, EdgeKind::kText},       {{100, 101, 100, 101}, 4, EdgeKind::kSpeck},
      {{100, 400, 100, 104}, 600, EdgeKind::kFlatStroke}, {{100, 104, 100, 400}, 600, EdgeKind::kUprightStroke},
      {{100, 200, 100, 200}, 400, EdgeKind::kOutline},    {{100, 200, 100, 200}, 4000, EdgeKind::kRejected},
      {{100, 104, 100, 150}, 110, EdgeKind::kUncertain},  {{100, 190, 100, 130}, 400, EdgeKind::kText},
      {{100, 190, 0, 30}, 400, EdgeKind::kFlatStroke},    {{100, 320, 100, 170}, 6000, EdgeKind::kText},
      {{100, 320, 100, 170}, 6001, EdgeKind::kRejected},
  };
  for (const auto& [box, pixels, kind] : shapes) {
    EXPECT_EQ(edges::ClassifyEdgeShape({box, pixels}, MakeBoxRect(0, 1000, 0, 1400)), kind)
        << Width(box) << " x " << Height(box) << ", " << pixels << " pixels";
  }
}

TEST_F(EdgeSearch, OnlyGapsOfOnePixelAreBridged) {
  Picture map = BlankPicture(61, 30);
  // The right ends are exclusive, so the runs cover 5 to 19, 21 to 34 and 37 to 49. One blank
  // pixel parts the first two, and two part the second from the third.
  for (const auto& [left, right] : {std::pair(5, 20), {21, 35}, {37, 50}})
    FillBox(map, MakeBoxRect(left, right, 9, 10), kInk);
  std::array<RegionRecord, 4> slots;
  edges::ComponentList components{slots};
  ASSERT_TRUE(edges::LabelContourComponents(View(map), components));
  ASSERT_EQ(components.count, 2);
  EXPECT_EQ(BoxOf(components[0]), MakeInclusiveBox(5, 34, 9, 9));
  // The runs hold 15 + 14 = 29 ink pixels; the bridged pixel is counted as well.
  EXPECT_EQ(components[0].pixelCount, 30);
}

TEST_F(EdgeSearch, FindsOnlyTheTextOutsideKnownBlocksAndEachComponentKeepsItsOwnEdges) {
  // An odd width, as after a quarter turn.
  Picture page = BlankPicture(701, 400);
  DrawText(page, 40, 30, SampleText(20), {.dpi = 150, .width = 600});
  const auto missed = DrawText(page, 40, 250, SampleText(25), {.dpi = 150, .width = 600});
  // Encloses the first paragraph but not the second, which is the one to be found.
  RegionRecord known{MakeInclusiveBox(30, 660, 20, 150), 0, 0, PageBlockKind::kText};
  // Without known blocks the search reports no regions, although the page holds two paragraphs.
  EXPECT_EQ(Detect(page, {}).regions.count, 0);

  const TextRegionLists found = Detect(page, {known});
  ASSERT_EQ(found.regions.count, 1);
  EXPECT_NEAR(found.regions[0].top, missed.front().top, 4);
  EXPECT_NEAR(found.regions[0].bottom, missed.back().bottom, 4);
  EXPECT_THAT(edgeMap.pixels, testing::Each(testing::AnyOf(kInk, kPaper)));
  EXPECT_GT(found.components.count, 30);
  for (const RegionRecord& component : found.components) {
    // Counts the ink in the component's box on the finished map. Edges of a neighbour inside that
    // box, or edges wiped from it, would move the count away from pixelCount. The tolerance is an
    // eighth, rounded down: 10 for 80 pixels, and none below 8.
    int edgePixels = 0;
    for (int y = component.top; y <= component.bottom; ++y) {
      edgePixels += std::ranges::count(Row(View(edgeMap), y).subspan(component.left, Width(component)), kInk);
    }
    EXPECT_NEAR(component.pixelCount, edgePixels, edgePixels / 8);
    EXPECT_EQ(component.fill, edges::EdgeDensity(component));
  }
}

TEST_F(EdgeSearch, MoreComponentsThanTheListsHoldAreLeftOut) {
  Picture page = BlankPicture(1001, 1001);
  // Draws 110 rows of 110 squares, 12100 shapes of 4 x 4 pixels set 5 apart. Detect also expects
  // the status kOk, so running out of room must not be reported as a failure.
  for (int y = 4; y < 990; y += 9) {
    for (int x = 4; x < 990; x += 9) FillBox(page, MakeBoxRect(x, x + 4, y, y + 4), kInk);
  }
  const RegionRecord picture{MakeInclusiveBox(0, 1000, 0, 1000), 0, 0, PageBlockKind::kTableCandidate};
  EXPECT_LE(Detect(page, {picture}).components.count, edges::kMaxGroupedComponents);
}

TEST_F(EdgeSearch, WordsAndTheirHyphenBecomeOneZoneForEachLine) {
  // The hyphen is 14 x 3 pixels, far lower than the letters, and stands between the first word,
  // which ends at 375, and the second, which starts at 398. It comes first in the list, so it
  // cannot rely on the words being seen before it.
  std::vector boxes{MakeInclusiveBox(381, 394, 108, 110)};
  for (const int x : {300, 398, 500}) AddWord(boxes, x, 100, 5);
  AddWord(boxes, 300, 140, 8);
  const auto zones = Zone(boxes);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(BoxOf(zones[0]), MakeInclusiveBox(300, 575, 100, 119));
  EXPECT_EQ(BoxOf(zones[1]), MakeInclusiveBox(300, 423, 140, 159));
  for (int line = 0; line < 2; ++line) {
    EXPECT_EQ(zones[line].lineGroup, line);
    // The height is that of the letters, 20, which the hyphen in the first line must not lower.
    EXPECT_EQ(zones[line].textHeight, 20);
    EXPECT_EQ(zones[line].polarity, ZonePolarity::kDarkOnLight);
  }
}

TEST_F(EdgeSearch, AFirstLineGroupTotalsTheInkAndTheFillOfItsMembers) {
  std::vector<InclusiveBox> boxes;
  AddWord(boxes, 300, 100, 3);
  std::vector<RegionRecord> pieces;
  for (int i = 0; i < 3; ++i) {
    pieces.push_back({boxes[i], 100 + i, 0, zoning::ComponentKind::kLoose});
    pieces.back().fill = int16_t(30 + 10 * i);
  }
  // Copied before either call, because both functions group the records in place.
  std::vector<RegionRecord> again = pieces;
  zoning::GroupComponentsIntoLinesTwoPass(pieces, 600);
  zoning::GroupRecordsIntoLines(again);
  for (const auto* grouped : {&pieces, &again}) {
    // The record that is still loose after grouping is the one that took in the others; it carries
    // the common box, the member count and the ink of 100 + 101 + 102 = 303.
    const auto group = std::ranges::find_if(*grouped, zoning::IsLoose);
    ASSERT_NE(group, grouped->end());
    EXPECT_EQ(BoxOf(*group), MakeInclusiveBox(300, 343, 100, 119));
    EXPECT_EQ(group->members, 3);
    EXPECT_EQ(group->pixelCount, 303);
    // Only the first grouping adds up the fill; the general one leaves the taker's own.
    EXPECT_EQ(group->fill, grouped == &pieces ? 120 : 50);
  }
}

TEST_F(EdgeSearch, ADropCapitalIsNoZoneButALargeGlyphElsewhereIs) {
  EXPECT_THAT(Zone({}), testing::IsEmpty());
  // The same glyph of 61 x 90 pixels is tried in two places: at 20 its left side lines up with the
  // line of text below, and at 700 it stands to the right of that line, which ends at 495.
  for (const int x : {20, 700}) {
    const InclusiveBox large = MakeInclusiveBox(x, x + 60, 20, 109);
    std::vector boxes{large};
    AddWord(boxes, 20, 300, 30);
    const auto zones = ZoneBoxes(boxes);
    EXPECT_EQ(std::ranges::count(zones, large), x == 20 ? 0 : 1);
    EXPECT_THAT(zones, testing::Contains(MakeInclusiveBox(20, 495, 300, 319)));
  }
}

// A shape of at least six text heights is rejected; the line inside it is part of it when it is five times as tall.
TEST_F(EdgeSearch, ALineInsideARejectedShapeIsWrittenOnlyWhenTheShapeIsNotFiveTimesItsHeight) {
  const struct {
    int shapeHeight;
    int letterHeight;
    bool written;
  } cases[] = {{150, 20, false}, {140, 30, true}};
  // The long line of letters 20 high sets the text height, so six heights are 120 and both shapes
  // are rejected. Five times 20 is 100, within the 150 of the first shape, so its line goes with
  // it. Five times 30 is 150, more than the 140 of the second, so that line is written.
  for (const auto [shapeHeight, letterHeight, written] : cases) {
    const InclusiveBox shape = MakeInclusiveBox(500, 900, 40, 40 + shapeHeight - 1);
    std::vector boxes{shape};
    AddWord(boxes, 20, 400, 30);
    for (int i = 0; i < 5; ++i) {
      boxes.push_back(MakeInclusiveBox(560 + 20 * i, 575 + 20 * i, 70, 70 + letterHeight - 1));
    }
    const auto zones = ZoneBoxes(boxes);
    EXPECT_THAT(zones, testing::Contains(MakeInclusiveBox(20, 495, 400, 419))) << shapeHeight;
    EXPECT_EQ(std::ranges::count_if(zones, [&](const InclusiveBox& zone) { return Contains(shape, zone); }),
              written ? 1 : 0)
        << shapeHeight;
  }
}

TEST_F(EdgeSearch, TheForegroundOfABoxIsNeverNearlyAllOfIt) {
  Picture box = BlankPicture(50, 20, 200);
  // A box of a single grey has nothing to split; these are the values it gets instead.
  EXPECT_EQ(zoning::ThresholdGreyHistogram(View(box)).threshold, 128);
  EXPECT_EQ(zoning::ThresholdGreyHistogram(View(box)).separation, 32);

  // Darkens 45 of the 50 columns, which leaves 100 of the 1000 pixels light.
  FillBox(box, MakeBoxRect(0, 45, 0, 20), 40);
  Picture split = box;
  // Dark on light is asked for, but that would make 900 of 1000 pixels foreground. The polarity is
  // turned round, and the light strip becomes the foreground: 100 pixels, in runs of 5 in each
  // row.
  const auto foreground = zoning::ThresholdRegionBox(View(box), ZonePolarity::kDarkOnLight, View(split));
  EXPECT_EQ(foreground.polarity, ZonePolarity::kLightOnDark);
  EXPECT_EQ(foreground.pixels, 100);
  EXPECT_EQ(zoning::MeanRowRunLength(View(split)), 5);
}

TEST_F(EdgeSearch, APureBlackGroundHasAPolarity) {
  Picture page = BlankPicture(300, 100, 0);
  // The bar fills 2800 of the 8800 pixels tested, so black is clearly the ground. Its grey is 0,
  // the lowest value a pixel can have.
  FillBox(page, MakeBoxRect(60, 200, 40, 60), 255);
  EXPECT_EQ(TestRegionGreyLevels(View(page), MakeBoxRect(40, 260, 30, 70)), ZonePolarity::kLightOnDark);
}

// Zones that cross join only when they are of one line's height, even when one lies inside the other.
TEST(ZonePairs, CrossingZonesJoinOnlyWhenTheirHeightsAreAlike) {
  // This test runs without the fixture, so it selects the language itself and puts the old one
  // back at the end. An ASSERT that failed in between would return early and leave English
  // selected for later tests, so the checks here are EXPECTs.
  const LanguageId language = std::exchange(g_languageId, LanguageId::kEnglish);
  const struct {
    InclusiveBox inner;
    bool joined;
  } cases[] = {
      {MakeInclusiveBox(150, 400, 102, 121), true},   // a line in a zone of two lines
      {MakeInclusiveBox(150, 400, 110, 119), false},  // far lower than the zone that holds it
      {MakeInclusiveBox(350, 700, 105, 130), true},   // reaches out of it at the side
  };
  for (const auto& [inner, joined] : cases) {
    SCOPED_TRACE(testing::Message() << inner.left << ',' << inner.top << ',' << inner.right << ',' << inner.bottom);
    // The outer zone is 50 high. Inner zones of 20 and 26 join it, the second although it reaches
    // 100 pixels beyond the right side; one of 10 does not, although it lies wholly inside.
    std::vector<RegionRecord> pieces{{MakeInclusiveBox(100, 600, 100, 149), 0, 0, zoning::ComponentKind::kLineGroup},
                                     {inner, 0, 0, zoning::ComponentKind::kLineGroup}};
    zoning::MergeCrossingZones(pieces);
    // Merging works in place, and a piece that has been taken in no longer counts as a zone.
    EXPECT_EQ(std::ranges::count_if(pieces, zoning::IsZone), joined ? 1 : 2);
  }
  g_languageId = language;
}

// An accent joins the letter below it even when it dips into it; two pieces with aligned sides join only when
// blank space parts them.
TEST(ZonePairs, StackedPiecesAreAMarkOverItsBodyOrAlignedAndApart) {
  const LanguageId language = std::exchange(g_languageId, LanguageId::kEnglish);
  // The body is 20 x 40. The aligned piece above it that ends at 98 leaves one blank row and
  // stacks; the one below that starts at 150 leaves ten and does not. The mark from 92 to 102
  // shares three rows with the body and still joins, while the piece from 70 to 110 shares eleven
  // and does not.
  const InclusiveBox body = MakeInclusiveBox(100, 119, 100, 139);
  const struct {
    InclusiveBox other;
    bool stacked;
  } cases[] = {
      {MakeInclusiveBox(100, 119, 92, 102), true},    // a mark as wide as the body, dipping into it
      {MakeInclusiveBox(105, 112, 90, 97), true},     // a dot above it
      {MakeInclusiveBox(100, 119, 60, 98), true},     // an aligned piece above, apart
      {MakeInclusiveBox(100, 119, 70, 110), false},   // an aligned piece that overlaps it
      {MakeInclusiveBox(100, 119, 150, 180), false},  // an aligned piece too far below
      {MakeInclusiveBox(90, 112, 90, 97), false},     // a mark that reaches out at the side
  };
  for (const auto& [other, stacked] : cases) {
    SCOPED_TRACE(testing::Message() << other.left << ',' << other.top << ',' << other.right << ',' << other.bottom);
    const RegionRecord a{body, 0, 0, zoning::ComponentKind::kLineGroup};
    const RegionRecord b{other, 0, 0, zoning::ComponentKind::kLineGroup};
    EXPECT_EQ(zoning::AreStackedParts(a, b, 50), stacked);
    // The answer must not depend on which piece is given first, so every pair is also tried the
    // other way round.
    EXPECT_EQ(zoning::AreStackedParts(b, a, 50), stacked);
  }
  g_languageId = language;
}

}  // namespace
}  // namespace qavlexo::test
