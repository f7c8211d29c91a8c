/*
 * Checks that halving a region averages its pixels channel by channel, and that erasing covers
 * text and tables with a colour taken from around them. The erasing tests build a page by hand,
 * run the eraser on its picture through Erase, and compare the box of changed pixels and one
 * painted value with fixed numbers.
 */
#include "output/pictures.h"

#include <gmock/gmock.h>

#include "output/sample_page.h"

namespace qavlexo::test {
namespace {

// The box around all pixels that erasing changes, and the first channel of its first pixel.
std::pair<PageRect, int> Erase(SamplePage& page) {
  // The eraser paints into page.picture itself, so the old pixels must be copied before the call.
  const Picture before = page.picture;
  EraseTextFromImage(page.document, ImageOf(page.picture));
  std::pair<PageRect, int> changed{};
  for (size_t i = 0; i < before.pixels.size(); ++i) {
    if (before.pixels[i] == page.picture.pixels[i]) continue;
    // With 3 channels and a width of 64, byte 400 belongs to pixel 133, which gives x = 5 and y =
    // 2.
    const int x = i / before.channels % before.width, y = i / before.channels / before.width;
    const PageRect pixel = MakePageRect(x, y, x + 1, y + 1);
    if (IsEmpty(changed.first)) changed = {pixel, page.picture.pixels[i]};
    GrowToCover(changed.first, pixel);
  }
  return changed;
}

TEST(Halving, AveragesEachChannelAndDropsAnOddEdge) {
  Picture colour = BlankPicture(4, 4, 200, 3);
  const PageImage image = ImageOf(colour);
  // The four pixels set here and below are the only full 2 by 2 group in the box. Green gives (10
  // + 20 + 30 + 40) / 4 = 25, and blue 255 / 4 is cut to 63. The 200s of column 3 and row 3 must
  // not mix in.
  std::ranges::copy(std::array{1, 10, 0, 2, 20, 0}, Row(image, 1).begin() + 3);
  std::ranges::copy(std::array{2, 30, 0, 2, 40, 255}, Row(image, 2).begin() + 3);
  for (const PageRect box : {MakePageRect(1, 1, 4, 4), MakePageRect(1, 1, 90, 90)}) {
    std::vector<uint8_t> room(HalvedRegionBytes(box, image));
    EXPECT_EQ(CropHalveRegion(box, image, room).width, 1);
    EXPECT_THAT(room, testing::ElementsAre(1, 25, 63));
  }
  EXPECT_EQ(HalvedRegionBytes(MakePageRect(3, 3, 1, 1), image), 0u);
}

TEST(Erasing, PaintsLinesWithTheColourAroundThem) {
  const struct {
    int channels;
    PageRect line, painted;
    int value;
  } cases[] = {
      {1, {20, 10, 40, 30}, {19, 9, 42, 29}, 180},
      {3, {20, 10, 40, 30}, {19, 9, 43, 30}, 180},
      {1, {20, 0, 40, 30}, {19, 0, 42, 29}, 180},
      {3, {0, 0, 64, 48}, {0, 0, 64, 48}, 255},  // nothing around it
  };
  for (const auto& [channels, line, painted, value] : cases) {
    SamplePage page(64, 48, channels);
    FillBox(page.picture, MakeBoxRect(0, 64, 0, 48), 180);
    // The ink goes beyond the line's own box, in the first case to x 19 to 42 and y 9 to 29.
    // Background painted over with the same 180 does not count as changed.
    FillBox(page.picture, MakeBoxRect(line.left - 1, line.right + 3, line.top - 1, line.bottom), kInk);
    AddGridBlock(page, line.left, line.top, "x", {Width(line), Height(line)});
    EXPECT_EQ(Erase(page), std::pair(painted, value));
  }
}

TEST(Erasing, PaintsTablesWithTheMeanOfFourCorners) {
  SamplePage page(400, 120);
  AddTable(page, {100, 200, 300}, {50, 80}, {{0, 0, ""}, {0, 1, ""}});
  const ImageView image = View(page.picture);
  // The sum is 103, and 103 / 4 is cut to 25. These pixels lie just outside the painted box, so
  // they keep their values.
  At(image, 93, 43) = 10;
  At(image, 310, 43) = 20;
  At(image, 93, 90) = 30;
  At(image, 310, 90) = 43;
  EXPECT_EQ(Erase(page), std::pair(MakePageRect(94, 44, 309, 89), 25));
}

}  // namespace
}  // namespace qavlexo::test
