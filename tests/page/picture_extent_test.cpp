#include "page/picture_extent.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/picture.h"

namespace qavlexo::test {
namespace {

constexpr uint8_t kPaperGrey = 245;

// A photograph whose upper part is a light sky that binarisation leaves out, found as its dark lower part whose box
// stops one pixel short.
struct PictureExtent : testing::Test {
  PictureExtent() {
    FillBox(page, photograph, kPaperGrey - 40);
    FillBox(page, MakeBoxRect(photograph.left, photograph.right, 80, photograph.bottom), 60);
    layout->pictures[0] = MakePageRect(photograph.left, 80, photograph.right - 1, photograph.bottom - 1);
    layout->pictureCount = 1;
  }

  PictureBox Extended() {
    ExtendPicturesOverTint(View(page), *layout);
    return layout->pictures[0];
  }

  Picture page = BlankPicture(200, 160, kPaperGrey);
  const BoxRect photograph = MakeBoxRect(40, 160, 30, 120);
  std::unique_ptr<PageLayout> layout = std::make_unique<PageLayout>();
};

TEST_F(PictureExtent, TakesInTheTintedRowsAndColumnsUpToThePaper) {
  EXPECT_EQ(Extended(), SameSides<PageRect>(photograph));
}

TEST_F(PictureExtent, StopsAtAZone) {
  BoxOf(layout->zones[0]) = MakePageRect(100, 20, 180, 49);  // its last row
  layout->zoneCount = 1;
  EXPECT_EQ(Extended(), MakePageRect(40, 50, 160, 120));
}

TEST_F(PictureExtent, LeavesOutAPaleGroundAndAFrame) {
  FillBox(page, MakeBoxRect(40, 160, 30, 80), kPaperGrey - 20);
  EXPECT_EQ(Extended().top, 80);

  // A row a fifth of which is paper is a frame's.
  FillBox(page, MakeBoxRect(40, 160, 30, 80), kPaperGrey - 40);
  FillBox(page, MakeBoxRect(40, 64, 60, 61), kPaperGrey);
  EXPECT_EQ(Extended().top, 61);
}

TEST_F(PictureExtent, StaysAsFoundOnADarkGround) {
  FillBox(page, MakeBoxRect(0, 200, 0, 160), 40);
  FillBox(page, MakeBoxRect(10, 30, 10, 14), 250);  // a white word
  FillBox(page, MakeBoxRect(photograph.left, photograph.right, 80, photograph.bottom), 60);
  const PictureBox found = layout->pictures[0];
  EXPECT_EQ(Extended(), found);
}

}  // namespace
}  // namespace qavlexo::test
