#include "fixtures.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo::test {
namespace {

using testing::Each;

const struct {
  const char* name;
  double (*tone)(int grey, double across);
} kPrintings[] = {
    {"clean", [](int grey, double) { return 1.0 * grey; }},
    {"faint", [](int grey, double) { return 150 + grey * 0.3; }},
    {"shaded", [](int grey, double across) { return (30 + grey * 0.85) * (1 - 0.6 * across); }},
};

double Inverted(int grey, double) { return 255 - grey; }

Picture Paragraph() {
  Picture page = BlankPicture(900, 500);
  DrawText(page, 60, 50, Prose(8), {.dpi = 150, .width = 780});
  return page;
}

Picture BinarisedPage(const Picture& grey, UnderlineList* underlines = nullptr) {
  const Arena arena;
  Picture bilevel = BlankPicture(grey.width, grey.height, 77);
  EXPECT_TRUE(BinarisePageRect(View(grey), View(bilevel), underlines));
  return bilevel;
}

TEST(PageBinarisation, ReproducesTheRenderedText) {
  const Picture rendered = Paragraph();
  for (const auto& [name, tone] : kPrintings) {
    EXPECT_LT(PercentWrong(rendered, BinarisedPage(Toned(rendered, tone))), 2) << name;
  }
  const Picture bilevel = Toned(rendered, ToBilevel);
  EXPECT_LT(PercentWrong(bilevel, BinarisedPage(bilevel)), 1);
  EXPECT_THAT(BinarisedPage(BlankPicture(200, 100, 180)).pixels, Each(kPaper));
}

TEST(PageBinarisation, KeepsLightTextAsPaperOnItsDarkPanel) {
  Picture panel = BlankPicture(900, 500);
  const Picture text = Toned(Paragraph(), Inverted);
  const BoxRect box{40, 860, 40, 400};
  CopyImage(Crop(View(panel), box), Crop(View(text), box));
  EXPECT_LT(PercentWrong(panel, BinarisedPage(panel)), 0.1);
}

TEST(PageBinarisation, ErasesUnderlinesAndRecordsTheFirst48) {
  Picture page = BlankPicture(1'300, 700);
  std::vector<BoxRect> rules;
  for (int i = 0; i < 50; ++i) {
    const BoxRect word = DrawText(page, 40 + i % 5 * 250, 40 + i / 5 * 55, "Underlined entries", {.dpi = 150})[0];
    rules.push_back(MakeBoxRect(word.left, word.right, word.bottom + 1, word.bottom + 3));
    FillBox(page, rules.back(), kInk);
  }
  const BoxRect plainRule{100, 600, 630, 640};
  FillBox(page, plainRule, kInk);

  UnderlineList underlines;
  const Picture bilevel = BinarisedPage(page, &underlines);
  EXPECT_EQ(underlines.count, kMaxUnderlines);
  for (const BoxRect& rule : rules) {
    EXPECT_EQ(InkIn(bilevel, rule), 0);
    EXPECT_GT(InkIn(bilevel, MakeBoxRect(rule.left, rule.right, rule.top - 20, rule.top)), 400);
  }
  EXPECT_TRUE(std::ranges::any_of(rules, [&](const BoxRect& rule) {
    return underlines.boxes[0].top == rule.top && Contains(underlines.boxes[0], rule);
  }));
  EXPECT_EQ(InkIn(bilevel, plainRule), Area(plainRule));
}

TEST(PageBinarisation, DropsMarksAtTheEdgeOfAPageButNotOfAZone) {
  Picture page = Paragraph();
  const BoxRect shadow{0, 12, 100, 300};
  FillBox(page, shadow, kInk);
  EXPECT_EQ(InkIn(BinarisedPage(page), shadow), 0);

  Picture shadowAlone = BlankPicture(400, 400);
  FillBox(shadowAlone, shadow, kInk);
  EXPECT_EQ(InkIn(BinarisedPage(shadowAlone), shadow), Area(shadow));

  const Arena arena;
  const Picture rendered = page;
  ASSERT_TRUE(BinarisePageRectAlt(View(page), View(page)));
  EXPECT_LT(PercentWrong(rendered, page), 1);
}

TEST(Cleaning, ErasesSpecksUpToThreePixelsEitherWay) {
  const Arena arena;
  Picture page = BlankPicture(300, 300);
  OutlineBox(page, {100, 160, 100, 160}, kInk, 4);
  const BoxRect dot{110, 111, 110, 111}, block{120, 123, 120, 123}, dash{130, 134, 140, 141};
  for (const BoxRect& box : {dot, block, dash}) FillBox(page, box, kInk);
  ASSERT_TRUE(RemoveSpecks(View(page)));
  EXPECT_EQ(InkIn(page, {104, 156, 104, 156}), Area(dash));
}

TEST(Cleaning, ErasesOnlyLinesThatAreLongSlenderAndAtLeastFourThick) {
  const Arena arena;
  const struct {
    int length, thickness;
    bool erased;
  } cases[] = {{300, 4, true}, {300, 3, false}, {101, 9, true}, {100, 4, false}, {131, 12, false}, {132, 12, true}};
  for (const auto& [length, thickness, erased] : cases) {
    Picture page = BlankPicture(200, 400);
    const BoxRect line = MakeBoxRect(90, 90 + thickness, 50, 50 + length);
    FillBox(page, line, kInk);
    ASSERT_TRUE(RemoveLongLines(View(page)));
    EXPECT_EQ(InkIn(page, line), erased ? 0 : Area(line)) << length << " x " << thickness;
  }
}

struct BandMemory {
  explicit BandMemory(int longestSide) : bytes(9 * longestSide + 2'000) {
    WorkMemory memory = bytes;
    EXPECT_TRUE(CarveBandWork(memory, longestSide, work));
  }
  std::vector<std::byte> bytes;
  BandWork work;
};

RegionImage RegionOf(Picture& picture) { return {Bounds(View(picture)), picture.pixels.data()}; }

bool BinariseLine(Picture& line, const ZoneShape& shape = {}) {
  RegionImage region = RegionOf(line);
  return BinariseZoneRegions({&region, 1}, shape, BandMemory(std::max(line.width, line.height)).work);
}

Picture BinarisedLine(Picture line, const ZoneShape& shape = {}) {
  EXPECT_TRUE(BinariseLine(line, shape));
  return line;
}

void ExpectEveryPrintingReproduced(const Picture& rendered, const ZoneShape& shape = {}) {
  for (const auto& [name, tone] : kPrintings) {
    EXPECT_LT(PercentWrong(rendered, BinarisedLine(Toned(rendered, tone), shape)), 1) << name;
  }
  const Picture bilevel = Toned(rendered, ToBilevel);
  EXPECT_TRUE(BinarisedLine(bilevel, shape).pixels == bilevel.pixels);
}

TEST(ZoneBinarisation, ReproducesALine) {
  Picture line = BlankPicture(2'000, 56);
  DrawText(line, 4, 0, Prose(1));
  ExpectEveryPrintingReproduced(line);
}

TEST(ZoneBinarisation, ReproducesALongLineOfSmallPrintToItsEnd) {
  Picture line = BlankPicture(7'000, 24);
  DrawText(line, 4, 0, Prose(9), {.font = "Liberation Sans 5"});
  ExpectEveryPrintingReproduced(line);
}

TEST(ZoneBinarisation, GivesEachLineOfARegionItsOwnThresholds) {
  Picture rendered = BlankPicture(900, 190);
  DrawText(rendered, 4, 0, Prose(1), {.width = 890});
  ExpectEveryPrintingReproduced(rendered);

  Picture faded = rendered;
  for (uint8_t& grey : std::span(faded.pixels).subspan(900 * 128)) grey = 190 + grey * 65 / 255;
  EXPECT_LT(PercentWrong(rendered, BinarisedLine(faded)), 1);
}

TEST(ZoneBinarisation, ReproducesColumnsOfJapanese) {
  const UsingLanguage japanese(LanguageId::kJapanese);
  Picture columns = BlankPicture(150, 900);
  DrawText(columns, 145, 6, "港の水先案内人は、潮の流れに船がどう応えるかを見て重さを知る。",
           {.font = "IPAMincho 12", .width = 880, .lineSpacing = 1.5, .vertical = true, .language = "ja"});
  ExpectEveryPrintingReproduced(columns, {.vertical = true});
}

TEST(ZoneBinarisation, ThresholdsOnlyThePiecesOfALineAndLeavesNoGhostOfTheRest) {
  Picture line = BlankPicture(900, 120);
  const BoxRect pieces[] = {DrawText(line, 10, 30, "Harbour pilots")[0], DrawText(line, 500, 36, "judge weight")[0]};
  const BoxRect black{400, 420, 10, 20}, grey{440, 460, 10, 20};
  FillBox(line, black, kInk);
  const Picture expected = line;
  FillBox(line, grey, 90);
  const Picture bilevel = BinarisedLine(line, {.blockPolygon = pieces});
  EXPECT_LT(PercentWrong(expected, bilevel), 0.5);
  EXPECT_EQ(InkIn(bilevel, {380, 480, 0, 120}), Area(black));
  EXPECT_EQ(InkIn(bilevel, black), Area(black));
}

// Grey paper with a grain as rough as a cheap stock's, and ink well darker than it.
Picture OnGrainyPaper(const Picture& rendered, unsigned seed = 3) {
  Picture grainy = rendered;
  std::mt19937 random(seed);
  for (uint8_t& pixel : grainy.pixels) {
    const int grain = int(random() % 25) + int(random() % 25) + int(random() % 25) - 36;
    pixel = uint8_t(std::clamp(30 + (pixel * 160 / 255) + grain, 0, 255));
  }
  return grainy;
}

// The space between two words can be longer than a piece of the band, which then holds nothing but the grain. The
// words keep their ink.
TEST(ZoneBinarisation, LeavesTheGrainBetweenWordsAsPaper) {
  for (const auto& [first, second] : {std::pair("Harbour", "pilots"), std::pair("judge the", "weight")}) {
    SCOPED_TRACE(first);
    Picture line = BlankPicture(1'000, 60);
    const BoxRect left = DrawText(line, 10, 4, first, {.font = "Liberation Serif 14", .dpi = 200})[0];
    const BoxRect right = DrawText(line, 700, 4, second, {.font = "Liberation Serif 14", .dpi = 200})[0];
    const Picture bilevel = BinarisedLine(OnGrainyPaper(line));
    EXPECT_EQ(InkIn(bilevel, MakeBoxRect(left.right + 60, right.left - 60, 0, 60)), 0);
    const Picture expected = Toned(line, ToBilevel);
    for (const BoxRect& word : {left, right}) EXPECT_GT(InkIn(bilevel, word), 9 * InkIn(expected, word) / 10);
  }
}

// A word printed in grey between words in black is lighter than halfway between their ink and the paper, yet it is a
// word, not grain, and keeps its ink, on clean paper as on grainy.
TEST(ZoneBinarisation, KeepsAGreyWordBesideBlackOnes) {
  for (const bool grainy : {false, true}) {
    SCOPED_TRACE(grainy ? "grainy" : "clean");
    Picture line = BlankPicture(1'200, 60);
    const BoxRect first = DrawText(line, 10, 4, "Signed", {.font = "Liberation Serif 14", .dpi = 200})[0];
    const BoxRect grey = DrawText(line, 420, 4, "pending", {.font = "Liberation Serif 14", .dpi = 200})[0];
    const BoxRect last = DrawText(line, 900, 4, "today", {.font = "Liberation Serif 14", .dpi = 200})[0];
    const Picture expected = Toned(line, ToBilevel);
    for (int y = grey.top; y < grey.bottom; ++y) {
      for (int x = grey.left; x < grey.right; ++x) {
        uint8_t& pixel = line.pixels[size_t(y) * line.width + x];
        pixel = uint8_t(255 - (255 - pixel) * 2 / 5);
      }
    }
    const Picture bilevel = BinarisedLine(grainy ? OnGrainyPaper(line) : line);
    for (const BoxRect& word : {first, grey, last}) EXPECT_GT(InkIn(bilevel, word), 8 * InkIn(expected, word) / 10);
  }
}

TEST(ZoneBinarisation, ABandNeedsTenRows) {
  for (const int height : {9, 10}) {
    Picture line = Speckle(100, height, 0.3);
    EXPECT_EQ(BinariseLine(line), height == 10);
  }
}

TEST(ZoneBinarisation, CollapsesBlankRegionsAndNeedsAMajority) {
  for (const int withText : {1, 2}) {
    std::vector<Picture> pictures(3, BlankPicture(200, 60));
    for (int i = 0; i < withText; ++i) DrawText(pictures[i], 5, 0, "Harbour");
    std::vector regions{RegionOf(pictures[0]), RegionOf(pictures[1]), RegionOf(pictures[2])};
    EXPECT_EQ(BinariseZoneRegions(regions, {}, BandMemory(200).work), withText == 2);
    EXPECT_EQ(Area(regions[0]), 200 * 60);
    EXPECT_EQ(Area(regions[2]), 0);
  }
}

TEST(ZoneBinarisation, RandomBlotsOfAnyShapeComeOutBilevel) {
  std::mt19937 random(5);
  const auto upTo = [&](int most) { return int(random() % most) + 1; };
  for (int round = 0; round < 400; ++round) {
    const UsingLanguage language(round % 4 < 2 ? LanguageId::kEnglish : LanguageId::kJapanese);
    Picture line = BlankPicture(upTo(round % 3 ? 400 : 20), upTo(round % 5 ? 300 : 20), upTo(255));
    const auto anyBox = [&](int side) {
      const int x = upTo(line.width) - 3, y = upTo(line.height) - 3;
      return MakeBoxRect(x, x + upTo(side), y, y + upTo(side));
    };
    for (int blots = upTo(200); blots > 0; --blots) FillBox(line, anyBox(30), upTo(255));
    const std::vector pieces{anyBox(300), anyBox(300), anyBox(300)};
    if (!BinariseLine(line, {std::span(pieces).first(round % 7 ? 1 : 3), round % 2 == 1})) continue;
    ASSERT_TRUE(std::ranges::all_of(line.pixels, [](uint8_t pixel) { return pixel == kInk || pixel == kPaper; }));
  }
}

}  // namespace
}  // namespace qavlexo::test

namespace qavlexo::test {
namespace {

// Text printed as a halftone breaks into dots when binarised; the same text printed solid, full stops and all, does
// not. Blurring the halftone over its spacing brings the strokes back.
TEST(GrainyLines, AreTheHalftonedOnesAndBlurBackIntoStrokes) {
  Picture solid = BlankPicture(400, 60);
  DrawText(solid, 10, 10, "Field 1.2.3. sales, 4.5.", {.dpi = 150, .width = 380});
  for (uint8_t& grey : solid.pixels) grey = grey < 128 ? kInk : kPaper;
  Picture dotted = solid;
  for (int y = 0; y < dotted.height; ++y) {
    for (int x = 0; x < dotted.width; ++x) {
      if ((x % 3 != 0 || y % 3 != 0) && dotted.pixels[y * dotted.width + x] == kInk)
        dotted.pixels[y * dotted.width + x] = 255;
    }
  }
  std::vector<std::byte> scratch(size_t(Area(Bounds(View(solid)))) + 100'000);
  EXPECT_FALSE(IsGrainyLine(View(solid), scratch));
  EXPECT_TRUE(IsGrainyLine(View(dotted), scratch));

  Picture blurred = BlankPicture(dotted.width, dotted.height);
  BlurGrain(View(dotted), View(blurred), 1);
  for (uint8_t& grey : blurred.pixels) grey = grey < 230 ? kInk : kPaper;
  EXPECT_FALSE(IsGrainyLine(View(blurred), scratch));
  EXPECT_FALSE(KeepsGrainOnceBlurred(View(blurred), scratch));
}

// Solid letters on a ground of dots look as grainy as dotted letters; what tells them apart is that the dots outlast
// the blur, and then the line keeps its first binarisation.
TEST(GrainyLines, ThatStayGrainyOnceBlurredAreNotLettersOfDots) {
  Picture ground = BlankPicture(400, 60);
  DrawText(ground, 10, 10, "Field 1.2.3. sales, 4.5.", {.dpi = 150, .width = 380});
  for (int y = 0; y < ground.height; ++y) {
    for (int x = 0; x < ground.width; ++x) {
      uint8_t& grey = ground.pixels[y * ground.width + x];
      grey = grey < 128 || (x % 4 == 0 && y % 4 == 0) ? kInk : kPaper;
    }
  }
  std::vector<std::byte> scratch(size_t(Area(Bounds(View(ground)))) + 100'000);
  EXPECT_TRUE(IsGrainyLine(View(ground), scratch));
  EXPECT_TRUE(KeepsGrainOnceBlurred(View(ground), scratch));
  EXPECT_FALSE(KeepsGrainOnceBlurred(View(ground), std::span(scratch).first(1'000)));
}

}  // namespace
}  // namespace qavlexo::test

namespace qavlexo::test {
namespace {

// Bold letters thresholded to black and white, and the same letters with a pinhole of paper in every fifth pixel.
struct SolidAndPorous {
  Picture solid;
  Picture porous;
};

SolidAndPorous DrawSolidAndPorousLetters() {
  Picture solid = BlankPicture(400, 60);
  DrawText(solid, 10, 10, "Bob 80, dB 8.0 % 880", {.font = "Liberation Sans Bold 12", .dpi = 150});
  for (uint8_t& grey : solid.pixels) grey = grey < 128 ? kInk : kPaper;
  Picture porous = solid;
  for (int y = 0; y < porous.height; ++y) {
    for (int x = 0; x < porous.width; ++x) {
      if ((x + 2 * y) % 5 == 0) porous.pixels[y * porous.width + x] = kPaper;
    }
  }
  return {solid, porous};
}

// Letters whose strokes hold pinholes of paper, as a dither of dark grey leaves them, are porous; solid letters are
// not, however many counters they have.
TEST(PorousLines, AreThoseWithPinholesInTheirStrokes) {
  const auto [solid, porous] = DrawSolidAndPorousLetters();
  EXPECT_FALSE(IsPorousLine(View(solid)));
  EXPECT_TRUE(IsPorousLine(View(porous)));
  EXPECT_FALSE(IsPorousLine(View(BlankPicture(400, 60))));
}

// Doubled, a pinhole of the page comes out two pixels wide, so that a doubled line is judged by the page's own pixels
// as well; solid letters stay solid, doubled or not.
TEST(PorousLines, AreFoundOnThePagesOwnPixelsOfADoubledLine) {
  const auto [solid, porous] = DrawSolidAndPorousLetters();
  const auto doubledOf = [](const Picture& page) {
    Picture doubled = BlankPicture(2 * page.width, 2 * page.height);
    for (int y = 0; y < doubled.height; ++y) {
      for (int x = 0; x < doubled.width; ++x) {
        doubled.pixels[y * doubled.width + x] = page.pixels[y / 2 * page.width + x / 2];
      }
    }
    return doubled;
  };
  const Picture doubledPorous = doubledOf(porous);
  EXPECT_TRUE(IsPorousLine(View(doubledPorous), true));
  EXPECT_FALSE(IsPorousLine(View(doubledPorous), false));
  EXPECT_FALSE(IsPorousLine(View(doubledOf(solid)), true));
  EXPECT_FALSE(IsPorousLine(View(BlankPicture(800, 120)), true));
}

// Light grey dithered to black and white keeps every other pixel of its strokes, so that its dots meet only at their
// corners; solid small type, and the lone specks of grainy paper, do not. A doubled line is judged by the page's own
// pixels, which every second row and column of it hold.
TEST(StippledLines, AreThoseWhoseDotsMeetAtTheirCorners) {
  Picture solid = BlankPicture(400, 40);
  DrawText(solid, 10, 8, "Wavy lines, 47 / 29 vow", {.font = "Liberation Sans 8", .dpi = 150});
  for (uint8_t& grey : solid.pixels) grey = grey < 128 ? kInk : kPaper;
  Picture stippled = solid;
  Picture grainy = solid;
  for (int y = 0; y < solid.height; ++y) {
    for (int x = 0; x < solid.width; ++x) {
      if ((x + y) % 2 != 0) stippled.pixels[y * solid.width + x] = kPaper;
      if (x % 5 == 0 && y % 5 == 0) grainy.pixels[y * solid.width + x] = kInk;
    }
  }
  Picture doubled = BlankPicture(2 * solid.width, 2 * solid.height);
  for (int y = 0; y < doubled.height; ++y) {
    for (int x = 0; x < doubled.width; ++x) {
      doubled.pixels[y * doubled.width + x] = stippled.pixels[y / 2 * solid.width + x / 2];
    }
  }
  EXPECT_FALSE(IsStippledLine(View(solid), false));
  EXPECT_FALSE(IsStippledLine(View(grainy), false));
  EXPECT_TRUE(IsStippledLine(View(stippled), false));
  EXPECT_TRUE(IsStippledLine(View(doubled), true));
  EXPECT_FALSE(IsStippledLine(View(doubled), false));
  // The blend between the page's own columns does not count, even where it joins their dots into runs.
  Picture blended = doubled;
  for (int y = 0; y < blended.height; ++y) {
    for (int x = 1; x < blended.width; x += 2) blended.pixels[y * blended.width + x] = kInk;
  }
  EXPECT_TRUE(IsStippledLine(View(blended), true));
  EXPECT_FALSE(IsStippledLine(View(BlankPicture(400, 40)), false));
}

// The dots are counted up to the line's first and last rows and columns, on lines of odd and even sizes: a dither that
// fills the line is stippled, and so is one along its edges around blank paper, but not a frame of solid ink.
TEST(StippledLines, AreCountedUpToTheirEdges) {
  const struct {
    int width;
    int height;
  } sizes[] = {{7, 3}, {8, 4}, {41, 12}, {42, 13}};
  for (const auto& [width, height] : sizes) {
    for (const bool doubled : {false, true}) {
      SCOPED_TRACE(testing::Message() << width << " by " << height << (doubled ? ", doubled" : ""));
      const int step = doubled ? 2 : 1;
      Picture filled = BlankPicture(width, height);
      Picture edges = BlankPicture(width, height);
      Picture frame = BlankPicture(width, height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool dot = (x / step + y / step) % 2 == 0;
          const bool rim = x < 2 * step || y < 2 * step || x >= width - 2 * step || y >= height - 2 * step;
          const size_t at = size_t(y) * width + x;
          if (dot) filled.pixels[at] = kInk;
          if (dot && rim) edges.pixels[at] = kInk;
          if (rim) frame.pixels[at] = kInk;
        }
      }
      EXPECT_TRUE(IsStippledLine(View(filled), doubled));
      EXPECT_TRUE(IsStippledLine(View(edges), doubled));
      EXPECT_FALSE(IsStippledLine(View(frame), doubled));
    }
  }
}

// Crisp print keeps paper in its counters; ink that spread over them leaves only the pinholes of grain.
TEST(LetterCounters, AreOpenInCrispPrintAndShutWhereInkSpread) {
  Picture crisp = BlankPicture(700, 70);
  DrawText(crisp, 10, 10, "a good old road beside deep water", {.font = "Liberation Mono 11", .dpi = 200});
  for (uint8_t& grey : crisp.pixels) grey = grey < 128 ? kInk : kPaper;
  const Picture spread = Convert(crisp, "-morphology Erode Disk:2.5");
  std::vector<std::byte> scratch(size_t(Area(Bounds(View(crisp)))) + 100'000);

  const auto open = CountLetterCounters(View(crisp), scratch);
  const auto shut = CountLetterCounters(View(spread), scratch);
  ASSERT_TRUE(open && shut);
  EXPECT_GE(open->letters, 20);
  EXPECT_GE(open->counterArea * 10, open->ink);
  EXPECT_LT(shut->counterArea * 20, shut->ink);
  EXPECT_FALSE(CountLetterCounters(View(crisp), std::span(scratch).first(1'000)));
}

}  // namespace
}  // namespace qavlexo::test

namespace qavlexo::test {
namespace {

// Blurred, a hairline standing alone on paper comes out lighter than the narrow gap between two heavy strokes, so that
// any threshold that keeps the hairline fills the gap. Sharpened, the hairline is the darker of the two.
TEST(SharpenedGrey, PutsAHairlineAndAGapOnEitherSideOfAThreshold) {
  Picture drawn = BlankPicture(60, 30);
  FillBox(drawn, MakeBoxRect(8, 10, 5, 25), kInk);   // the hairline
  FillBox(drawn, MakeBoxRect(25, 30, 5, 25), kInk);  // two heavy strokes, three pixels apart
  FillBox(drawn, MakeBoxRect(33, 38, 5, 25), kInk);
  const Picture blurred = Convert(drawn, "-blur 0x2.4");
  const auto grey = [](const Picture& picture, int x) { return picture.pixels[15 * picture.width + x]; };
  EXPECT_GT(grey(blurred, 9), grey(blurred, 31));

  Picture sharpened = BlankPicture(blurred.width, blurred.height);
  std::vector<int32_t> columnSums(blurred.width);
  ASSERT_TRUE(SharpenSoftEdges(View(blurred), View(sharpened), 3, columnSums));
  EXPECT_LT(grey(sharpened, 9) + 20, grey(sharpened, 31));
  EXPECT_LT(grey(sharpened, 27), grey(sharpened, 9));  // a heavy stroke stays darkest
  EXPECT_GT(grey(sharpened, 52), 250);                 // and open paper stays paper
  EXPECT_FALSE(SharpenSoftEdges(View(blurred), View(sharpened), 3, std::span(columnSums).first(59)));
}

// The ramp counts the pixels of the grey between ink and paper, wherever they lie; the edge counts the ink pixels
// beside paper, and the picture's border is no paper.
TEST(EdgeRamps, CountTheGreyBetweenInkAndPaperAndTheEdgesOfTheInk) {
  const BoxRect inside = MakeBoxRect(10, 30, 5, 15);
  const BoxRect atBorder = MakeBoxRect(0, 5, 0, 20);
  Picture bilevel = BlankPicture(40, 20);
  Picture grey = BlankPicture(40, 20, 230);
  FillBox(grey, MakeBoxRect(9, 31, 4, 16), 125);
  FillBox(grey, MakeBoxRect(0, 6, 0, 20), 125);
  for (const BoxRect& box : {inside, atBorder}) {
    FillBox(bilevel, box, kInk);
    FillBox(grey, box, 20);
  }
  const EdgeRamps ramps = MeasureEdgeRamps(View(grey), View(bilevel));
  EXPECT_EQ(ramps.edge, 56 + 20);
  EXPECT_EQ(ramps.ramp, 64 + 20);
}

// The grain of the paper is measured away from the ink, whose blurred edges are no grain.
TEST(PaperGrain, IsTheMeanDeviationOfTheOpenPaperInTenthsOfALevel) {
  Picture bilevel = BlankPicture(80, 40);
  FillBox(bilevel, MakeBoxRect(30, 50, 10, 30), kInk);
  Picture grey = Convert(bilevel, "-blur 0x1.5");
  EXPECT_LT(MeasurePaperGrain(View(grey), View(bilevel), 4), 10);
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      uint8_t& level = grey.pixels[y * grey.width + x];
      level -= std::min<int>(level, (x + y) % 2 * 10);
    }
  }
  EXPECT_NEAR(MeasurePaperGrain(View(grey), View(bilevel), 4), 50, 5);
  EXPECT_EQ(MeasurePaperGrain(View(grey), View(BlankPicture(80, 40, kInk)), 4), 0);
}

// The definition, pixel by pixel: the mean distance from the median grey of the paper pixels with paper `reach` away on
// all four sides, in tenths of a level.
int GrainByDefinition(const Picture& grey, const Picture& bilevel, int reach) {
  std::vector<int> levels;
  const auto paper = [&](int x, int y) { return bilevel.pixels[y * bilevel.width + x] != kInk; };
  for (int y = reach; y < grey.height - reach; ++y) {
    for (int x = reach; x < grey.width - reach; ++x) {
      if (paper(x, y) && paper(x - reach, y) && paper(x + reach, y) && paper(x, y - reach) && paper(x, y + reach)) {
        levels.push_back(grey.pixels[y * grey.width + x]);
      }
    }
  }
  if (levels.empty()) return 0;
  std::ranges::sort(levels);
  const int median = levels[(levels.size() - 1) / 2];
  int64_t deviation = 0;
  for (const int level : levels) deviation += std::abs(level - median);
  return int(deviation * 10 / int64_t(levels.size()));
}

// White paper with a few grey pixels, placed at the ends of the rows and of long stretches of them, and grey paper all
// over; ink of any value but 0 is paper.
TEST(PaperGrain, CountsEveryOpenGreyPixelWhereverItLies) {
  Picture bilevel = BlankPicture(700, 14);
  FillBox(bilevel, MakeBoxRect(300, 310, 2, 12), kInk);
  FillBox(bilevel, MakeBoxRect(400, 402, 0, 14), 1);
  Picture fewGrey = BlankPicture(700, 14);
  int level = 40;
  for (const int x : {4, 5, 259, 260, 261, 515, 516, 640, 695}) {
    for (const int y : {4, 6, 9}) fewGrey.pixels[y * fewGrey.width + x] = uint8_t(level += 7);
  }
  Picture allGrey = fewGrey;
  for (size_t i = 0; i < allGrey.pixels.size(); i += 3) allGrey.pixels[i] = uint8_t(200 + i % 37);
  for (const Picture* grey : {&fewGrey, &allGrey}) {
    for (const int reach : {1, 4}) {
      EXPECT_EQ(MeasurePaperGrain(View(*grey), View(bilevel), reach), GrainByDefinition(*grey, bilevel, reach));
    }
  }
  EXPECT_GT(GrainByDefinition(fewGrey, bilevel, 4), 0);
}

}  // namespace
}  // namespace qavlexo::test
