#include "preprocess/skew/skew_search.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "base/work_arena.h"
#include "preprocess/preprocess.h"
#include "preprocess/skew/skew_steps.h"

namespace qavlexo {
namespace {

// Entry x of row y counts the ink left of column x, so that any stretch of a row is counted by one subtraction.
using RunningInk = BasicImageView<uint16_t>;

struct SkewProfiles {
  std::span<uint16_t> descending;
  std::span<uint16_t> ascending;
};

void CountRunningInk(ConstImageView block, RunningInk running) {
  for (int y = 0; y < block.height; ++y) {
    uint16_t* out = Row(running, y).data();
    uint16_t ink = *out = 0;
    for (const uint8_t pixel : Row(block, y)) *++out = ink += pixel == kInk;
  }
}

// Where each stretch of columns ends that the skew shifts by one whole number of rows: 0, 1, 2 and so on.
std::span<const int16_t> FindStretchEnds(int width, int step, std::span<int16_t> room) {
  const int sine = kSkewSine[step];
  size_t count = 0;
  for (int end = 0; end < width;) {
    end = sine == 0 ? width : std::min<int>(width, ((count + 1) * kSkewUnit + sine - 1) / sine);
    room[count++] = end;
  }
  return room.first(count);
}

void ProjectBothWays(RunningInk running, int step, std::span<int16_t> stretchRoom, const SkewProfiles& profiles) {
  const int width = running.width - 1;
  const auto stretchEnds = FindStretchEnds(width, step, stretchRoom);
  std::ranges::fill(profiles.descending, 0);
  std::ranges::fill(profiles.ascending, 0);
  for (int y = 0; y < running.height; ++y) {
    const auto row = Row(running, y);
    if (row.back() == 0) continue;
    const int tiltedRow = y * kSkewCosine[step] / kSkewUnit;
    int inkBefore = 0;
    for (int shift = 0; shift < std::ssize(stretchEnds); ++shift) {
      const int ink = row[stretchEnds[shift]] - inkBefore;
      inkBefore += ink;
      profiles.descending[tiltedRow - shift + width / 2] += ink;
      profiles.ascending[tiltedRow + shift] += ink;
    }
  }
}

int SpreadOf(const BoundedList<BlockSkew>& skews) {
  const auto [least, most] = std::ranges::minmax(Items(skews), {}, &BlockSkew::skew);
  return most.skew - least.skew;
}

// A page of one long body and a few notes in hand has more blocks of notes than of body, and the notes seldom run
// parallel to the type. Each block therefore speaks for its ink, not for one vote, and the mean of two blocks that
// disagree is right for neither.
bool OutweighsClearly(const BlockSkew& heavier, const BlockSkew& lighter) { return heavier.ink >= 2 * lighter.ink; }

// The blocks within a degree of the heaviest are the page's body when they hold at least twice the ink of all others;
// only then does ink outvote the blocks. Blocks of like weight keep one vote each, so that one large block of a
// stray skew does not tilt a page of many that agree.
bool BodyOutweighsTheRest(const BoundedList<BlockSkew>& skews) {
  const BlockSkew& heaviest = *std::ranges::max_element(Items(skews), {}, &BlockSkew::ink);
  int64_t body = 0, rest = 0;
  for (const BlockSkew& block : skews) {
    (std::abs(block.skew - heaviest.skew) <= kSkewStepsPerDegree ? body : rest) += block.ink;
  }
  return body >= 2 * rest;
}

}  // namespace

std::optional<int> SearchSkewByRows(ConstImageView block) {
  const ArenaMark mark;
  const auto runningRoom = AllocWorkArray<uint16_t>(size_t(block.width + 1) * block.height);
  const auto stretchRoom = AllocWorkArray<int16_t>(block.width);
  const SkewProfiles profiles{AllocWorkArray<uint16_t>(block.width + block.height),
                              AllocWorkArray<uint16_t>(block.width + block.height)};
  if (AnyMissing(runningRoom, stretchRoom, profiles.descending, profiles.ascending)) return std::nullopt;
  const RunningInk running = PackedView(runningRoom.data(), block.width + 1, block.height);
  CountRunningInk(block, running);

  std::array<uint32_t, 2 * kMaxSkewSteps + 1> scores{};
  const auto scoreAt = [&](int skew) -> uint32_t& { return scores[kMaxSkewSteps + skew]; };
  ProjectBothWays(running, 0, stretchRoom, profiles);
  scoreAt(0) = ComputeProfileVariance(profiles.ascending);
  if (scoreAt(0) == 0) return std::nullopt;

  constexpr int kPatience = 10;
  int best = 0;
  for (int step = 1; step <= std::min(std::abs(best) + kPatience, kMaxSkewSteps); ++step) {
    ProjectBothWays(running, step, stretchRoom, profiles);
    scoreAt(step) = ComputeProfileVariance(profiles.descending);
    scoreAt(-step) = ComputeProfileVariance(profiles.ascending);
    if (scoreAt(step) >= scoreAt(best)) best = step;
    if (scoreAt(-step) >= scoreAt(best)) best = -step;
  }
  return MeasureProfilePeaks(scores) ? std::optional(best) : std::nullopt;
}

bool MeasureProfilePeaks(std::span<const uint32_t> scores) {
  const auto first = std::ranges::find_if(scores, [](uint32_t score) { return score > 0; });
  const std::span run(first, std::find(first, scores.end(), 0u));
  if (run.size() < 2) return false;

  const size_t peak = std::ranges::max_element(run) - run.begin();
  size_t hillStart = peak;
  size_t hillEnd = peak;
  while (hillStart > 0 && run[hillStart - 1] < run[hillStart]) --hillStart;
  while (hillEnd + 1 < run.size() && run[hillEnd + 1] < run[hillEnd]) ++hillEnd;

  const double sharpness = run[peak] / (std::accumulate(run.begin(), run.end(), 0.0) / run.size());
  const double hillShare = double(hillEnd - hillStart) / (run.size() - 1);
  return (hillShare > 0.75 && sharpness > 1.2) || (hillShare > 0.25 && sharpness > 2);
}

void RejectOutlierAngles(BoundedList<BlockSkew>& skews) {
  if (skews.count == 2 && SpreadOf(skews) > 5 * kSkewStepsPerDegree) {
    skews[0] = {0, skews[0].ink + skews[1].ink};
    skews.count = 1;
  }
  if (skews.count == 2 && SpreadOf(skews) > kSkewStepsPerDegree) {
    if (OutweighsClearly(skews[1], skews[0])) RemoveAt(skews, 0);
    if (skews.count == 2 && OutweighsClearly(skews[0], skews[1])) RemoveAt(skews, 1);
  }
  if (skews.count <= 2) return;

  const bool byInk = BodyOutweighsTheRest(skews);
  const auto distanceToOthers = [&](const BlockSkew& block) {
    int64_t sum = 0;
    for (const BlockSkew& other : skews) sum += int64_t(std::abs(block.skew - other.skew)) * (byInk ? other.ink : 1);
    return sum;
  };
  while (SpreadOf(skews) > kSkewStepsPerDegree) {
    RemoveAt(skews, std::ranges::max_element(skews, {}, distanceToOthers) - skews.begin());
  }
}

}  // namespace qavlexo
