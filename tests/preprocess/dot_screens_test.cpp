#include <cmath>
#include <numbers>

#include "fixtures.h"

namespace qavlexo::test {
namespace {

// A tint: square dots of `dot` pixels every `period` pixels both ways, over a box.
void Screen(Picture& picture, BoxRect box, int period, int dot, uint8_t level = 30) {
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (x % period < dot && y % period < dot) picture.pixels[size_t(y) * picture.width + x] = level;
    }
  }
}

// The dots of a clustered screen grow from the middle of their cell as the tone darkens.
constexpr int kClusterOrder[4][4] = {{12, 5, 9, 13}, {8, 0, 1, 6}, {11, 3, 2, 10}, {15, 7, 4, 14}};

// A photograph printed through a screen of four pixels: a tone that rises and falls across the box.
void HalftonePhotograph(Picture& picture, BoxRect box) {
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double u = double(x - box.left) / Width(box), v = double(y - box.top) / Height(box);
      const int darkPixels = int(16.99 * (0.5 + 0.45 * std::sin(5 * u + 3 * v) * std::cos(4 * v - 2 * u)));
      if (kClusterOrder[(y - box.top) % 4][(x - box.left) % 4] < darkPixels) {
        picture.pixels[size_t(y) * picture.width + x] = 25;
      }
    }
  }
}

int DarkPixels(const Picture& picture) {
  return int(std::ranges::count_if(picture.pixels, [](uint8_t pixel) { return pixel < 128; }));
}

// Of the letters' ink on paper, the share that is ink on the cleared tint as well, in percent.
double PercentKept(const Picture& paper, const Picture& cleared) {
  int ink = 0, kept = 0;
  for (size_t i = 0; i < paper.pixels.size(); ++i) {
    ink += paper.pixels[i] < 64;
    kept += paper.pixels[i] < 64 && cleared.pixels[i] < 128;
  }
  return 100.0 * kept / ink;
}

// Letters on a tint keep their ink, and the dots go but for a few beside the letters, whatever the screen's period,
// density and blur. Left, the dots would hold several times the letters' ink.
TEST(DotScreens, LeaveTheLettersOnATintAsOnPaper) {
  const struct {
    int period, dot;
    bool blurred;
  } cases[] = {{4, 2, false}, {4, 2, true}, {3, 1, false}, {5, 2, false}, {6, 3, false}, {8, 4, false}, {8, 3, false}};
  for (const auto& [period, dot, blurred] : cases) {
    SCOPED_TRACE(testing::Message() << dot << " in " << period << (blurred ? ", blurred" : ""));
    const Arena arena(40 << 20);
    Picture paper = BlankPicture(1000, 300);
    DrawText(paper, 40, 40, Prose(2), {.font = "Liberation Sans Bold 11", .width = 900});
    Picture tinted = BlankPicture(1000, 300);
    Screen(tinted, MakeBoxRect(20, 980, 20, 280), period, dot);
    DrawText(tinted, 40, 40, Prose(2), {.font = "Liberation Sans Bold 11", .width = 900});
    if (blurred) tinted = Convert(tinted, "-blur 0x0.6");
    RemoveDotScreens(View(tinted));
    EXPECT_GT(PercentKept(paper, tinted), 97);
    EXPECT_LT(DarkPixels(tinted), 5 * DarkPixels(paper) / 4);
  }
}

// The same screen turned by `degrees`, as a page scanned a little askew holds it.
void TiltedScreen(Picture& picture, BoxRect box, int period, int dot, double degrees) {
  const double turn = degrees * std::numbers::pi / 180, cos = std::cos(turn), sin = std::sin(turn);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double u = cos * x + sin * y + 100 * period, v = cos * y - sin * x + 100 * period;
      if (std::fmod(u, period) < dot && std::fmod(v, period) < dot) picture.pixels[size_t(y) * picture.width + x] = 40;
    }
  }
}

// Where a screen's dots touch the hairlines and serifs of a face, the strokes keep their pixels: painting a touching
// dot's whole box cut them.
TEST(DotScreens, KeepTheHairlinesThatTouchTheDots) {
  const struct {
    int dpi, period, dot;
    const char* font;
  } cases[] = {{200, 4, 2, "Liberation Serif 12"}, {300, 7, 3, "Liberation Serif 11"}, {300, 4, 2, "DejaVu Serif 10"}};
  for (const auto& [dpi, period, dot, font] : cases) {
    SCOPED_TRACE(testing::Message() << font << ", " << dot << " in " << period << " at " << dpi << " dpi");
    const Arena arena(40 << 20);
    constexpr const char* kWords = "The morning gardener trimmed eleven willow hedges";
    Picture paper = BlankPicture(1200, 200);
    DrawText(paper, 30, 40, kWords, {.font = font, .dpi = dpi});
    Picture tinted = BlankPicture(1200, 200);
    Screen(tinted, MakeBoxRect(10, 1190, 10, 190), period, dot, 40);
    DrawText(tinted, 30, 40, kWords, {.font = font, .dpi = dpi});
    RemoveDotScreens(View(tinted));
    EXPECT_GT(PercentKept(paper, tinted), 99.3);
  }
}

// A screen turned by a fraction of a degree drifts off the lattice found in one tile; it goes all the same.
TEST(DotScreens, FollowATiltedScreen) {
  for (const double degrees : {0.4, 1.0}) {
    SCOPED_TRACE(testing::Message() << degrees << " degrees");
    const Arena arena(40 << 20);
    Picture paper = BlankPicture(1600, 400);
    DrawText(paper, 60, 60, Prose(2), {.font = "Liberation Sans 11", .width = 1400});
    Picture tinted = BlankPicture(1600, 400);
    TiltedScreen(tinted, MakeBoxRect(20, 1580, 20, 380), 5, 2, degrees);
    DrawText(tinted, 60, 60, Prose(2), {.font = "Liberation Sans 11", .width = 1400});
    RemoveDotScreens(View(tinted));
    EXPECT_GT(PercentKept(paper, tinted), 97);
    EXPECT_LT(DarkPixels(tinted), 5 * DarkPixels(paper) / 4);
  }
}

TEST(DotScreens, LeaveAHalftonePhotographAlone) {
  const Arena arena(40 << 20);
  Picture page = BlankPicture(1400, 1000);
  HalftonePhotograph(page, MakeBoxRect(100, 1300, 50, 950));
  const int before = DarkPixels(page);
  RemoveDotScreens(View(page));
  EXPECT_GT(DarkPixels(page), 97 * before / 100);
}

// The larger dots of a dotted rule along a tint's edge are no part of the screen.
TEST(DotScreens, LeaveADottedRuleBesideATint) {
  const Arena arena(40 << 20);
  Picture page = BlankPicture(800, 200);
  Screen(page, MakeBoxRect(20, 780, 20, 100), 4, 2);
  for (int x = 20; x < 780; x += 6) FillBox(page, MakeBoxRect(x, x + 3, 100, 103), 30);
  RemoveDotScreens(View(page));
  EXPECT_EQ(InkIn(Toned(page, ToBilevel), MakeBoxRect(0, 800, 98, 105)), 127 * 9);
  EXPECT_LT(InkIn(Toned(page, ToBilevel), MakeBoxRect(20, 780, 20, 96)), 100);
}

}  // namespace
}  // namespace qavlexo::test
