// Whether a group of text-sized components is text, or only the texture of a picture. The profiles of a region leave
// out its last row and column.
#include <numeric>

#include "base/arithmetic.h"
#include "layout/box_relations.h"
#include "layout/edges/detection.h"
#include "layout/profiles.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo::edges {
namespace {

constexpr int kCentresOfRow = 3;
// Columns need one centre more than rows do.
constexpr int kCentresOfColumn = 4;
constexpr int kMembersOfCrowd = 10;
constexpr int kTransitionsOfBusyRow = 11;

// From a run's first entry to its last.
struct RunLengths {
  int longest;
  int shortest;
};

// Of the runs of entries that reach `level`, leaving out very short runs and both ends of the profile.
RunLengths MeasureProfileRuns(std::span<const uint16_t> profile, int level) {
  const int last = int(profile.size()) - 1;
  // If no run is long enough, the longest stays 0 and the shortest stays at the profile's end.
  // Their difference is then not positive, which passes as even.
  RunLengths runs{0, last};
  ForEachProfileRun(
      profile, {1, last}, [=](int entry) { return entry >= level; },
      [&](ProfileRange run) {
        const int length = Length(run) - 1;
        // The length is one less than the number of entries, so a run needs five entries to count.
        if (length >= 4) runs = {std::max(runs.longest, length), std::min(runs.shortest, length)};
      });
  return runs;
}

bool IsMember(const RegionRecord& component, const InclusiveBox& region) {
  return IsText(component) && Contains(region, component);
}

int CountPixelsAbove(ConstImageView grey, int level) {
  int count = 0;
  for (int y = 0; y < grey.height; ++y)
    count += std::ranges::count_if(Row(grey, y), [=](int at) { return at > level; });
  return count;
}

// Only boxes with sides within a factor of two are considered. With an area of 200, fewer than 20
// or more than 180 pixels above the level make a blob.
bool IsBlankOrSolidBlob(ConstImageView grey, const InclusiveBox& box, int level) {
  if (SpanX(box) > 2 * SpanY(box) || SpanY(box) > 2 * SpanX(box)) return false;
  return !InRange(10 * CountPixelsAbove(PixelsInBox(grey, box), level), Area(box), 9 * Area(box));
}

// Between dark and light, along row `y` of the region and outside the given boxes.
int CountTransitions(ConstImageView grey, const InclusiveBox& region, int y, int level,
                     std::span<const InclusiveBox> leftOut) {
  const std::span<const uint8_t> row = Row(grey, y);
  std::array<uint8_t, kMaxPageSide> changes;
  // The first column has no left neighbour within the region, and the array is not initialised, so
  // this entry has to be set by hand.
  changes[region.left] = 0;
  for (int x = region.left + 1; x < region.right; ++x) changes[x] = (row[x] > level) != (row[x - 1] > level);
  for (const InclusiveBox& box : leftOut) {
    if (InRange(y, box.top, box.bottom)) std::fill_n(&changes[box.left], Width(box), 0);
  }
  return std::accumulate(&changes[region.left], &changes[region.right], 0);
}

// Rows of text cross many strokes, and lines of one height alternate with quiet rows.
bool HasTransitionsOfPicture(std::span<const uint16_t> transitions, const InclusiveBox& region) {
  const auto [longest, shortest] = MeasureProfileRuns(transitions, kTransitionsOfBusyRow);
  // Busy runs of 60 and 30 rows differ too much for lines of text. In a region 200 high, one run
  // of more than 100 rows is also a picture; in low regions the limit stays at 32.
  if ((longest - shortest > 20 && longest > 40) || longest > std::max(SpanY(region) / 2, 32)) return true;
  // Transitions per hundred pixels; the added half avoids a division by zero.
  const double percent =
      100.0 * std::accumulate(transitions.begin(), transitions.end(), 0) / (ExtentArea(region) + 0.5);
  const auto busyRows = std::ranges::count_if(transitions, [](int count) { return count >= kTransitionsOfBusyRow; });
  // An unusual density alone is not enough: sixteen busy rows outweigh it.
  return (percent > 85 || percent < 10) && busyRows < 16;
}

// True for a picture.
bool AnalyseRegionProjections(ConstImageView grey, const InclusiveBox& region, std::span<RegionRecord> components) {
  const int level = ComputeOtsuThreshold(grey, region);
  std::array<InclusiveBox, kMaxGroupedComponents> slots;
  BoundedList<InclusiveBox> blobs{slots};
  for (RegionRecord& component : components) {
    if (!IsMember(component, region) || !IsBlankOrSolidBlob(grey, component, level)) continue;
    component.kind = EdgeKind::kRejected;
    Append(blobs, component);
  }
  ProfileBuffer transitions;
  for (int y = region.top; y < region.bottom; ++y) {
    // Blobs are left out of the count, so that only the remaining shapes speak for or against
    // strokes. The profile starts at the region's top, hence the shifted index.
    transitions[y - region.top] = uint16_t(CountTransitions(grey, region, y, level, Items(blobs)));
  }
  return HasTransitionsOfPicture(std::span(transitions).first(SpanY(region)), region);
}

// What the members say about lines that run along the rows, or along the columns.
struct Alignment {
  int members = 0;
  int mostCentres = 0;  // near one row or column
  RunLengths lines;
};

enum class Lines { kRows, kColumns };

Alignment MeasureAlignment(std::span<const RegionRecord> components, const InclusiveBox& region, Lines lines) {
  constexpr int kReach = 3;
  // Transposing the boxes lets one loop over rows measure columns too.
  const auto turned = [=](const InclusiveBox& box) { return lines == Lines::kRows ? box : Transposed(box); };
  const InclusiveBox area = turned(region);
  ProfileBuffer buffer;
  const std::span<uint16_t> centres = std::span(buffer).first(SpanY(area));
  std::ranges::fill(centres, 0);
  Alignment alignment;
  for (const RegionRecord& component : components) {
    if (!IsMember(component, region)) continue;
    ++alignment.members;
    const int centre = CentreY(turned(component)) - area.top;
    // A centre raises its own entry and three on each side. Centres at 20, 23 and 25 all reach
    // entries 22 and 23, so the peak is 3. The bounds cut the reach off at the region's edges.
    for (int at = std::max(centre - kReach, 0); at <= centre + kReach && at < SpanY(area); ++at) {
      alignment.mostCentres = std::max<int>(alignment.mostCentres, ++centres[at]);
    }
  }
  alignment.lines = MeasureProfileRuns(centres, kCentresOfRow);
  return alignment;
}

// It is enough that the trimmed mean is near the tallest or the lowest member, or those near each other.
bool HasMembersOfLikeHeight(std::span<const RegionRecord> components, const InclusiveBox& region, int tolerance) {
  int count = 0;
  int sum = 0;
  int tallest = 0;
  int lowest = std::max(SpanX(region), SpanY(region));
  for (const RegionRecord& component : components) {
    if (!IsMember(component, region) || SpanY(component) == 0) continue;
    ++count;
    sum += SpanY(component);
    tallest = std::max(tallest, SpanY(component));
    lowest = std::min(lowest, SpanY(component));
  }
  if (count < 4) return false;
  const int mean = int((sum - tallest - lowest) / (count - 1.5));
  return DifferByAtMost(tallest, lowest, tolerance) || DifferByAtMost(tallest, mean, tolerance) ||
         DifferByAtMost(lowest, mean, tolerance);
}

// For a text height of 12, runs of centres may differ by 12, or by more if the longest is at most
// 24. The longest may fill half the region, or reach 48 in a low one.
bool MembersLieInRows(std::span<const RegionRecord> components, const InclusiveBox& region, int textHeight) {
  const Alignment rows = MeasureAlignment(components, region, Lines::kRows);
  const auto [longest, shortest] = rows.lines;
  const bool areEven = longest - shortest <= textHeight || longest <= 2 * textHeight;
  const bool areThin = longest <= SpanY(region) / 2 || longest <= 4 * textHeight;
  return (rows.mostCentres >= kCentresOfRow || rows.members >= kMembersOfCrowd) && areEven && areThin &&
         HasMembersOfLikeHeight(components, region, 2 * textHeight);
}

// The columns are measured only when the rows have not already decided.
bool MembersLieInRowsOrColumns(std::span<const RegionRecord> components, const InclusiveBox& region) {
  const Alignment rows = MeasureAlignment(components, region, Lines::kRows);
  return rows.mostCentres >= kCentresOfRow || rows.members >= kMembersOfCrowd ||
         MeasureAlignment(components, region, Lines::kColumns).mostCentres >= kCentresOfColumn;
}

// The centre must lie at least one pixel inside the box. A component that sticks out is therefore
// rejected too, which DeleteComponentsInBox would spare.
void DeleteComponentsCentredInBox(std::span<RegionRecord> components, const InclusiveBox& box) {
  for (RegionRecord& component : components) {
    if (InRange(CentreX(component), box.left + 1, box.right - 1) &&
        InRange(CentreY(component), box.top + 1, box.bottom - 1)) {
      component.kind = EdgeKind::kRejected;
    }
  }
}

}  // namespace

void DeleteComponentsInBox(std::span<RegionRecord> components, const InclusiveBox& box) {
  for (RegionRecord& component : components) {
    if (Contains(box, component)) component.kind = EdgeKind::kRejected;
  }
}

// True keeps the region as text. On false its components are rejected as well, by full containment
// where text may run in columns and by their centres otherwise. The text height matters only for
// the rows test.
bool TestTextRegion(ConstImageView grey, const InclusiveBox& region, int textHeight,
                    std::span<RegionRecord> components) {
  const bool liesInLines = MayRunInColumns() ? MembersLieInRowsOrColumns(components, region)
                                             : MembersLieInRows(components, region, textHeight);
  if (liesInLines && !AnalyseRegionProjections(grey, region, components)) return true;
  MayRunInColumns() ? DeleteComponentsInBox(components, region) : DeleteComponentsCentredInBox(components, region);
  return false;
}

}  // namespace qavlexo::edges
