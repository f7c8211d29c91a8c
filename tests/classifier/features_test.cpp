/*
 * Works out by hand, on very small inputs, how a glyph turns into numbers and how those numbers
 * rank its classes. A picture is resampled to a grid of ink cells, the grid yields shape, outline
 * or CJK features, and a projection turns features into signed bytes. The candidate tests start
 * from plain distances instead and cover selection and confidence. The tests share no state, and
 * their expected values are exact, so a change of rounding or of tie order fails here.
 */
#include "recognition/classifier/features.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "fixtures.h"
#include "recognition/classifier/candidates.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;

TEST(FeaturesTest, ResamplingBlendsTowardsTheNextPixelAndStopsAtTheLast) {
  Picture picture = BlankPicture(2, 2);
  FillBox(picture, MakeBoxRect(0, 1, 0, 2), kInk);
  // Column i of the 32 samples the picture at i / 16, so its share of ink is (16 - i) / 16.
  // Columns 0 to 8 keep at least half, which makes 9; from column 16 on there is only the blank
  // last pixel.
  EXPECT_EQ(ResampleGlyphBilinear<32>(View(picture)).inkCount, 9 * 32);
  EXPECT_EQ(ResampleGlyphNearest48(View(picture)).inkCount, 24 * 48);
  const AlnumGrid grid = ResampleGlyphBilinear<32>(View(picture));
  // In each row of zones, 8 by 8 cells each, the first is full with 64 of the 288 ink cells and
  // the second holds only column 8, so 8 cells: hence 113 against 14.
  EXPECT_THAT(ComputeCoarseShape(grid, View(picture)),
              ElementsAre(113, 14, 0, 0, 113, 14, 0, 0, 113, 14, 0, 0, 113, 14, 0, 0, 100));
}

TEST(FeaturesTest, OutlineCountsInItsDirectionAndCornersInSeveral) {
  const Picture block = SolidInk(255, 7);
  const DirectionFeatures frame = ComputeDirectionFeatures(ExtractGlyphOutline(ResampleGlyphBilinear<32>(View(block))));
  EXPECT_THAT(std::span(frame).first(16), ElementsAre(64, 64, 64, 64, 0, 0, 0, 0, 0, 0, 0, 0, 64, 64, 64, 64));
  // The corner zones score 64 here and in the first sixteen values, because a horizontal and a
  // vertical edge meet in them.
  EXPECT_THAT(std::span(frame).subspan(16, 8), ElementsAre(64, 0, 0, 64, 64, 0, 0, 64));
  EXPECT_THAT(std::span(frame).last(32), testing::Each(0));

  GlyphGrid<24> falling;
  for (int i = 0; i < 24; ++i) falling.Row(i)[i] = 1;
  const DirectionFeatures diagonal = ComputeDirectionFeatures(falling);
  // Each direction has sixteen zones, four by four, so the zones on the falling diagonal are 0, 5,
  // 10 and 15 of the fourth direction.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(diagonal[i], i >= 48 && i % 16 % 5 == 0 ? 48 : 0) << i;
}

TEST(FeaturesTest, CjkZonesHoldEdgeDirectionsAndTheShareOfInk) {
  const Picture block = SolidInk(9, 9);
  const CjkFeatures features = ComputeCjkFeatures(ResampleGlyphNearest48(View(block)));
  // The second zone of each division lies on the top edge: one row of edge cells above solid ink.
  EXPECT_THAT(std::span(features).subspan(10, 10), ElementsAre(0, 0, 78, 0, 0, 0, 0, 0, 97, 0));
  EXPECT_THAT(std::span(features).subspan(370, 10), ElementsAre(0, 0, 88, 0, 0, 0, 0, 0, 92, 0));
}

TEST(FeaturesTest, ProjectionRoundsAwayFromZeroAndSaturatesWithoutOverflow) {
  std::array<int8_t, 3> projected;
  // The sum is divided by 65536 and the 5 added: 2 * 16384 is exactly one half and rounds to 1,
  // giving 6; its negative rounds to -1, giving 4; 2 * 16383 falls just short and gives 5.
  ASSERT_TRUE(ProjectFeatures(std::array<uint8_t, 1>{2}, std::array<int16_t, 3>{16384, -16384, 16383}, 5, projected));
  EXPECT_THAT(projected, ElementsAre(6, 4, 5));

  std::vector<int16_t> weights(3000, INT16_MAX);
  std::fill_n(weights.begin(), 1500, INT16_MIN);
  ASSERT_TRUE(ProjectFeatures(std::vector<uint8_t>(1000, 255), weights, 0, projected));
  // Each output takes 1000 consecutive weights. The first sum is about -8.4 billion, too large for
  // 32 bits; the second has 500 weights of each sign and leaves -127500 / 65536, about -1.9, which
  // rounds to -2.
  EXPECT_THAT(projected, ElementsAre(-128, -2, 127));
  // Features that are all zero are refused, although the sizes fit.
  EXPECT_FALSE(ProjectFeatures(std::vector<uint8_t>(1000, 0), weights, 0, projected));
}

TEST(CandidatesTest, KeepsTheNearestWithAFixedOrderOfTies) {
  const auto select = [](std::vector<uint32_t> distances, size_t keep) {
    std::vector<GlyphCandidate> list;
    for (const uint32_t distance : distances) list.push_back({distance, uint16_t(list.size())});
    std::vector<int> kept;
    for (const GlyphCandidate& candidate : SelectSmallestK(list, keep)) kept.push_back(candidate.index);
    return kept;
  };
  EXPECT_THAT(select({7, 3, 3, 9, 1}, 2), ElementsAre(4, 1));
  EXPECT_THAT(select({9, 5, 5, 5}, 2), ElementsAre(3, 1));
  // Asking for more than there is returns the whole list in rising order.
  EXPECT_THAT(select({5, 2, 3, 4, 2, 6, 7, 8, 1}, 20), ElementsAre(8, 1, 4, 2, 3, 0, 5, 6, 7));
}

// The order of ties among the kept is that of a selection which swaps each nearest into the next slot, however long the
// list and however many share a distance.
TEST(CandidatesTest, TiesInLongListsKeepTheOrderOfASwappingSelection) {
  // A stable sort would not do as the reference, because each swap moves the displaced entry
  // behind others of its distance: distances 3, 3, 1 come out as 2, 1, 0, not 2, 0, 1.
  const auto bySwapping = [](std::vector<GlyphCandidate> list, size_t keep) {
    for (size_t slot = 0; slot < keep; ++slot) {
      size_t nearest = slot;
      for (size_t i = slot; i < list.size(); ++i) nearest = list[i].distance < list[nearest].distance ? i : nearest;
      std::swap(list[slot], list[nearest]);
    }
    std::vector<int> kept;
    for (size_t i = 0; i < keep; ++i) kept.push_back(list[i].index);
    return kept;
  };
  std::mt19937 random(3);
  // The spread is far below the length, so ties abound: 3000 entries share 50 distances, about 60
  // to each.
  for (const auto [length, keep, spread] : {std::array{60, 5, 6}, {500, 40, 30}, {1600, 15, 200}, {3000, 20, 50}}) {
    std::vector<GlyphCandidate> list;
    for (int i = 0; i < length; ++i) list.push_back({uint32_t(random() % unsigned(spread)), uint16_t(i)});
    std::vector<int> kept;
    std::vector<GlyphCandidate> copy = list;
    for (const GlyphCandidate& candidate : SelectSmallestK(copy, keep)) kept.push_back(candidate.index);
    EXPECT_EQ(kept, bySwapping(list, keep)) << length;
  }
}

TEST(CandidatesTest, ConfidenceRisesWithTheLeadAndFadesBetweenTheBounds) {
  const struct {
    uint32_t best, second;
    int confidence;
  } cases[] = {{0, 0, 100}, {40, 40, 25}, {40, 69, 97}, {40, 70, 100}, {50, 75, 38}, {59, 59, 1}, {60, 500, 1}};
  for (const auto& [best, second, confidence] : cases) {
    // Distances go in squared, the bounds plain. The cases fit 25 points plus the lead in percent
    // of the best, faded between the bounds: 50 against 75 gives 25 + 50 = 75, and halfway from 40
    // to 60 leaves 37.5, so 38.
    EXPECT_EQ(ComputeConfidence(best * best, second * second, {.upper = 60, .lower = 40}), confidence) << best;
  }
}

}  // namespace
}  // namespace qavlexo::test
