/*
 * Draws shapes on pages, labels their connected ink and compares the list of regions and the
 * rewritten pixels with what was drawn. Label runs LabelConnectedRegions, which fills page.regions
 * and rewrites page.image in the same call, so raw ink has to be counted or copied before it. Text
 * keeps the value of raw ink, which is why a test can count kInk afterwards to see what was left
 * as text. The size tests at the end feed hand-made records or a labelled page to the statistics
 * built on such regions.
 */
#include "drawn_page.h"

namespace qavlexo::segmentation {
namespace {

using testing::ElementsAre;

// A wrong status is reported without stopping the test, so the caller still compares whatever
// regions were listed.
std::vector<KindAndBox> Label(DrawnPage& page) {
  EXPECT_EQ(LabelConnectedRegions(page.image, page.regions), LayoutStatus::kOk);
  return KindsAndBoxes(page.regions);
}

TEST(RegionLabelling, ClassifiesShapesBySizeAndStroke) {
  struct Case {
    int width, height, thickness;  // 0 for a filled box
    int16_t kind;
    uint8_t label;
  };
  // Neighbouring cases sit on either side of a limit: 2 rows of ink become a rule at 30 columns
  // but not at 29, and a stroke 12 wide does at 151 rows but not at 150. For the 200 x 100 ring
  // the thickness decides: 3 and 6 give non-text, 9 gives text.
  constexpr Case kCases[] = {
      {2, 2, 0, RegionKind::kSpeck, InkLabel::kSpeck},
      {8, 10, 2, RegionKind::kText, InkLabel::kText},
      {30, 20, 0, RegionKind::kSolid, InkLabel::kText},
      {29, 2, 0, RegionKind::kText, InkLabel::kText},
      {30, 2, 0, RegionKind::kHorizontalRule, InkLabel::kHorizontalRule},
      {165, 11, 0, RegionKind::kHorizontalRule, InkLabel::kHorizontalRule},
      {10, 61, 0, RegionKind::kVerticalRule, InkLabel::kVerticalRule},
      {12, 150, 0, RegionKind::kText, InkLabel::kText},
      {12, 151, 0, RegionKind::kVerticalRule, InkLabel::kVerticalRule},
      {60, 40, 1, RegionKind::kNonText, InkLabel::kNonText},
      {200, 100, 3, RegionKind::kNonText, InkLabel::kNonText},
      {200, 100, 6, RegionKind::kNonText, InkLabel::kNonText},  // a box of heavy rules
      {200, 100, 9, RegionKind::kText, InkLabel::kText},
      {310, 250, 0, RegionKind::kLarge, InkLabel::kLarge},
      {500, 500, 0, RegionKind::kLarge, InkLabel::kLarge},  // overflows the queue
  };
  for (const Case& shape : kCases) {
    SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
    DrawnPage page(600, 600);
    const InclusiveBox box = Sized(60, 60, shape.width, shape.height);
    shape.thickness ? DrawRing(page, box, shape.thickness) : DrawBox(page, box);
    // Has to come before Label, which replaces the ink value. The 8 x 10 ring of thickness 2, for
    // one, holds 80 - 4 * 6 = 56 pixels.
    const int ink = CountPixels(page.image, box, kInk);
    // An assertion, since the next check reads regions[0].
    ASSERT_THAT(Label(page), ElementsAre(KindAndBox{shape.kind, box}));
    EXPECT_EQ(page.regions[0].pixelCount, ink);
    EXPECT_EQ(CountPixels(page.image, box, shape.label), ink);
  }
}

// A stroke of a tenth of a small page's height may be the stem of a letter; only a slender one is a rule there.
TEST(RegionLabelling, TakesOnlySlenderStrokesOfASmallPageForRules) {
  struct Case {
    int width, height;
    int16_t kind;
  };
  // Length over width is about 4.2, 5, 9.5 and 9.8, and only the last two become rules. The 4 wide
  // stroke is as long as the 9 wide one, so length alone doesn't decide.
  constexpr Case kCases[] = {
      {9, 38, RegionKind::kText},  // an l, on a page too small for its rules to be told from letters by length alone
      {5, 25, RegionKind::kText},
      {4, 38, RegionKind::kVerticalRule},
      {10, 98, RegionKind::kVerticalRule},
  };
  for (const Case& shape : kCases) {
    SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
    DrawnPage page(600, 200);
    const InclusiveBox box = Sized(60, 60, shape.width, shape.height);
    DrawBox(page, box);
    EXPECT_THAT(Label(page), ElementsAre(KindAndBox{shape.kind, box}));
  }
}

TEST(RegionLabelling, KeepsDotsWithinReachOfText) {
  struct Case {
    LanguageId language;
    int distance;
    int16_t kind;
  };
  // The limit moves with the language: 9 is the last distance that counts in English and 14 in
  // Japanese, where the dot stays a small piece instead of becoming text.
  constexpr Case kCases[] = {{LanguageId::kEnglish, 9, RegionKind::kText},
                             {LanguageId::kEnglish, 10, RegionKind::kSpeck},
                             {LanguageId::kJapanese, 14, RegionKind::kSmallPiece},
                             {LanguageId::kJapanese, 15, RegionKind::kSpeck}};
  for (const Case& dot : kCases) {
    DrawnPage page(600, 600, dot.language);
    // Box sides are inclusive, so a distance of 9 leaves eight blank columns between the letter
    // and the dot.
    const InclusiveBox letter = DrawLetters(page, 20, 20, 1, 1), box = Sized(letter.right + dot.distance, 28, 2, 2);
    DrawBox(page, box);
    DrawBox(page, Sized(100, 100, 3, 1));  // erased
    EXPECT_THAT(Label(page), ElementsAre(KindAndBox{RegionKind::kText, letter}, KindAndBox{dot.kind, box}));
    // The letter gives 8 * 10 - 4 * 6 = 56 pixels and the dot 2 * 2 = 4. A speck gets another
    // value and drops out of the count, as the erased shape does.
    EXPECT_EQ(CountPixels(page.image, WholeImage(page.image), kInk), 56 + (dot.kind == RegionKind::kSpeck ? 0 : 4));
  }
}

TEST(RegionLabelling, SplitsLettersOffTheirUnderline) {
  DrawnPage page(600, 600);
  const InclusiveBox underline = Sized(50, 60, 200, 2);
  DrawBox(page, underline);
  // Letters 10 high from row 50 end on row 59, right above the underline's first row 60, so all
  // three shapes start as one connected piece.
  const InclusiveBox first = DrawLetters(page, 100, 50, 1, 1), second = DrawLetters(page, 150, 50, 1, 1);
  EXPECT_THAT(Label(page), ElementsAre(KindAndBox{RegionKind::kHorizontalRule, underline},
                                       KindAndBox{RegionKind::kText, first}, KindAndBox{RegionKind::kText, second}));
}

// Between the rows of a table a rule may touch the letters above and below it, and small letters standing on a rule
// make a shape no thicker than a rule: the rule is a rule and the letters are letters.
TEST(RegionLabelling, SplitsTheLettersOfRowsOffTheRuleTheyTouch) {
  {
    DrawnPage page(600, 600);
    const InclusiveBox rule = Sized(50, 70, 400, 2);
    DrawBox(page, rule);
    // The rule fills rows 70 and 71. The upper letters end on row 69 and the lower ones start on
    // row 72, so all ten hang together through it.
    const InclusiveBox above = DrawLetters(page, 100, 60, 5, 1), below = DrawLetters(page, 100, 72, 5, 1);
    const auto found = Label(page);
    EXPECT_THAT(found, testing::Contains(KindAndBox{RegionKind::kHorizontalRule, rule}));
    EXPECT_EQ(std::ranges::count(found, RegionKind::kText, &KindAndBox::kind), 10);
    // The split may not eat into the letters: ten rings of 56 pixels each must all be labelled as
    // text.
    EXPECT_EQ(CountPixels(page.image, above, InkLabel::kText) + CountPixels(page.image, below, InkLabel::kText),
              10 * (8 * 10 - 4 * 6));
  }
  {
    DrawnPage page(600, 600);
    const InclusiveBox rule = Sized(50, 66, 400, 2);
    DrawBox(page, rule);
    // Rings on rows 60 to 65 and the rule on rows 66 and 67 make a shape of 400 x 8, thinner than
    // the 165 x 11 box that counts as a rule above. A step of 8 for a width of 5 keeps three blank
    // columns between letters, so only the rule joins them.
    for (int letter = 0; letter < 8; ++letter) DrawRing(page, Sized(100 + 8 * letter, 60, 5, 6), 1);
    const auto found = Label(page);
    EXPECT_THAT(found, testing::Contains(KindAndBox{RegionKind::kHorizontalRule, rule}));
    EXPECT_EQ(std::ranges::count(found, RegionKind::kText, &KindAndBox::kind), 8);
  }
}

TEST(RegionLabelling, CutsALongStrokeOffAFigure) {
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    DrawnPage page(600, 600);
    const InclusiveBox figure = Sized(50, 50, 60, 60);
    DrawBox(page, figure);
    DrawBox(page, BoxOfLines(axis, {80, 84}, {110, 450}));
    const int kind = axis == Axis::kRows ? RegionKind::kHorizontalRule : RegionKind::kVerticalRule;
    const auto found = Label(page);
    EXPECT_THAT(found, testing::IsSupersetOf({KindAndBox{kind, BoxOfLines(axis, {80, 84}, {110, 450})},
                                              KindAndBox{RegionKind::kText, figure}}));
  }
}

TEST(RegionLabelling, CutsAnEmptyBoxOffTheSideOfAPicture) {
  DrawnPage page(600, 600);
  const InclusiveBox picture = Sized(50, 50, 300, 300);
  DrawBox(page, picture);
  DrawRing(page, Sized(349, 100, 100, 40), 1);
  // The ring's left side lies on the picture's last column, 349, and adds no ink to it. Column
  // 350, where only the ring's top and bottom lines run, belongs to neither region after the cut:
  // the box starts at 351 and keeps 98 of its 100 columns.
  EXPECT_THAT(Label(page), ElementsAre(KindAndBox{RegionKind::kLarge, picture},
                                       KindAndBox{RegionKind::kNonText, Sized(351, 100, 98, 40)}));
  EXPECT_EQ(page.regions[0].pixelCount, Area(picture));
}

TEST(RegionLabelling, LeavesInkAsTextOnceTheListIsFull) {
  DrawnPage page(600, 600);
  DrawLetters(page, 20, 20, 10, 1);
  const test::Picture before = page.picture;
  page.regions.slots = page.regions.slots.first(5);
  // Five slots yield four regions for ten letters, and Label still expects kOk. The letters that
  // found no slot keep the ink value too, so the pixels must equal the copy taken before.
  EXPECT_EQ(Label(page).size(), 4u);
  EXPECT_EQ(page.picture.pixels, before.pixels);
}

TEST(RegionSizes, DominantHeightPrefersShortLettersAmongFewRegions) {
  const auto dominant = [](int shortHeight, int shortCount, int tallHeight, int tallCount) {
    std::vector<RegionRecord> regions(shortCount, {Sized(0, 0, 5, shortHeight)});
    regions.insert(regions.end(), tallCount, {Sized(0, 0, 5, tallHeight)});
    return FindDominantRegionHeight(regions);
  };
  // Among some 150 regions the short height wins once it has more than half the count of the tall
  // one: 51 against 100 does, 50 doesn't. Among 500 regions, 200 against 300 isn't enough.
  EXPECT_EQ(dominant(10, 51, 15, 100), 10);
  EXPECT_EQ(dominant(10, 50, 15, 100), 15);
  EXPECT_EQ(dominant(10, 200, 15, 300), 15);
  // Heights of 3 and 300 give 8, which none of the regions has.
  EXPECT_EQ(dominant(3, 10, 300, 100), 8);
}

TEST(RegionSizes, GapThresholdFollowsTheWordGap) {
  // Letters set evenly two pixels apart, as a typewriter sets them, in words of five; with a kerned pair the count
  // rises from the first gap on, without one no two letters stand a pixel apart.
  for (const bool kerned : {true, false}) {
    SCOPED_TRACE(kerned ? "with a kerned pair" : "evenly set");
    DrawnPage page(800, 400);
    for (int letter = 0; letter < 720; ++letter) {
      const int place = letter % 60;
      // A step of 10 for a width of 9 puts the next left side 2 past the last right side. Every
      // fifth letter adds 9, so words stand 11 apart; rows step by 16 for a height of 10 and stand
      // 7 apart. The thresholds expected below are one more than these, 12 and 8.
      DrawRing(page, Sized(20 + 10 * place + 9 * (place / 5), 20 + 16 * (letter / 60), 9, 10), 2);
    }
    if (kerned) {
      DrawBox(page, Sized(20, 300, 2, 12));
      // This bar reaches column 28 on rows 300 and 301, and the ring starts at column 29 on row
      // 304. The boxes are 1 apart while the ink doesn't touch; if it did, the pair would be one
      // region without a gap.
      DrawBox(page, Sized(20, 300, 9, 2));
      DrawRing(page, Sized(29, 304, 9, 10), 2);
    }
    Label(page);
    const GapThresholds gaps = ComputeGapThresholds(page.image, Items(page.regions), 10);
    EXPECT_EQ(gaps.horizontal, 12);
    EXPECT_EQ(gaps.vertical, 8);
  }
}

}  // namespace
}  // namespace qavlexo::segmentation
