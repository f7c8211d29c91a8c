/*
 * Cuts a profile of steps into bands at its quiet stretches. The rows or columns are first trimmed
 * at both ends, then a band is closed at each valley found, the remainder is added as the last
 * band, and bands far thicker than the thinnest are halved. The list has a fixed capacity: a
 * failed append is handed up as false through all these stages to the two entry points, which then
 * empty the list instead of leaving part of the bands.
 */
#include "preprocess/bands/band_limits.h"

#include <algorithm>
#include <numeric>

namespace qavlexo {
namespace {

constexpr int kQuietStep = 20;
constexpr int kThinnestBand = 20;
constexpr int kThickestBand = 240;

// A row or column is quiet when no stroke crosses it.
struct StepProfile {
  std::span<const uint8_t> steps;
  int quietBelow;
};

bool IsQuiet(const StepProfile& profile, int at) { return profile.steps[at] < profile.quietBelow; }

// Faint print gets a level of its own.
int QuietLevelOfRows(std::span<const uint8_t> steps) {
  const int mean = std::accumulate(steps.begin(), steps.end(), 0) / std::ssize(steps);
  const int steepest = std::ranges::max(steps);
  // A mean of 35 gives 20. A mean of 12 gives 12 when the steepest step is 60, but 10 when it is
  // 20: in so even a profile the mean would lie too close to the strokes.
  return std::min(kQuietStep, mean < kQuietStep && steepest < 2 * mean ? steepest / 2 : mean);
}

int SkipQuiet(const StepProfile& profile, int at, int limit) {
  while (at < limit && IsQuiet(profile, at)) ++at;
  return at;
}

// `end` is exclusive, so the position tested is the one before it.
int SkipQuietBackwards(const StepProfile& profile, int end, int limit) {
  while (end > limit && IsQuiet(profile, end - 1)) --end;
  return end;
}

// Leaves out what the lines above and below stick into the region.
BandRange WithoutNeighbouringLines(const StepProfile& profile, BandRange rows) {
  BandRange own = rows;
  // Does not stop at the first quiet row: the innermost of the 13 decides, so with quiet rows at
  // start + 3 and start + 7 the text begins at start + 8. The caller asks for 40 rows or more, of
  // which at least 15 remain after both ends are cut.
  for (int y = rows.start; y < rows.start + 13; ++y) {
    if (IsQuiet(profile, y)) own.start = y + 1;
  }
  for (int y = rows.end - 1; y >= rows.end - 12; --y) {
    if (IsQuiet(profile, y)) own.end = y;
  }
  return own;
}

// Ends a band at the bottom of every quiet stretch, and returns the start of the last one, which is not yet listed.
std::optional<int> ListBandsAtValleys(const StepProfile& profile, BandRange text, int searchFrom, int searchPause,
                                      BandRangeList& bands) {
  int start = text.start;
  // No search begins in the last 20 positions, as the remainder would be thinner than
  // kThinnestBand.
  for (int at = searchFrom; at < text.end - kThinnestBand;) {
    if (!IsQuiet(profile, at)) {
      ++at;
      continue;
    }
    while (at + 1 < text.end && profile.steps[at + 1] < profile.steps[at]) ++at;
    if (!Append(bands, MakeBandRange(start, at))) return std::nullopt;
    const int busy = SkipQuiet(profile, at + 1, text.end);
    // One quiet position is kept in front of the next band. With a quiet level of 20 and the steps
    // 30, 12, 8, 5, 5, 9, 40 from position 50 on, the band ends at 53, the next starts at 55, and
    // with a pause of 6 the search goes on at 62.
    start = std::max(busy - 1, at + 1);
    at = busy + searchPause;
  }
  return start;
}

bool HalveBand(BandRangeList& bands, int index) {
  return SplitBandRange(bands, index, (bands[index].start + bands[index].end) / 2);
}

// Lines that touch show as a band twice as thick as the thinnest.
bool HalveThickBands(BandRangeList& bands, bool recheckSecondHalf) {
  int thinnest = kThickestBand;
  for (int i = 0; i < bands.count; ++i) {
    thinnest = std::min(thinnest, Length(bands[i]));
    // The second half lands at i + 1, and the loop reads bands.count anew, so that half is
    // measured next.
    if (Length(bands[i]) > kThickestBand && !HalveBand(bands, i)) return false;
  }
  // With this floor no band of 40 or less is halved below, however thin the thinnest is.
  thinnest = std::max(thinnest, kThinnestBand);
  for (int i = 0; i < bands.count; ++i) {
    if (Length(bands[i]) <= 2 * thinnest) continue;
    if (!HalveBand(bands, i)) return false;
    // With a thinnest band of 30, one of 200 becomes 100 and 100 when the second half is passed
    // over, but 100, 50 and 50 when it is checked again.
    if (!recheckSecondHalf) ++i;
  }
  return true;
}

bool ListRowBands(const StepProfile& profile, int regionWidth, BandRangeList& bands) {
  BandRange text = MakeBandRange(SkipQuiet(profile, 0, 13), profile.steps.size());
  if (regionWidth > 320 && Length(text) >= 40) text = WithoutNeighbouringLines(profile, text);

  const auto start = ListBandsAtValleys(profile, text, text.start + kThinnestBand, 6, bands);
  if (!start) return false;
  // The limit keeps the end from moving before the start when the remainder is short and quiet.
  const BandRange last = MakeBandRange(*start, SkipQuietBackwards(profile, text.end, std::max(text.end - 12, *start)));
  if (Length(last) > kThinnestBand && !Append(bands, last)) return false;
  return HalveThickBands(bands, false);
}

bool ListColumnBands(const StepProfile& profile, BandRangeList& bands) {
  const BandRange text = MakeBandRange(SkipQuiet(profile, 0, 16), profile.steps.size());
  // The pause of 16 passes over gaps that follow closely on the start of a busy stretch.
  const auto start = ListBandsAtValleys(profile, text, kThinnestBand, 16, bands);
  const int end = SkipQuietBackwards(profile, text.end, text.end - 14);
  return start && Append(bands, MakeBandRange(*start, end)) && HalveThickBands(bands, true);
}

}  // namespace

void FindBandLimitsH(std::span<const uint8_t> profile, int regionWidth, BandRangeList& bands) {
  bands.count = 0;
  if (!ListRowBands({profile, QuietLevelOfRows(profile)}, regionWidth, bands)) bands.count = 0;
}

void FindBandLimitsV(std::span<const uint8_t> profile, BandRangeList& bands) {
  bands.count = 0;
  if (!ListColumnBands({profile, kQuietStep}, bands)) bands.count = 0;
}

bool SplitBandRange(BandRangeList& ranges, int index, int position) {
  // Appending comes first, since it is the step that can fail; until it succeeds the range at
  // `index` is untouched.
  if (!Append(ranges, MakeBandRange(position, ranges[index].end))) return false;
  ranges[index].end = position;
  // Moves the new range from the back to its place, which keeps the order: A B C with A cut goes
  // from A B C A2 to A A2 B C.
  std::rotate(ranges.begin() + index + 1, ranges.end() - 1, ranges.end());
  return true;
}

}  // namespace qavlexo
