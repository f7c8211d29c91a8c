/*
 * Checks how ink on a page is turned into component boxes, and how those boxes are filtered,
 * merged, measured and classified. Small drawn pictures have results worked out by hand, while
 * random speckle is compared with ImageMagick's own labelling. Two tests on random boxes run the
 * same input with a large and a tiny arena, because the code takes a different path when memory is
 * short and both must agree. Pictures are drawn with exclusive right and bottom sides, but the
 * boxes that come back include theirs, so a fill from 10 to 16 is reported as 10 to 15.
 */
#include <cstdio>
#include <random>
#include <sstream>

#include "fixtures.h"
#include "preprocess/components/listing.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

using SidesAndPixels = std::array<int, 5>;

// Reads the text report of convert, which must be installed. The pattern skips the id and the
// centroid, so a component line yields six numbers; the heading yields fewer and is passed over,
// and paper components fail the grey test. An entry of 3x2+4+5 becomes sides 4, 6, 5, 6. Sorting
// makes the order of the report irrelevant.
std::vector<SidesAndPixels> ComponentsByImageMagick(const Picture& picture) {
  const TempFolder folder;
  const std::string path = folder / "ink.pgm";
  SavePicture(picture, path);
  std::istringstream report(
      OutputOf("convert " + Quote(path) + " -define connected-components:verbose=true -connected-components 8 null:"));
  std::vector<SidesAndPixels> components;
  for (std::string line; std::getline(report, line);) {
    int width, height, x, y, pixels, grey;
    const char* format = "%*d: %dx%d+%d+%d %*s %d gray(%d";
    if (std::sscanf(line.c_str(), format, &width, &height, &x, &y, &pixels, &grey) == 6 && grey == kInk) {
      components.push_back({x, x + width - 1, y, y + height - 1, pixels});
    }
  }
  std::ranges::sort(components);
  return components;
}

// The picture is taken by value, so the caller's pixels stay as they were whatever the listing
// does to its own.
std::vector<InclusiveBox> List(Picture picture, const ComponentFilter& filter, BoxMerge merge) {
  const ArenaMark mark;
  ComponentBoxList boxes = AllocComponentBoxList();
  EXPECT_TRUE(ListComponentBoxes(View(picture), filter, merge, boxes));
  return BoxesOf(boxes);
}

// The default area is beyond the reach of these pictures, which leaves frames in the list.
std::vector<InclusiveBox> ListWithoutFrames(Picture picture, int frameTestArea = INT_MAX) {
  const ArenaMark mark;
  ComponentBoxList boxes = AllocComponentBoxList();
  EXPECT_TRUE(ListComponentBoxesNoFrames(View(picture), {}, frameTestArea, boxes));
  return BoxesOf(boxes);
}

TEST(Components, FillingAndLabellingAgreeWithImageMagick) {
  const Arena arena;
  for (const double density : {0.25, 0.42, 0.6}) {
    const Picture picture = Speckle(121, 90, density);
    const auto expected = ComponentsByImageMagick(picture);
    // Stops here if convert gave no usable report.
    ASSERT_THAT(expected, testing::Not(IsEmpty()));

    const ArenaMark mark;
    std::vector<SidesAndPixels> labelled;
    const auto components = LabelComponentsByRuns(View(picture), kInk).value();
    for (const RegionRecord& one : components)
      labelled.push_back({one.left, one.right, one.top, one.bottom, one.pixelCount});
    std::ranges::sort(labelled);
    EXPECT_EQ(labelled, expected);
    EXPECT_THAT(ListWithoutFrames(picture), UnorderedElementsAreArray(BoxesOf(components)));
  }
}

TEST(Listing, FiltersByExtentAreaAndEdge) {
  const Arena arena;
  Picture picture = BlankPicture(100, 40);
  for (const BoxRect& box : {BoxRect{0, 6, 2, 6}, {10, 16, 2, 6}, {20, 25, 2, 6}, {30, 36, 2, 5}, {40, 60, 2, 22}}) {
    FillBox(picture, box, kInk);
  }
  // Extents count as last minus first: 6 by 4 pixels give 5 and 3 and just pass, while the third
  // box gives 4 across and the fourth 2 down. The large one has 19 * 19 = 361, one over the limit
  // here and just within it below. The first box touches the page edge, which only the flag rules
  // out.
  EXPECT_THAT(List(picture, {5, 3, 360, true}, BoxMerge::kNestedOnly), ElementsAre(InclusiveBox{10, 15, 2, 5}));
  EXPECT_EQ(List(picture, {5, 3, 361, false}, BoxMerge::kNestedOnly).size(), 3u);
}

TEST(Listing, MergesOverlapsOnlyWhenAsked) {
  const Arena arena;
  Picture picture = BlankPicture(60, 60);
  FillBox(picture, {5, 30, 5, 7}, kInk);
  FillBox(picture, {5, 7, 5, 30}, kInk);
  FillBox(picture, {10, 14, 10, 14}, kInk);
  FillBox(picture, {20, 40, 20, 40}, kInk);
  // The two bars form one L whose box spans 5 to 29. The small block touches neither bar but lies
  // inside that box, so it is absorbed; the large block only overlaps it.
  EXPECT_THAT(List(picture, {}, BoxMerge::kNestedOnly),
              ElementsAre(InclusiveBox{5, 29, 5, 29}, InclusiveBox{20, 39, 20, 39}));
  EXPECT_THAT(List(picture, {}, BoxMerge::kOverlapping), ElementsAre(InclusiveBox{5, 39, 5, 39}));
}

TEST(Listing, DropsAFrameButNotASolidBlockOrAnOpenShape) {
  const Arena arena;
  // All three shapes have the same outer box, far above the area of 50,000, so only their form can
  // tell them apart. The cup is the frame with its top side erased between the uprights.
  Picture frame = BlankPicture(400, 300), block = frame, cup = frame;
  OutlineBox(frame, {20, 380, 20, 280}, kInk, 4);
  FillBox(frame, {100, 110, 100, 110}, kInk);
  FillBox(block, {20, 380, 20, 280}, kInk);
  OutlineBox(cup, {20, 380, 20, 280}, kInk, 4);
  FillBox(cup, {24, 376, 20, 24}, kPaper);
  EXPECT_THAT(ListWithoutFrames(frame, 50'000), ElementsAre(InclusiveBox{100, 109, 100, 109}));
  EXPECT_EQ(ListWithoutFrames(frame).size(), 2u);
  EXPECT_EQ(ListWithoutFrames(block, 50'000).size(), 1u);
  EXPECT_EQ(ListWithoutFrames(cup, 50'000).size(), 1u);
}

TEST(Merging, AGrownBoxTakesWhatItPassedAndASharedEdgeIsNoOverlap) {
  // The first box meets the last and grows to 0 to 20 across, which now overlaps the second box it
  // had missed before. The result ends at 30, exactly where the third box begins, and that one
  // stays separate.
  std::vector<ComponentBox> slots{{{0, 10, 0, 10}}, {{15, 30, 0, 4}}, {{30, 40, 0, 10}}, {{8, 20, 6, 10}}};
  ComponentBoxList boxes{slots, 4};
  MergeOverlappingBoxes(boxes);
  EXPECT_THAT(BoxesOf(boxes), ElementsAre(InclusiveBox{0, 30, 0, 10}, InclusiveBox{30, 40, 0, 10}));
}

// With room in the arena, a merge stops comparing at the first later run of boxes that all lie lower down; without it,
// it compares them all. Absorbing boxes reorders the list, and both must leave the same boxes in the same order.
TEST(Merging, TheSameWithAndWithoutRoomToSkipLowerBoxes) {
  std::mt19937 random(11);
  const auto upTo = [&](int most) { return int(random() % unsigned(most + 1)); };
  for (int page = 0; page < 30; ++page) {
    std::vector<ComponentBox> slots;
    const int lines = 1 + upTo(10), pitch = 10 + upTo(40);
    for (int line = 0; line < lines; ++line) {
      for (int x = upTo(20); x < 400; x += 4 + upTo(20)) {
        const int top = pitch * line + upTo(pitch / 2);
        slots.push_back({MakeInclusiveBox(x, x + upTo(30), top, top + upTo(pitch))});
      }
    }
    for (int i = upTo(20); i > 0; --i) {
      const int left = upTo(400), top = upTo(pitch * lines);
      slots.push_back({MakeInclusiveBox(left, left + upTo(200), top, top + upTo(3 * pitch))});
    }
    // Merging changes the list in place, so each run gets its own copy and its own arena.
    const auto merged = [&](size_t arenaBytes) {
      const Arena arena(arenaBytes);
      std::vector<ComponentBox> copy = slots;
      ComponentBoxList boxes{copy, int(copy.size())};
      MergeOverlappingBoxes(boxes);
      return BoxesOf(boxes);
    };
    SCOPED_TRACE(page);
    const std::vector<InclusiveBox> skipping = merged(1 << 20);
    // Without any merges on the page, the comparison below would prove little.
    EXPECT_LT(skipping.size(), slots.size());
    EXPECT_EQ(skipping, merged(64));
  }
}

TEST(Statistics, MeasureTheTextAndClassifyTheRest) {
  const Arena arena;
  std::vector<ComponentBox> boxes{{{900, 905, 0, 7}}, {{0, 600, 500, 504}}, {{900, 900, 50, 50}}};
  for (int line = 0; line < 4; ++line) {
    // Letters are 14 wide with gaps of 4, and 16 after every fourth: they start at 0, 18, 36, 54,
    // then 84. Lines are 45 apart and 20 high, which leaves the line gap of 25.
    for (int i = 0, x = 0; i < 20; x += 14 + (++i % 4 ? 4 : 16)) {
      boxes.push_back({MakeInclusiveBox(x, x + 14, 45 * line, 45 * line + 20)});
    }
  }
  EXPECT_THAT(MeasureComponentStats(std::span(boxes).first(10)), testing::FieldsAre(0, 0, 0, 0, 0));
  // Smoothing flattens the peak at 20, and the first of equal counts wins.
  EXPECT_THAT(MeasureComponentStats(boxes), testing::FieldsAre(18, 4, 16, 25, 80));
  EXPECT_EQ(boxes[0].sizeClass, ComponentClass::kSmall);
  EXPECT_EQ(boxes[1].sizeClass, ComponentClass::kOther);
  EXPECT_EQ(boxes[2].sizeClass, ComponentClass::kUnclassified);
}

TEST(Statistics, HairlinesAloneAreNotText) {
  const Arena arena;
  // One more box than the ten that were too few above, so here it is the zero height that keeps
  // them from counting as text.
  std::vector<ComponentBox> boxes(11, {{0, 50, 7, 7}});
  EXPECT_EQ(MeasureComponentStats(boxes).textCount, 0);
  EXPECT_EQ(boxes[0].sizeClass, ComponentClass::kOther);
}

// The gaps are found among sorted copies when the arena has room, and by comparing every pair when it has not: both
// must agree, on small pages of lines where boxes overlap, touch, share sides and stray between the lines.
TEST(Statistics, TheSameWithAndWithoutRoomToSort) {
  std::mt19937 random(7);
  const auto upTo = [&](int most) { return int(random() % unsigned(most + 1)); };
  const auto measured = [](std::vector<ComponentBox> boxes, size_t arenaBytes) {
    const Arena arena(arenaBytes);
    const ComponentStats stats = MeasureComponentStats(boxes);
    return std::array{stats.textHeight, stats.nearGap, stats.farGap, stats.lineGap, stats.textCount};
  };
  for (int page = 0; page < 50; ++page) {
    std::vector<ComponentBox> boxes;
    const int lines = 2 + upTo(12), pitch = 20 + upTo(50), letters = 8 + upTo(20);
    for (int line = 0; line < lines; ++line) {
      // With letters at 20, steps are 10 to 30 and widths 0 to 20, so neighbours may overlap,
      // touch or stand apart.
      for (int x = upTo(30); x < 600; x += letters / 2 + upTo(letters)) {
        const int top = pitch * line + upTo(pitch / 4);
        boxes.push_back({MakeInclusiveBox(x, x + upTo(letters), top, top + letters / 2 + upTo(letters))});
      }
    }
    for (int i = upTo(30); i > 0; --i) {
      const int left = upTo(600), top = upTo(pitch * lines);
      boxes.push_back({MakeInclusiveBox(left, left + upTo(2 * letters), top, top + upTo(2 * letters))});
    }
    SCOPED_TRACE(page);
    const auto sorted = measured(boxes, 1 << 20);
    // Two pages without statistics would agree trivially, so the page must have yielded enough
    // text.
    ASSERT_GT(sorted.back(), 10);
    EXPECT_EQ(sorted, measured(boxes, 2048));  // room for the smoothing of heights, not for the copies
  }
}

TEST(Labelling, DropsFinishedSpecksWhenCrowdedAndKeepsOpenShapes) {
  const Arena arena;
  const ArenaMark mark;
  Picture picture = BlankPicture(kMaxLabelledWidth, 30);
  // Dots two apart do not touch even at the corners, so each is a component that ends in its own
  // row. The L drawn next stays open from row 0 to row 29 and must survive; its 30 and 50 pixels
  // share a corner, which makes 79.
  for (int y = 0; y < 10; y += 2) {
    for (int x = 4; x < picture.width; x += 2) At(View(picture), x, y) = kInk;
  }
  FillBox(picture, {0, 1, 0, 30}, kInk);
  FillBox(picture, {0, 50, 29, 30}, kInk);
  const auto components = LabelComponentsByRuns(View(picture), kInk).value();
  ASSERT_EQ(components.size(), 1u + 1'996);
  EXPECT_EQ(BoxOf(components[0]), (InclusiveBox{0, 49, 0, 29}));
  EXPECT_EQ(components[0].pixelCount, 79);
  EXPECT_EQ(components[0].fill, 50);
  EXPECT_EQ(components[0].kind, kLabelledComponentKind);

  // Paper is the value searched for, so a blank page would give a component if its width were
  // accepted. One column too many gives an empty list, not an error.
  EXPECT_THAT(LabelComponentsByRuns(View(BlankPicture(kMaxLabelledWidth + 1, 2)), kPaper).value(), IsEmpty());
}

}  // namespace
}  // namespace qavlexo::test
