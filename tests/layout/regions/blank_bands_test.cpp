/*
 * Exercises the steps that find, merge, relate and release blank bands, each on its own with
 * hand-made pages or band lists. Results are compared as boxes, so one set of checks serves both
 * axes. Merging and relating edit the caller's list in place, while releasing changes the map
 * instead.
 */
#include "layout/regions/blank_bands.h"

#include "drawn_page.h"

namespace qavlexo::segmentation {
namespace {

using testing::ElementsAre;

std::vector<InclusiveBox> BoxesOf(const BlankBands& bands) {
  std::vector<InclusiveBox> boxes;
  for (const BlankBand& band : bands.list) boxes.push_back(BoxOfLines(bands.axis, band.lines, band.extent));
  return boxes;
}

TEST(BlankBands, NeedALongRunThatOnlyACrossingRuleBreaks) {
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    const bool horizontal = axis == Axis::kRows;
    // The limit is exclusive: along rows 40 pixels are too short and 41 are enough, along columns
    // 20 and 21.
    const int shortRun = horizontal ? 40 : 20;
    DrawnPage page(320, 320);
    FillImage(page.image, kInk);
    const InclusiveBox longEnough = BoxOfLines(axis, {30, 39}, {10, 10 + shortRun});
    PaintBox(page.image, BoxOfLines(axis, {10, 19}, {10, 9 + shortRun}), kPaper);
    PaintBox(page.image, longEnough, horizontal ? InkLabel::kHorizontalRule : InkLabel::kVerticalRule);
    PaintBox(page.image, BoxOfLines(axis, {50, 59}, {10, 10 + shortRun}), kPaper);
    // Along rows this splits the 41-pixel run into 10 and 30, both too short; the rule filling
    // longEnough runs lengthwise and breaks nothing.
    PaintBox(page.image, BoxOfLines(axis, {50, 59}, {20, 20}),
             horizontal ? InkLabel::kVerticalRule : InkLabel::kHorizontalRule);
    std::vector<BlankBand> slots(10);
    EXPECT_THAT(BoxesOf(FindBlankBands(page.image, axis, slots)), ElementsAre(longEnough));
  }
}

TEST(BlankBands, ThinNeighboursAddUpAndMarginsAlwaysStay) {
  // Two adjoining bands of six lines make 12 and keep their shared extent 100-400, while a single
  // band of 10 lines goes.
  std::vector<BlankBand> slots = {
      {{0, 1}, {0, 799}}, {{100, 105}, {100, 400}}, {{106, 111}, {85, 700}}, {{300, 309}, {100, 400}}};
  BlankBands bands = {Axis::kRows, 600, 800, {slots, 4}};
  MergeBlankBands(bands, 10);
  EXPECT_THAT(BoxesOf(bands), ElementsAre(InclusiveBox{0, 799, 0, 1}, InclusiveBox{100, 400, 100, 111}));
}

TEST(BlankBands, MustLinkTwoCrossingBandsAndEndAtThem) {
  // The last band meets just one column band and goes; of the two overlapping at 100-110, the
  // thicker stays. Survivors end at 400 with the outer column band.
  std::vector<BlankBand> rows = {{{0, 20}, {0, 799}},
                                 {{580, 599}, {0, 799}},
                                 {{100, 120}, {0, 450}},
                                 {{99, 110}, {0, 450}},
                                 {{300, 320}, {0, 300}}};
  std::vector<BlankBand> columns = {{{0, 20}, {0, 599}}, {{380, 400}, {0, 599}}};
  BlankBands horizontal = {Axis::kRows, 600, 800, {rows, 5}}, vertical = {Axis::kColumns, 800, 600, {columns, 2}};
  RelateBlankBands(horizontal, vertical);
  EXPECT_THAT(BoxesOf(horizontal),
              ElementsAre(InclusiveBox{0, 400, 0, 20}, InclusiveBox{0, 400, 580, 599}, InclusiveBox{0, 400, 100, 120}));
  EXPECT_EQ(vertical.list.count, 2);
}

TEST(BlankBands, WordGapIsReleasedOnlyBetweenAlignedLetters) {
  // At 100 the letters share rows 100-129, so 10 x 30 gap pixels become free; at 118 they share
  // only 12 rows.
  for (const auto& [rightTop, released] : {std::pair{100, true}, std::pair{118, false}}) {
    DrawnPage page(600, 800);
    const InclusiveBox left = Sized(80, 100, 20, 30), right = Sized(110, rightTop, 20, 30);
    FillImage(page.map, MapMark::kSeparator);
    for (const InclusiveBox& letter : {left, right}) {
      DrawRing(page, letter, 3);
      PaintBox(page.map, letter, MapMark::kFree);
    }
    ASSERT_EQ(LabelConnectedRegions(page.image, page.regions), LayoutStatus::kOk);
    BlankBand gap = {{100, 109}, {80, 160}};
    ReleaseWordGapBands(page.map, page.image, {Axis::kColumns, 600, 800, {{&gap, 1}, 1}}, Items(page.regions), 8, 10);
    EXPECT_EQ(CountPixels(page.map, Sized(100, 80, 10, 81), MapMark::kFree), released ? 300 : 0);
  }
}

}  // namespace
}  // namespace qavlexo::segmentation
