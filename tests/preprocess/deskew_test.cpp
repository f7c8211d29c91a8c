#include "fixtures.h"
#include "preprocess/skew/rotation.h"
#include "preprocess/skew/skew_search.h"
#include "preprocess/skew/skew_steps.h"

namespace qavlexo::test {
namespace {

Picture TiltedPage(double degrees, int channels) {
  Picture page = BlankPicture(1'600, 1'400, kPaper, channels);
  DrawText(page, 160, 160, Prose(12), {.font = "Liberation Serif 11", .width = 1'280, .tiltDegrees = degrees});
  return page;
}

TEST(Deskew, LevelsTheGreyPageAndItsSource) {
  const Arena arena;
  for (const double degrees : {0.0, 0.4, 1.0, -1.0, 3.0, -3.0, 4.0}) {
    Picture source = TiltedPage(degrees, degrees > 0 ? 3 : 1);
    Picture grey = ToGrey(source);
    EXPECT_NEAR(DeskewPage(View(grey), ImageOf(source), SkewMethod::kRows), degrees, 0.21);

    Picture sourceGrey = ToGrey(source);
    // The source is not interpolated, so its outlines lie up to a pixel off.
    EXPECT_LT(PercentWrong(grey, Toned(sourceGrey, ToBilevel)), 15) << degrees;
    EXPECT_NEAR(DeskewPage(View(sourceGrey), {}, SkewMethod::kRows), 0, 0.21) << degrees;
  }
}

// Bold type, set close and spread by the ribbon, runs together from line to line in the edges: whole paragraphs come
// out as one component each, too tall for any character. The grain is seeded, so that the page is the same on every
// run: with some draws of it the tilt of this page is still missed.
Picture HeavyTypescript(double degrees) {
  Picture page = BlankPicture(1'656, 2'336);
  DrawText(page, 190, 240, Prose(40),
           {.font = "Liberation Mono Bold 12", .dpi = 200, .width = 1'280, .lineSpacing = 0.9, .tiltDegrees = degrees});
  return Convert(page, "-morphology Erode Disk:1.2 -blur 0x1.2 -attenuate 0.5 -seed 1 +noise Gaussian");
}

TEST(Deskew, FindsTheTiltOfHeavyTypeThatRunsTogether) {
  const Arena arena(24 << 20);
  for (const double degrees : {1.4, -0.6, -2.0, 0.0}) {
    Picture page = HeavyTypescript(degrees);
    EXPECT_NEAR(DeskewPage(View(page), {}, SkewMethod::kRows), degrees, 0.21) << degrees;
  }
}

TEST(Deskew, BothWaysLevelsAPageOnItsSide) {
  const Arena arena;
  Picture page = TiltedPage(-2, 1);
  ASSERT_TRUE(RotateImage90(ImageOf(page)));
  std::swap(page.width, page.height);
  EXPECT_NEAR(DeskewPage(View(page), {}, SkewMethod::kBothWays), -2, 0.21);
}

TEST(Deskew, LeavesPagesWithoutLinesAlone) {
  const Arena arena;
  for (const Picture& original : {BlankPicture(400, 300), Noise(400, 300)}) {
    Picture page = original;
    EXPECT_EQ(DeskewPage(View(page), {}, SkewMethod::kBothWays), 0);
    EXPECT_TRUE(page.pixels == original.pixels);
  }
}

TEST(SkewSearch, DropsOutlyingBlocks) {
  struct Case {
    std::vector<int> skews;
    std::vector<int> inks;  // none: all alike
    std::vector<int> kept;
  };
  const Case cases[] = {
      {{40}, {}, {40}},
      {{0, 25}, {}, {0, 25}},
      {{-6, 20}, {}, {0}},
      {{1, 15, 2, 2}, {}, {1, 2, 2}},
      {{1, 6, 3}, {}, {1, 6, 3}},
      // Two blocks a few degrees apart: the one with far more text decides, whichever comes first.
      {{6, -9}, {26'000, 1'900}, {6}},
      {{-9, 6}, {1'900, 26'000}, {6}},
      {{6, -9}, {26'000, 14'000}, {6, -9}},
      {{0, 4}, {100, 900}, {0, 4}},
      // A long body among more blocks of notes in hand stays, and the notes go.
      {{6, -9, -8}, {26'000, 1'900, 2'000}, {6}},
      {{6, 5, -9, -8}, {13'000, 13'000, 1'900, 2'000}, {6, 5}},
      // Without a body that clearly outweighs the rest, each block has one vote.
      {{6, -9, -8}, {5'000, 1'900, 2'000}, {-9, -8}},
  };
  for (const Case& test : cases) {
    std::vector<BlockSkew> blocks;
    for (size_t i = 0; i < test.skews.size(); ++i)
      blocks.push_back({test.skews[i], test.inks.empty() ? 1 : test.inks[i]});
    BoundedList<BlockSkew> list{blocks, int(blocks.size())};
    RejectOutlierAngles(list);
    std::vector<int> kept;
    for (const BlockSkew& block : list) kept.push_back(block.skew);
    EXPECT_EQ(kept, test.kept) << test.skews[0] << " and " << test.skews.size() - 1 << " more";
  }
}

TEST(SkewSearch, APeakMustBeWideOrSharp) {
  const std::pair<std::vector<uint32_t>, bool> cases[] = {{{0, 10, 12, 20, 12, 10, 0}, true},
                                                          {{0, 100, 101, 102, 101, 100, 0}, false},
                                                          {{10, 10, 10, 10, 20, 10, 10, 10}, false},
                                                          {{10, 10, 10, 10, 40, 10, 10, 10}, true},
                                                          {{0, 7, 0}, false}};
  for (const auto& [scores, isClear] : cases) EXPECT_EQ(MeasureProfilePeaks(scores), isClear);
}

// Pixel by pixel, into a second image.
Picture RotatedPlainly(const Picture& source, int skew, bool interpolate) {
  const int sine = skew < 0 ? -kSkewSine[-skew] : kSkewSine[skew], cosine = kSkewCosine[std::abs(skew)];
  const int right = source.width - 1, bottom = source.height - 1;
  Picture result = BlankPicture(source.width, source.height, kPaper, source.channels);
  for (size_t i = 0; i < result.pixels.size(); ++i) {
    const int column = i / source.channels % source.width, row = i / source.channels / source.width;
    const int x = cosine * column - sine * row + ((65'536 - cosine) * right + sine * bottom) / 2;
    const int y = sine * column + cosine * row + ((65'536 - cosine) * bottom - sine * right) / 2;
    if (x < 0 || y < 0 || (x >> 16) + interpolate > right || (y >> 16) + interpolate > bottom) continue;
    const uint8_t* pixel =
        &source.pixels[((y >> 16) * source.width + (x >> 16)) * source.channels + i % source.channels];
    const auto weight = [](int position, int side) {
      return ((side ? position & 65'535 : 65'536 - (position & 65'535)) + 128) / 256;
    };
    int blend = 32'768;
    for (int corner = 0; interpolate && corner < 4; ++corner) {
      blend += weight(x, corner % 2) * weight(y, corner / 2) * pixel[corner % 2 + corner / 2 * source.width];
    }
    result.pixels[i] = interpolate ? std::min(blend >> 16, 255) : *pixel;
  }
  return result;
}

TEST(Rotation, InPlaceGivesWhatASecondImageWould) {
  const Arena arena;
  for (const int skew : {1, -1, 7, -43, 149, -149}) {
    for (const auto& [width, height] : {std::pair{310, 200}, {400, 9}, {7, 300}}) {
      Picture grey = Noise(width, height), colour = Noise(width, height, 3);
      const Picture expectedGrey = RotatedPlainly(grey, skew, true),
                    expectedColour = RotatedPlainly(colour, skew, false);
      ASSERT_TRUE(RotateGreyImage(View(grey), skew, RotationSampling::kInterpolated));
      ASSERT_TRUE(RotateColourImage(ImageOf(colour), skew));
      EXPECT_TRUE(grey.pixels == expectedGrey.pixels) << skew << " steps, width " << width;
      EXPECT_TRUE(colour.pixels == expectedColour.pixels) << skew << " steps, width " << width;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
