/*
 * Runs the whole segmentation on drawn pages and compares the blocks found with the boxes drawn.
 * Segment reduces the page to ink and paper, calls SegmentPageRegions, checks what must hold on
 * any page for the memory, the map, the image and both lists, and returns the blocks for the test
 * to match. The noise test rests on those checks alone. The arena test calls SegmentPageRegions
 * directly, since Segment expects success.
 */
#include <random>

#include "drawn_page.h"
#include "support/typeset.h"

namespace qavlexo::segmentation {
namespace {

using testing::ElementsAre;

// An A4 page at 150 dots to the inch.
constexpr int kPageWidth = 1240, kPageHeight = 1754, kDpi = 150;

std::string Prose(int words) {
  constexpr const char* kWords[] = {"the",   "harbour",  "was",  "quiet,", "and",      "every",  "morning",
                                    "boats", "returned", "with", "plenty", "herring.", "Nobody", "knew"};
  // Seeding with the word count makes the text depend on that count alone, so a page is the same
  // in every run. The standard fixes this generator's numbers but not those of its distributions,
  // hence the plain remainder below.
  std::minstd_rand random(words);
  std::string text;
  while (words-- > 0) text += std::string(kWords[random() % std::size(kWords)]) + " ";
  return text;
}

InclusiveBox DrawProse(DrawnPage& page, int x, int y, int width, int words) {
  const auto lines = test::DrawText(page.picture, x, y, Prose(words),
                                    {.dpi = kDpi, .width = width, .lineSpacing = 1.1, .justify = true});
  // Needs at least one line, so words mustn't be 0. The grown box is half-open; going through its
  // width and height gives the inclusive box its right side, one less.
  BoxRect box = lines.front();
  for (const auto& line : lines) GrowToCover(box, line);
  return Sized(box.left, box.top, Width(box), Height(box));
}

// Checks what the later stages rely on.
std::vector<KindAndBox> Segment(DrawnPage& page) {
  // Leaves two values in the image: 159 and darker become ink, 160 and lighter paper.
  for (uint8_t& pixel : page.picture.pixels) pixel = pixel < 160 ? kInk : kPaper;
  const size_t bytesLeft = WorkBytesLeft();
  EXPECT_EQ(SegmentPageRegions(page.image, page.map, page.regions, page.blocks), LayoutStatus::kOk);
  // All the work memory taken during the call has to be given back by its return.
  EXPECT_EQ(WorkBytesLeft(), bytesLeft);
  EXPECT_TRUE(std::ranges::all_of(page.mapPicture.pixels, [](uint8_t mark) { return mark == 0 || mark >= 254; }));
  EXPECT_TRUE(std::ranges::all_of(page.picture.pixels, [](uint8_t label) { return label == 0 || label >= 250; }));
  for (const auto* list : {&page.regions, &page.blocks}) {
    EXPECT_TRUE(std::ranges::all_of(
        *list, [&](const RegionRecord& record) { return !IsEmpty(record) && Contains(WholeImage(page.map), record); }));
  }
  return KindsAndBoxes(page.blocks);
}

// Each side may be off by 4 pixels either way. A negative inset widens the box, so an expected
// left side of 100 accepts 96 to 104.
MATCHER_P2(IsBlockAround, kind, box, "") {
  return arg.kind == kind && Contains(Inset(box, -4), arg.box) && Contains(arg.box, Inset(box, 4));
}

TEST(RegionSegmentation, FindsColumnsHeadingAndPhotograph) {
  for (const int columns : {1, 2, 3}) {
    DrawnPage page(kPageWidth, kPageHeight);
    const auto heading =
        test::DrawText(page.picture, 200, 80, "Harbour News", {.font = "Liberation Sans 28", .dpi = kDpi});
    // Columns of 1040, 500 or 320 pixels with gutters of 40 all end at 1140, whatever their
    // number.
    const int width = 1080 / columns - 40;
    const InclusiveBox photograph = Sized(100, 220, width, 300);
    DrawBox(page, photograph);
    std::vector<testing::Matcher<KindAndBox>> expected = {
        IsBlockAround(PageBlockKind::kText, SameSides<InclusiveBox>(heading[0])),
        IsBlockAround(PageBlockKind::kTableCandidate, photograph)};
    for (int column = 0; column < columns; ++column) {
      // The first column starts at 560, below the photograph that ends on row 519; the others
      // start level with its top at 220.
      const InclusiveBox text = DrawProse(page, 100 + column * (width + 40), column ? 220 : 560, width, 360 / columns);
      expected.push_back(IsBlockAround(PageBlockKind::kText, text));
    }
    EXPECT_THAT(Segment(page), testing::UnorderedElementsAreArray(expected)) << columns << " columns";
    EXPECT_EQ(CountPixels(page.map, photograph, MapMark::kTableCandidate), Area(photograph));
  }
}

TEST(RegionSegmentation, RuledTableIsOneCandidate) {
  DrawnPage page(kPageWidth, kPageHeight);
  const InclusiveBox text = DrawProse(page, 100, 100, 1040, 150);
  for (int cell = 0; cell < 20; ++cell) {
    // Steps of 260 and 70 for boxes of 262 x 72 lay the 2 pixel rules of neighbours on each other.
    // Four cells across and five down measure 3 * 260 + 262 = 1042 by 4 * 70 + 72 = 352.
    const InclusiveBox box = Sized(100 + cell % 4 * 260, 600 + cell / 4 * 70, 262, 72);
    DrawRing(page, box, 2);
    DrawProse(page, box.left + 15, box.top + 20, 240, 2);
  }
  EXPECT_THAT(Segment(page), ElementsAre(IsBlockAround(PageBlockKind::kText, text),
                                         IsBlockAround(PageBlockKind::kTableCandidate, Sized(100, 600, 1042, 352))));
}

// The gaps between the lines open more than sixteen vertical bands at once.
TEST(RegionSegmentation, EvenlySpreadLinesAreAllText) {
  DrawnPage page(kPageWidth, kPageHeight);
  std::vector<KindAndBox> expected;
  for (int line = 0; line < 12; ++line) {
    expected.push_back({PageBlockKind::kText, DrawLetters(page, 100, 125 + 135 * line, 60, 1)});
  }
  // The boxes must match to the pixel here, without the tolerance of IsBlockAround, and in order
  // from the top.
  EXPECT_EQ(Segment(page), expected);
}

TEST(RegionSegmentation, PagesWithoutTextSucceed) {
  struct Case {
    InclusiveBox ink;
    int regions, blocks;
  };
  // In turn: no ink at all, a rule that is a region but gives no block, a picture, and a picture
  // that fills the page.
  for (const Case drawn : {Case{Sized(0, 0, 0, 0), 0, 0}, Case{Sized(50, 50, 300, 3), 1, 0},
                           Case{Sized(50, 50, 300, 200), 1, 1}, Case{Sized(0, 0, 400, 300), 1, 1}}) {
    DrawnPage page(400, 300);
    DrawBox(page, drawn.ink);
    EXPECT_EQ(std::ssize(Segment(page)), drawn.blocks);
    EXPECT_EQ(page.regions.count, drawn.regions);
    // No pixel of the map may be left free, not even on the page without ink.
    EXPECT_FALSE(BoxHolds(page.map, WholeImage(page.map), MapMark::kFree));
  }
}

TEST(RegionSegmentation, NoiseOfAnySizeGivesAWellFormedResult) {
  std::minstd_rand random(1);
  for (const auto& [width, height] : {std::pair{1, 1}, {3, 3}, {4, 300}, {37, 33}, {700, 700}}) {
    for (const unsigned inkPercent : {10, 25, 60}) {
      DrawnPage page(width, height);
      for (uint8_t& pixel : page.picture.pixels) pixel = random() % 100 < inkPercent ? kInk : kPaper;
      Segment(page);
    }
  }
}

TEST(RegionSegmentation, ReportsEveryShortageOfTheArena) {
  int shortages = 0;
  // The loop has no limit of its own; it ends at the first size that is enough or at a failed
  // assertion.
  for (size_t bytes = 1000;; bytes += 20'000) {
    DrawnPage page(200, 200);
    const InclusiveBox text = DrawLetters(page, 20, 20, 15, 5);
    // Takes all but the given bytes, so the segmentation has to manage with 1000, then 21000, then
    // 41000 and so on.
    ASSERT_NE(AllocWorkMemory(WorkBytesLeft() - bytes), nullptr);
    const LayoutStatus status = SegmentPageRegions(page.image, page.map, page.regions, page.blocks);
    if (status == LayoutStatus::kOk) {
      EXPECT_THAT(KindsAndBoxes(page.blocks), ElementsAre(KindAndBox{PageBlockKind::kText, text}));
      break;
    }
    ASSERT_EQ(status, LayoutStatus::kArenaExhausted);
    ++shortages;
  }
  // At least five failures mean that 81000 bytes were still too few. Success at the first size
  // would leave the shortage untested.
  EXPECT_GT(shortages, 4);
}

}  // namespace
}  // namespace qavlexo::segmentation
