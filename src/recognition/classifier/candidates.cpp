#include "recognition/classifier/candidates.h"

#include <utility>

#include "base/arithmetic.h"

namespace qavlexo {
namespace {

// The sorts are written out because the order of equal distances decides between twin classes, and
// must not depend on the standard library.

// A selection over the whole list: each slot in turn takes the first of the nearest that are left.
void SelectNearestByScanning(std::span<GlyphCandidate> list, size_t keep) {
  for (auto slot = list.begin(); slot != list.begin() + keep; ++slot) {
    std::iter_swap(slot, std::ranges::min_element(slot, list.end(), {}, &GlyphCandidate::distance));
  }
}

constexpr size_t kMostTrackedCandidates = 2048;

// No candidate farther than the keep-th nearest is ever taken, so the same swaps are found by looking only among those
// that are not: the tracked. Each holds its place in the list, which changes when a swap moves it out of a slot.
// False, with the list unchanged, when the list is too long for this.
bool SelectNearestAmongTracked(std::span<GlyphCandidate> list, size_t keep) {
  if (list.size() > kMostTrackedCandidates || keep == 0) return false;
  std::array<uint32_t, kMostTrackedCandidates> distances;
  const auto sorted = std::span(distances).first(list.size());
  std::ranges::transform(list, sorted.begin(), &GlyphCandidate::distance);
  std::ranges::nth_element(sorted, sorted.begin() + (keep - 1));
  const uint32_t farthestTaken = sorted[keep - 1];

  std::array<uint16_t, kMostTrackedCandidates> places;
  size_t tracked = 0;
  for (size_t at = 0; at < list.size(); ++at) {
    if (list[at].distance <= farthestTaken) places[tracked++] = uint16_t(at);
  }
  for (size_t slot = 0; slot < keep; ++slot) {
    size_t taken = 0, inSlot = tracked;
    for (size_t i = 0; i < tracked; ++i) {
      const GlyphCandidate& candidate = list[places[i]];
      const GlyphCandidate& best = list[places[taken]];
      if (candidate.distance < best.distance || (candidate.distance == best.distance && places[i] < places[taken])) {
        taken = i;
      }
      if (places[i] == slot) inSlot = i;
    }
    std::swap(list[slot], list[places[taken]]);
    if (inSlot != tracked) places[inSlot] = places[taken];
    places[taken] = places[--tracked];
  }
  return true;
}

void MoveNearestToFront(std::span<GlyphCandidate> list, size_t keep) {
  if (!SelectNearestAmongTracked(list, keep)) SelectNearestByScanning(list, keep);
}

void MoveFarthestToBack(std::span<GlyphCandidate> list, size_t keep) {
  for (auto slot = list.rbegin(); slot != list.rend() - keep; ++slot) {
    std::iter_swap(slot, std::ranges::max_element(slot, list.rend(), {}, &GlyphCandidate::distance));
  }
}

void InsertionSort(std::span<GlyphCandidate> list, size_t gap) {
  for (size_t i = gap; i < list.size(); ++i) {
    for (size_t k = i; k >= gap && list[k - gap].distance > list[k].distance; k -= gap) {
      std::swap(list[k - gap], list[k]);
    }
  }
}

// Stable for short lists, a Shell sort for long ones.
void SortAscending(std::span<GlyphCandidate> list) {
  constexpr size_t kLongList = 8;
  size_t gap = 1;
  while (list.size() >= kLongList && 3 * gap + 1 < list.size()) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) InsertionSort(list, gap);
}

}  // namespace

std::span<GlyphCandidate> SelectSmallestK(std::span<GlyphCandidate> candidates, size_t keep) {
  if (candidates.size() > 2 * keep) {
    MoveNearestToFront(candidates, keep);
  } else if (candidates.size() > keep) {
    MoveFarthestToBack(candidates, keep);
  }
  const std::span<GlyphCandidate> kept = candidates.first(std::min(keep, candidates.size()));
  SortAscending(kept);
  return kept;
}

std::span<GlyphCandidate> KeepNearClusters(std::span<GlyphCandidate> clusters, int ratio, size_t keep) {
  uint32_t best = kNoDistance;
  for (const GlyphCandidate& cluster : clusters) best = std::min(best, cluster.distance);
  const uint32_t limit = best < kNoDistance ? ScaleDistance(best, ratio) : kNoDistance;
  const auto dropped =
      std::ranges::remove_if(clusters, [limit](const GlyphCandidate& cluster) { return cluster.distance > limit; });
  const std::span<GlyphCandidate> near = clusters.first(clusters.size() - dropped.size());
  return near.size() > keep ? SelectSmallestK(near, keep) : near;
}

std::span<GlyphCandidate> CutAtRatio(std::span<GlyphCandidate> sorted, int ratio) {
  if (sorted.empty()) return sorted;
  const uint32_t limit = ScaleDistance(sorted[0].distance, ratio);
  size_t count = 1;
  while (count < sorted.size() && sorted[count].distance <= limit) ++count;
  return sorted.first(count);
}

uint16_t EarlyConfidence(std::span<const GlyphCandidate> shortlist, int clearRatio) {
  if (shortlist.size() == 1) return kSoleCandidateConfidence;
  const bool isClear = shortlist[1].distance > ScaleDistance(shortlist[0].distance, clearRatio);
  return isClear ? kClearWinnerConfidence : 0;
}

uint16_t ComputeConfidence(uint32_t bestDistance, uint32_t secondDistance, ClassBounds bounds) {
  const int best = IntegerSqrt(bestDistance);
  const int second = IntegerSqrt(secondDistance);
  const int lead = 4 * second >= 7 * best ? 100 : (second - best) * 100 / best + 25;
  if (best <= bounds.lower) return static_cast<uint16_t>(lead);
  if (best >= bounds.upper) return 1;
  const int closeness = (bounds.upper - best) * 100 / (bounds.upper - bounds.lower);
  return static_cast<uint16_t>(std::max(1, (lead * closeness + 50) / 100));
}

}  // namespace qavlexo
