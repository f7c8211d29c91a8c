/*
 * Finds straight lines in a cut-out from counts of ink along its rows or columns.
 * GetExpectRotProject tries small tilts, keeps the one with the sharpest profile and hands that
 * profile to the caller, who passes it to one of the two line detectors. These turn runs of
 * well-filled positions into lines and merge close ones. Vertical lines are handled by transposing
 * the box, so one search serves both directions.
 */
#include "layout/tables/projection.h"

#include <cstdio>

#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/profiles.h"
#include "preprocess/preprocess.h"

namespace qavlexo::table_search {
namespace {

constexpr int kMaxTilt = 10;
// Counts worse tilts in a row; a tilt that is as good as the best starts the count again.
constexpr int kWorseTiltsBeforeGivingUp = 3;
constexpr int kLeastBandRows = 10;

// In 16.16 fixed point, by tenths of a degree.
constexpr int kTangents[kMaxTilt + 1] = {0, 114, 228, 343, 457, 571, 686, 800, 915, 1029, 1143};
constexpr int kCosines[kMaxTilt + 1] = {65536, 65535, 65535, 65535, 65534, 65533, 65532, 65531, 65529, 65527, 65526};

// Adding 32768, half a unit, rounds to the nearest: at the largest tangent, 28 gives 0 and 29
// gives 1. With the factor 65536, values up to 32767 still fit an int.
constexpr int Scaled(int value, int factor) { return (32768 + value * factor) >> 16; }

struct Projection {
  ConstImageView cutOut;
  bool vertical;
  BoxRect box;  // transposed when the lines are vertical, so that they always run along its width
  std::span<uint16_t> bins;
  // This is the caller's profile, borrowed for counting until the result is copied into it.
  std::span<uint16_t> stripCounts;
};

// Half the length of the lines is left on either side of the bins, far more than a tilt can shift them.
int FirstBin(const Projection& projection) { return Width(projection.box) / 2; }

void CountStrip(const Projection& projection, int first, int end) {
  const BoxRect& box = projection.box;
  const BoxRect strip = MakeBoxRect(box.left + first, box.left + end, box.top, box.bottom);
  if (projection.vertical) {
    // The strip is turned back, because the image itself is never transposed.
    CountNonZeroPerColumn(projection.cutOut, Transposed(strip), projection.stripCounts);
  } else {
    CountNonZeroPerRow(projection.cutOut, strip, projection.stripCounts);
  }
}

// The box is counted in strips whose pixels all have the same shift.
void ComputeRotatedProjection(const Projection& projection, int tilt) {
  const int tangent = kTangents[std::abs(tilt)];
  const int cosine = kCosines[std::abs(tilt)];
  std::ranges::fill(projection.bins, 0);
  for (int first = 0, end = 0; first < Width(projection.box); first = end) {
    const int shift = Scaled(first, tangent);
    while (end < Width(projection.box) && Scaled(end, tangent) == shift) ++end;
    CountStrip(projection, first, end);
    // The tables hold only positive angles, so the sign of the tilt is applied here. A box 1000
    // wide shifts by at most 17 bins at the largest tilt, far within the 500 left free.
    const int origin = FirstBin(projection) + (tilt > 0 ? -shift : shift);
    for (int i = 0; i < Height(projection.box); ++i) {
      projection.bins[origin + Scaled(i, cosine)] += projection.stripCounts[i];
    }
  }
}

// At the right tilt the pixels of a line fall into few bins, which raises the variance. The bins
// are left holding this tilt.
uint32_t Sharpness(const Projection& projection, int tilt) {
  ComputeRotatedProjection(projection, tilt);
  return ComputeProfileVariance(projection.bins);
}

int SharpestTilt(const Projection& projection) {
  int bestTilt = 0;
  uint32_t best = Sharpness(projection, 0);
  // The best value carries over to the second direction, so a negative tilt must match or beat the
  // best positive one.
  for (const int direction : {1, -1}) {
    for (int step = 1, worse = 0; step <= kMaxTilt && worse < kWorseTiltsBeforeGivingUp; ++step) {
      const uint32_t sharpness = Sharpness(projection, direction * step);
      worse = sharpness < best ? worse + 1 : 0;
      if (worse > 0) continue;
      best = sharpness;
      bestTilt = direction * step;
    }
  }
  return bestTilt;
}

// The margin is stored in 8 bits, so larger ones are held at 127 instead of wrapping.
int8_t AsMargin(int pixels) { return int8_t(std::min<int>(pixels, INT8_MAX)); }

ProfileLine MiddleOf(ProfileRange run) {
  // A run of rows 10 to 13 has end 14 and length 4, which gives position 11 and margin 3. An even
  // run takes the earlier of its two middle rows.
  return {int16_t(run.end - 1 - Length(run) / 2), AsMargin((Length(run) + 1) / 2 + 1), false};
}

// The margin of a double line takes in both its strokes.
ProfileLine Merged(const ProfileLine& a, const ProfileLine& b) {
  const int middle = (a.position + b.position) / 2;
  const int reach = std::max(middle - a.position + a.margin, b.position - middle + b.margin);
  return {int16_t(middle), AsMargin(reach), a.bandEdge || b.bandEdge};
}

void MergeCloseLines(ProfileLines& lines) {
  const auto isCloseToNext = [&](int i) { return lines[i + 1].position - lines[i].position <= kLineTolerance; };
  if (lines.count < 2) return;
  // Taken before the merging, which writes into the same slots.
  const bool lastStandsAlone = !isCloseToNext(lines.count - 2);
  ProfileLines merged{lines.slots};
  for (int i = 0; i + 1 < lines.count; ++i) {
    const bool isPair = isCloseToNext(i);
    Append(merged, isPair ? Merged(lines[i], lines[i + 1]) : lines[i]);
    i += isPair;
  }
  if (lastStandsAlone) Append(merged, lines[lines.count - 1]);
  lines = merged;
}

template <class Visit>
void ForEachFilledRun(std::span<const uint16_t> profile, int length, int percent, Visit visit) {
  const auto isFilled = [=](int count) { return 100 * count >= percent * length; };
  ForEachProfileRun(profile, {0, int(profile.size())}, isFilled, visit);
}

}  // namespace

// The profile needs an entry for each row of the box, or each column for vertical lines. On
// failure neither it nor the tilt is changed.
bool GetExpectRotProject(ConstImageView cutOut, const InclusiveBox& box, RuleOrientation lines,
                         std::span<uint16_t> profile, int& tilt) {
  const ArenaMark mark;
  const bool vertical = lines == RuleOrientation::kVertical;
  const Projection projection{cutOut, vertical, AsBoxRect(vertical ? Transposed(box) : box),
                              AllocWorkArray<uint16_t>(Width(box) + Height(box)), profile};
  if (AnyMissing(projection.bins)) {
    std::fputs(vertical ? "Failed when get the 0 degree rotate vertical projection profile!\n"
                        : "Failed when get the 0 degree rotate projection profile!\n",
               stdout);
    return false;
  }
  tilt = SharpestTilt(projection);
  // The search leaves the bins of the last tilt it tried, which need not be the best.
  ComputeRotatedProjection(projection, tilt);
  // Strips at the start of the box have no shift, so a position in the profile is where a tilted
  // line lies at the left end, or at the top for vertical lines.
  std::ranges::copy(projection.bins.subspan(FirstBin(projection), Height(projection.box)), profile.begin());
  return true;
}

void LineDetectbyProjection(std::span<const uint16_t> rowProfile, int width, ProfileLines& lines) {
  lines.count = 0;
  ForEachFilledRun(rowProfile, width, 90, [&](ProfileRange run) {
    if (Length(run) < kLeastBandRows) {
      Append(lines, MiddleOf(run));
      return;
    }
    // A thick run is a filled band, whose two edges serve as lines: rows 20 to 31 give lines at 20
    // and 31.
    for (const int edge : {run.first, run.end - 1}) Append(lines, {int16_t(edge), 0, true});
  });
  MergeCloseLines(lines);
}

void LineDetectbyProjection_vertical(std::span<const uint16_t> columnProfile, int height, int percent,
                                     ProfileLines& lines) {
  lines.count = 0;
  // Unlike for rows, a run of any width gives a single line at its middle, and the caller sets how
  // much must be filled.
  ForEachFilledRun(columnProfile, height, percent, [&](ProfileRange run) { Append(lines, MiddleOf(run)); });
  MergeCloseLines(lines);
}

}  // namespace qavlexo::table_search
