/*
 * Turns a stretch of a cell into a list of ink counts and searches such lists for thin places.
 * MeasureInkProfile fills the list from the cell's region, and the other functions work on plain
 * spans, with indexes relative to the first entry. To get back to a zone coordinate, add the
 * profile's origin.
 */
#include "recognition/cells/ink_profile.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <numeric>

#include "recognition/cells/ink.h"

namespace qavlexo {

std::optional<InkProfile> MeasureInkProfile(ZoneState& zone, const CharCell& cell, CutAxis axis, int from, int to,
                                            int narrowFrom) {
  assert(narrowFrom <= kMaxProfileLength);
  const bool columns = axis == CutAxis::kColumn;
  const bool isInside = columns ? cell.left < from && to < cell.right : cell.top < from && to < cell.bottom;
  if (!isInside || to - from < kLeastCutWindow || !SelectRegionForCell(zone, cell)) return std::nullopt;

  InkProfile profile = {from, to - from};
  // A window from 10 to 40 with narrowFrom 24 becomes 22 positions from 14 on, with the same
  // middle. The length thus stays below narrowFrom, which the assertion keeps within the array.
  if (profile.length >= narrowFrom) profile = {(from + to - narrowFrom) / 2 + 1, narrowFrom - 2};
  const RegionImage& region = zone.region;
  BoxRect box = cell;
  // The cell is in zone coordinates and the pixels are in the region's, so the box and each
  // position are shifted by the region's corner.
  MoveBy(box, -region.left, -region.top);
  for (int i = 0; i < profile.length; ++i) {
    const int position = profile.origin + i;
    profile.ink[i] = columns ? CountColumnInk(PixelsOf(region), position - region.left, box.top, box.bottom)
                             : CountRowInk(PixelsOf(region), position - region.top, box.left, box.right);
  }
  return profile;
}

// Rounds to the nearest whole number; the span must not be empty.
int MeanInk(std::span<const int> ink) {
  const int length = ink.size();
  return (std::reduce(ink.begin(), ink.end()) + length / 2) / length;
}

// Needs at least three entries, or no inner one is left.
int LeastInnerInk(std::span<const int> ink) { return std::ranges::min(ink.subspan(1, ink.size() - 2)); }

// The entry at `first` is taken as thin without a test. In 5 1 1 1 with limit 1, the run from
// index 1 ends at 2, as the last entry never joins.
int EndOfThinRun(std::span<const int> ink, int first, int limit) {
  int last = first;
  while (last + 2 < std::ssize(ink) && ink[last + 1] <= limit) ++last;
  return last;
}

std::optional<int> FindSharpestValley(std::span<const int> ink, int limit) {
  const int length = ink.size();
  int valley = 0;
  int bestScore = 0;
  for (int i = 1; i < length - 1; ++i) {
    if (ink[i] > limit) continue;
    // The dip's depth is weighed against the ink left in it: 6 0 6 and 8 2 8 are equally deep, but
    // score 49152 and 5461.
    const int score = (ink[i - 1] + ink[i + 1] - 2 * ink[i]) * 4096 / (4 * ink[i] + 1);
    if (score > bestScore) {
      bestScore = score;
      valley = i;
    }
  }
  // No entry within the limit lies below the mean of its neighbours, as in a flat profile.
  if (bestScore == 0) return std::nullopt;
  int left = valley - 1;
  while (left > 0 && ink[left] <= ink[valley]) --left;
  int right = valley + 1;
  while (right < length && ink[right] <= ink[valley]) ++right;
  // The score peaks at the edge of a flat floor, so the floor is walked to both ends: 9 1 1 1 9
  // scores best at index 1, and the ends 0 and 4 give 2.
  return (left + right) / 2;
}

int FindCentralThinRun(std::span<const int> ink) {
  const int length = ink.size();
  const int limit = ThinInkLimit(LeastInnerInk(ink));
  int best = 1;
  for (int first = 2; first < length - 1; ++first) {
    if (ink[first] > limit) continue;
    const int last = EndOfThinRun(ink, first, limit);
    const int centre = (first + last) / 2;
    // On a tie the later run wins. Index 1 is the answer when no later entry is thin.
    if (std::abs(centre - length / 2) <= std::abs(best - length / 2)) best = centre;
    first = last;
  }
  return best;
}

}  // namespace qavlexo
