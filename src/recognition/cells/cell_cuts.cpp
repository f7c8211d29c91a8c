/*
 * Measures the ink of each column or row in a window of the cell, picks a position in that profile
 * and adds the profile's origin to get a zone coordinate. Cells outside the size limits and failed
 * measurements give 0. Two of the searches look for little ink near the middle and also give 0
 * when even the least is too much; the third looks for a sharp valley.
 */
#include "recognition/cells/cell_cuts.h"

#include <algorithm>
#include <cstdlib>

#include "base/arithmetic.h"

namespace qavlexo {
namespace {

constexpr int kNarrowedWindow = 30;

// The two end entries are not candidates, and a tie goes to the entry nearer the middle: 9 2 5 2 2
// 5 9 gives 3.
int FindCentralLeastInk(std::span<const int> ink) {
  const int length = ink.size();
  int best = 1;
  for (int i = 2; i < length - 1; ++i) {
    const bool isNearer = std::abs(i - length / 2) < std::abs(best - length / 2);
    if (ink[i] < ink[best] || (ink[i] == ink[best] && isNearer)) best = i;
  }
  return best;
}

}  // namespace

int FindColumnCut(ZoneState& zone, const CharCell& cell, int from, int to) {
  if (!InRange(Width(cell), 20, 512) || !InRange(Height(cell), 10, 400)) return 0;
  const std::optional<InkProfile> profile = MeasureInkProfile(zone, cell, CutAxis::kColumn, from, to, kNarrowedWindow);
  if (!profile) return 0;
  const std::span<const int> ink = InkOf(*profile);
  if (LeastInnerInk(ink) >= Height(cell) / 2) return 0;
  return profile->origin + (zone.alphabeticZone ? FindCentralThinRun(ink) : FindCentralLeastInk(ink));
}

int FindRowCutByProjection(ZoneState& zone, const CharCell& cell, int from, int to) {
  if (!InRange(Width(cell), 20, 400) || !InRange(Height(cell), 10, 400)) return 0;
  const std::optional<InkProfile> profile = MeasureInkProfile(zone, cell, CutAxis::kRow, from, to, kNarrowedWindow);
  if (!profile || LeastInnerInk(InkOf(*profile)) >= Width(cell) / 2) return 0;
  return profile->origin + FindCentralLeastInk(InkOf(*profile));
}

int FindCellCutByProfile(ZoneState& zone, const CharCell& cell, int from, int to, CutAxis axis) {
  const int length = axis == CutAxis::kColumn ? Width(cell) : Height(cell);
  const int thickness = axis == CutAxis::kColumn ? Height(cell) : Width(cell);
  if (!InRange(length, 20, 400) || !InRange(thickness, 10, 400)) return 0;
  std::optional<InkProfile> profile = MeasureInkProfile(zone, cell, axis, from, to, kNarrowedWindow);
  if (!profile) return 0;

  // Long strokes are flattened, so that the edge of a stem does not pass for the side of a valley.
  const int mean = MeanInk(InkOf(*profile));
  // With thickness 30 and mean 12, entries over 20 become 6, and the valley search gets (24 + 4) /
  // 5 = 5. Both use the mean from before the flattening.
  const int stemInk = std::max(2 * thickness / 3, mean / 2);
  std::ranges::replace_if(
      profile->ink, [&](int ink) { return ink > stemInk; }, mean / 2);
  const std::optional<int> valley = FindSharpestValley(InkOf(*profile), (2 * mean + 4) / 5);
  return valley ? profile->origin + *valley : 0;
}

}  // namespace qavlexo
