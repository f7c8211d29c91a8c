/*
 * Chooses the grey level that parts ink from paper in a piece of a band, from its histogram. Where
 * few pixels are as dark as the mean, the search walks from the mean towards black; otherwise from
 * Otsu's level towards white. A valley too far from its start gives way to the start, though in
 * CJK the walk towards white may end at any distance.
 */
#include "preprocess/bands/piece_threshold.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/language.h"

namespace qavlexo {
namespace {

enum class Towards { kBlack = -1, kWhite = 1 };

// Walks the smoothed histogram until two levels in a row no longer fall. Towards black both must be as rare as the
// average or rarer, towards white as common or commoner: the foot of the paper's peak.
int FindHistogramValley(const GreyTexture& texture, int start, Towards towards) {
  const LevelCounts& counts = texture.greyHistogram;
  LevelCounts smoothed{};
  for (int level = std::max(texture.greyLow, 2); level < std::min(texture.greyHigh, 254); ++level) {
    // Starting the sum at 2 rounds the fifth to the nearest: 13 gives 3. The loop's limits keep
    // the five-level window inside the table.
    smoothed[level] = std::accumulate(counts.begin() + level - 2, counts.begin() + level + 3, 2) / 5;
  }

  const int average = texture.pixelCount / (texture.greyHigh - texture.greyLow + 1);
  const int step = int(towards);
  const int bound = towards == Towards::kBlack ? texture.greyLow : texture.greyHigh;
  int lastSeen = smoothed[start];
  const auto hasLevelledOut = [&](int level) {
    const int count = smoothed[level];
    return count >= lastSeen && (towards == Towards::kBlack ? count <= average : count >= average);
  };

  int level = start;
  while ((bound - level) * step > 0) {
    if (hasLevelledOut(level)) {
      // A lone level that stops falling is stepped over as a bump, and the next becomes the one to
      // compare with.
      if (hasLevelledOut(level + step)) break;
      level += step;
    }
    lastSeen = smoothed[level];
    level += step;
  }
  return level == bound ? start : level;
}

// The middle of the levels that part the pixels best.
std::optional<int> CentralOtsuLevel(const GreyTexture& texture) {
  constexpr double kTolerance = 1e-8;
  std::array<double, 256> share;
  std::array<double, 256> moment;
  double shareSoFar = 0;
  double momentSoFar = 0;
  for (int level = 0; level < 256; ++level) {
    const double own = double(texture.greyHistogram[level]) / texture.pixelCount;
    share[level] = shareSoFar += own;
    moment[level] = momentSoFar += level * own;
  }

  std::array<double, 256> scores;
  scores.fill(-1);
  for (int level = 1; level < 256; ++level) {
    // With all pixels on one side the score would divide by zero. A piece of a single grey
    // therefore scores nowhere and yields no level.
    if (share[level] <= kTolerance || std::abs(1 - share[level]) <= kTolerance) continue;
    const double distance = moment.back() * share[level] - moment[level];
    scores[level] = distance * distance / (share[level] * (1 - share[level]));
  }
  const double best = std::ranges::max(scores);
  if (best < 0) return std::nullopt;

  int levelSum = 0;
  int ties = 0;
  for (int level = 1; level < 256; ++level) {
    if (best - scores[level] > kTolerance) continue;
    levelSum += level;
    ++ties;
  }
  // The mean of the tied levels, rounded: with all pixels at 50 and 200, levels 50 to 199 tie, and
  // 124.5 becomes 125.
  return (2 * levelSum + ties) / (2 * ties);
}

// The highest level up to the mean that leaves enough paper; 255 for no limit.
int LightestAllowedInk(const GreyTexture& texture) {
  const int64_t mostInk = int64_t{texture.pixelCount} * (IsCjk(g_languageId) ? 5 : 7) / 10;
  int level = -1;
  for (int ink = 0; level < texture.greyMean; ++level) {
    ink += texture.greyHistogram[level + 1];
    // Stops before the level that would reach the limit: if 700 pixels are the limit and the count
    // is 690 up to level 90 and 705 up to 91, the result is 90.
    if (ink >= mostInk) break;
  }
  return level > 4 ? level : 255;
}

bool IsThinlyInked(const GreyTexture& texture) {
  const auto counts = texture.greyHistogram.begin();
  return std::accumulate(counts, counts + texture.greyMean + 1, 0) < int64_t{texture.pixelCount} * 35 / 100;
}

}  // namespace

int ComputeBandOtsuThreshold(const GreyTexture& texture) {
  if (IsThinlyInked(texture)) {
    const int mean = texture.greyMean;
    const int valley = FindHistogramValley(texture, mean, Towards::kBlack);
    // With a mean of 180 and a lowest grey of 60, a valley at 130 is taken, while one at 110 lies
    // more than 60 away and the mean stands.
    return valley < 0 || mean - valley > (mean - texture.greyLow) / 2 ? mean : valley;
  }

  const auto otsu = CentralOtsuLevel(texture);
  if (!otsu) return 0;
  const int valley = FindHistogramValley(texture, *otsu, Towards::kWhite);
  const bool isValleyNear = valley - *otsu <= (texture.greyHigh - *otsu) / 2;
  return IsCjk(g_languageId) || isValleyNear ? std::min(valley, LightestAllowedInk(texture)) : *otsu;
}

}  // namespace qavlexo
