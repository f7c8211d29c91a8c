/*
 * Checks the pixel and histogram routines on small made-up inputs. Expected values come from a
 * plain second computation, from sums done by hand or from ImageMagick. The filters, turns and
 * edge finder run inside an Arena, which fails the test if work memory is not given back.
 */
#include <numeric>

#include "fixtures.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/filters.h"
#include "preprocess/raster/histograms.h"
#include "preprocess/raster/otsu.h"

namespace qavlexo::test {
namespace {

using testing::Each;
using testing::ElementsAre;

// The filters work in place, while the expected pictures are computed from the untouched original,
// so a filter that read a neighbour it had already written would differ.
TEST(Filters, WorkFromUnfilteredNeighboursAndKeepTheBorder) {
  const Arena arena;
  const Picture original = Toned(Noise(53, 9), [](int grey, double) { return grey * grey * grey / 65'536; });
  Picture mean = original, sobel = original, expectedMean = original, expectedSobel = original;
  for (int y = 1; y < original.height - 1; ++y) {
    for (int x = 1; x < original.width - 1; ++x) {
      int sum = 0, across = 0, down = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int grey = At(View(original), x + dx, y + dy);
          sum += grey;
          across += dx * (dy ? 1 : 2) * grey;
          down += dy * (dx ? 1 : 2) * grey;
        }
      }
      At(View(expectedMean), x, y) = uint8_t(sum / 9.0 + 0.5);
      At(View(expectedSobel), x, y) = std::min(255, std::abs(across) + std::abs(down));
    }
  }
  ASSERT_TRUE(MeanFilter3x3(View(mean)) && SobelMagnitude(View(sobel)));
  EXPECT_EQ(mean.pixels, expectedMean.pixels);
  EXPECT_EQ(sobel.pixels, expectedSobel.pixels);
}

// A single level gives 1, and so does a dark class at level 0. In the last case the 254s alone add
// up to 7,620,000,000, past 32 bits.
TEST(Otsu, NamesTheLastLevelOfTheDarkClass) {
  const struct {
    std::vector<std::pair<int, int>> levels;
    int threshold;
  } cases[] = {{{{90, 500}}, 1},
               {{{0, 100}, {255, 900}}, 1},
               {{{40, 100}, {200, 900}}, 40},
               {{{20, 300}, {60, 300}, {190, 300}, {230, 300}}, 60},
               {{{20, 2'000'000}, {60, 2'000'000}, {230, 2'000'000}, {254, 30'000'000}}, 60}};
  for (const auto& [levels, threshold] : cases) {
    LevelCounts counts{};
    for (const auto& [level, count] : levels) counts[level] = count;
    EXPECT_EQ(OtsuThresholdOfLevels(counts), threshold);
  }

  Picture picture = BlankPicture(100, 100, 200);
  // The region's bounds are inclusive, unlike FillBox's: ending at 59 takes in the one dark pixel,
  // ending at 58 leaves a single level.
  FillBox(picture, {59, 60, 59, 60}, 70);
  EXPECT_EQ(ComputeOtsuThreshold(View(picture), {10, 59, 10, 59}), 70);
  EXPECT_EQ(ComputeOtsuThreshold(View(picture), {10, 58, 10, 59}), 1);
}

TEST(Histograms, PeaksNeedARiseAndAFall) {
  // The 9 has no rise before it, and the run of 5s counts once, at its last index. The taller 8
  // comes third and is not returned.
  SizeCounts counts{9, 3, 5, 5, 5, 2, 1, 4, 0, 8};
  EXPECT_EQ(FindTwoPeaks(counts), (std::array{4, 7}));
  std::iota(counts.begin(), counts.end(), 0);
  EXPECT_FALSE(FindTwoPeaks(counts));
}

// The weights sum to one, the middle one being 0.0998. Entry 0 also stands in for the 13 before
// it, and so keeps (1 + 0.0998) / 2 of its count.
TEST(Histograms, GaussReachesThirteenEntriesAndClampsAtTheEnds) {
  const Arena arena;
  SizeCounts counts{};
  counts[0] = counts[100] = 100'000;
  GaussSmoothHistogram(counts, 4.0f);
  EXPECT_NEAR(counts[100], 9'981, 2);
  EXPECT_NEAR(counts[0], 54'990, 2);
  EXPECT_GT(counts[113], 0);
  EXPECT_EQ(counts[114], 0);
}

TEST(Histograms, GaussSmoothsAlikeWithOrWithoutWorkMemory) {
  SizeCounts withArena{};
  withArena[50] = withArena[51] = 1'000;
  SizeCounts without = withArena;
  {
    const Arena arena;
    GaussSmoothHistogram(withArena, 4.0f);
  }
  GaussSmoothHistogram(without, 4.0f);
  EXPECT_EQ(without, withArena);
  // Equality alone would also hold if neither call had smoothed anything.
  EXPECT_LT(without[50], 1'000);
}

// Trimmed to 6, 0, 0, 6, the mean is 3 and the variance 9. The squares of the stripes sum past 32
// bits.
TEST(Histograms, VarianceIgnoresZerosAtTheEndsOnly) {
  EXPECT_EQ(ComputeProfileVariance(std::vector<uint16_t>{0, 0, 6, 0, 0, 6, 0}), 9u);
  EXPECT_EQ(ComputeProfileVariance(std::vector<uint16_t>{0, 0}), 0u);
  std::vector<uint16_t> stripes(7'200, 7'000);
  std::fill_n(stripes.begin(), 3'600, 1'000);
  EXPECT_EQ(ComputeProfileVariance(stripes), 9'000'000u);
}

TEST(IndexSort, OrdersByKeyAndLosesNoIndex) {
  const Picture noise = Noise(700, 1);
  const std::vector<int> keys(noise.pixels.begin(), noise.pixels.end());
  std::vector<int> all(keys.size());
  std::iota(all.begin(), all.end(), 0);
  std::vector<int> indices = all;
  SortIndexByKey(indices, keys);
  EXPECT_TRUE(std::ranges::is_sorted(indices, {}, [&](int index) { return keys[index]; }));
  // Order alone would pass with one index written twice and another lost.
  EXPECT_TRUE(std::ranges::is_permutation(indices, all));
}

TEST(Turns, AgreeWithImageMagick) {
  const Arena arena;
  for (const int channels : {1, 3}) {
    for (const auto& [degrees, turn] : {std::pair{90, &RotateImage90}, {180, RotateImage180}, {270, RotateImage270}}) {
      Picture picture = Noise(131, 70, channels);
      const Picture expected = Convert(picture, "-rotate " + std::to_string(degrees));
      ASSERT_TRUE(turn(ImageOf(picture)));
      EXPECT_EQ(picture.pixels, expected.pixels) << degrees << " degrees, " << channels << " channels";
    }
  }
}

TEST(Canny, AStepGivesALineOnePixelWide) {
  const Arena arena;
  Picture grey = BlankPicture(8, 12, 255);
  Picture edges = BlankPicture(8, 12, 77);
  ASSERT_TRUE(DetectCannyEdges(View(grey), View(edges)));
  EXPECT_THAT(edges.pixels, Each(0));

  FillBox(grey, {0, 4, 0, 12}, 0);
  ASSERT_TRUE(DetectCannyEdges(View(grey), View(edges)));
  // The step lies between columns 3 and 4; only the dark side is marked, in the top and bottom
  // rows too.
  for (int y = 0; y < edges.height; ++y) {
    const auto row = Row(View(edges), y);
    EXPECT_THAT(std::vector(row.begin(), row.end()), ElementsAre(0, 0, 0, 255, 0, 0, 0, 0));
  }
}

TEST(Canny, FaintEdgesStayOnlyWhereTheyContinueAStrongOne) {
  const Arena arena;
  Picture grey = BlankPicture(60, 60, 200);
  // This step fades from 60 levels at the top to 20 from row 40 down, as faint as the separate
  // step at column 40, which must vanish.
  for (int y = 0; y < 60; ++y) FillBox(grey, MakeBoxRect(0, 10, y, y + 1), std::min(180, 140 + y));
  FillBox(grey, {40, 60, 0, 60}, 180);
  Picture edges = grey;
  ASSERT_TRUE(DetectCannyEdges(View(grey), View(edges)));
  EXPECT_EQ(At(View(edges), 9, 55), 255);
  EXPECT_EQ(InkIn(edges, {30, 60, 0, 60}), 30 * 60);
}

TEST(Canny, FollowsDiagonalsAroundADisc) {
  const Arena arena;
  Picture grey = BlankPicture(80, 80);
  for (int y = 0; y < 80; ++y) {
    // The level climbs from 0 to 255 between 24 and 26.55 pixels from the centre, which puts the
    // edge near 25.
    for (int x = 0; x < 80; ++x) At(View(grey), x, y) = std::clamp(100 * (std::hypot(x - 40, y - 40) - 24), 0., 255.);
  }
  Picture edges = grey;
  ASSERT_TRUE(DetectCannyEdges(View(grey), View(edges)));
  const ArenaMark mark;
  const auto outlines = LabelComponentsByRuns(View(edges), 255).value();
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(BoxOf(outlines[0]), (InclusiveBox{15, 65, 15, 65}));
  // A circle of radius 25 is about 157 pixels round, so an outline two pixels thick would exceed
  // this.
  EXPECT_LT(outlines[0].pixelCount, 220);
}

}  // namespace
}  // namespace qavlexo::test
