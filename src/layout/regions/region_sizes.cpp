#include "layout/regions/region_sizes.h"

#include <array>
#include <cstdlib>

#include "base/language.h"
#include "layout/regions/raster.h"

namespace qavlexo::segmentation {
namespace {

constexpr int kMinDominantHeight = 8;
constexpr int kMinGapThreshold = 8;
constexpr size_t kRegionsForStatistics = 500;
constexpr int kMaxGap = 49;

using Counts = std::array<int, 256>;

// The smallest of the most frequent values below `end`.
int ModeBelow(const Counts& counts, int end) {
  return std::max_element(counts.begin(), counts.begin() + end) - counts.begin();
}

bool IsNoCharacterShape(const RegionRecord& region, int charHeight) {
  const int64_t width = Width(region), height = Height(region), pixels = region.pixelCount, area = Area(region);
  const bool oversized = height > 13 * charHeight || width > 13 * charHeight;
  const bool bar = (width > 10 * charHeight && width > 2 * height) || (height >= charHeight && width > 5 * height);
  const bool solid = height >= charHeight && width >= height && 5 * pixels > 4 * area;
  const bool sparse = width >= 3 * charHeight && height >= 3 * charHeight && 100 * pixels < 15 * area;
  const bool filledSquare = std::abs(width - height) <= 2 && width >= 8 && height >= 8 && 8 * pixels > 7 * area;
  return oversized || bar || solid || sparse || filledSquare;
}

bool IsSmallPiece(const RegionRecord& region, int charHeight) {
  const int width = Width(region), height = Height(region), longerSide = std::max(width, height);
  const bool dot = IsCjk(g_languageId) ? longerSide <= charHeight / 3 : 2 * longerSide < charHeight;
  const bool dash = (height <= charHeight / 3 || height <= 5) && height <= width && width < 3 * charHeight / 2;
  return longerSide <= 5 || region.pixelCount < 8 || dot || dash;
}

// Counts the distance to the next text ink right of the region (columns) or below it (rows).
void CountGapAfter(ConstImageView labels, const RegionRecord& region, Axis axis, Counts& gaps) {
  const int edge = LinesOf(region, axis).last;
  const int limit = std::min(edge + kMaxGap, LinesOf(WholeImage(labels), axis).last);
  const int inked = SkipWhile(edge + 1, limit, 1, [&](int line) {
    return !BoxHolds(labels, Slice(region, axis, {line, line}), InkLabel::kText);
  });
  if (inked <= limit) ++gaps[inked - edge];
}

// The commonest gap is the one between lines; the peak before it lies inside characters.
int VerticalThreshold(const Counts& gaps, int charHeight) {
  const int lineGap = ModeBelow(gaps, kMaxGap + 1);
  const int valley = SkipWhile(std::max(lineGap - 1, 0), 1, -1, [&](int gap) { return gaps[gap] <= gaps[gap + 1]; });
  int innerGap = valley;
  for (int gap = valley - 1; gap >= 1; --gap) {
    if (gaps[gap] > gaps[innerGap]) innerGap = gap;
  }
  const bool isGapBetweenStrokes =
      IsCjk(g_languageId) && innerGap <= 4 && 3 * innerGap < lineGap && lineGap < charHeight;
  return std::max(isGapBetweenStrokes ? charHeight / 2 : innerGap + 1, kMinGapThreshold);
}

// The climb to the peak of the gaps between letters starts at the gap of one pixel. A typewriter face sets its letters
// evenly apart, and none may stand that close: the count does not rise from the first gap, the empty gaps before the
// peak pass for the peak and the valley, and the gap between letters is taken for the one between words. Every word
// space is then a gutter, and a paragraph falls into one block per word. So the climb starts at the first gap that
// occurs at all.
int FirstOccurringGap(const Counts& gaps) {
  const int first = SkipWhile(1, kMaxGap, 1, [&](int gap) { return gaps[gap] == 0; });
  return first > kMaxGap ? 1 : first;
}

// The first peak is the gap between letters, the second the one between words.
int HorizontalThreshold(const Counts& gaps, int charHeight) {
  const int pastPeak =
      SkipWhile(FirstOccurringGap(gaps), kMaxGap, 1, [&](int gap) { return gaps[gap] > gaps[gap - 1]; });
  const int valley = SkipWhile(pastPeak, kMaxGap - 1, 1, [&](int gap) { return gaps[gap] >= gaps[gap + 1]; });
  int wordGap = valley + 1;
  for (int gap = wordGap + 1; gap <= wordGap + 10 && gap < kMaxGap; ++gap) {
    if (gaps[gap] > gaps[wordGap]) wordGap = gap;
  }
  const bool isGapBetweenStrokes = IsCjk(g_languageId) && wordGap < charHeight / 2;
  const int threshold = std::max((isGapBetweenStrokes ? charHeight : wordGap) + 1, kMinGapThreshold);
  return threshold >= 2 * charHeight ? 3 * charHeight / 2 : threshold;
}

}  // namespace

int FindDominantRegionHeight(std::span<const RegionRecord> regions) {
  Counts heights{};
  for (const RegionRecord& region : regions) {
    if (Height(region) < std::ssize(heights)) ++heights[Height(region)];
  }
  const int mode = ModeBelow(heights, heights.size());
  // Among few regions the tall letters may outnumber the short ones by chance.
  const int lowerMode = ModeBelow(heights, mode);
  if (regions.size() < kRegionsForStatistics && heights[lowerMode] > heights[mode] / 2 &&
      lowerMode >= kMinDominantHeight) {
    return lowerMode;
  }
  return std::max(mode, kMinDominantHeight);
}

void ClassifyRegions(std::span<RegionRecord> regions, int dominantHeight) {
  for (RegionRecord& region : regions) {
    if (region.kind != RegionKind::kText) continue;
    if (IsNoCharacterShape(region, dominantHeight)) {
      region.kind = RegionKind::kSolid;
    } else if (IsSmallPiece(region, dominantHeight)) {
      region.kind = RegionKind::kSmallPiece;
    }
  }
}

GapThresholds ComputeGapThresholds(ConstImageView labels, std::span<const RegionRecord> regions, int dominantHeight) {
  if (regions.size() < kRegionsForStatistics) {
    if (!IsCjk(g_languageId)) return {kMinGapThreshold, kMinGapThreshold};
    return {std::max(2 * dominantHeight / 3 + 1, kMinGapThreshold), std::max(dominantHeight / 2 + 1, kMinGapThreshold)};
  }
  Counts rightGaps{}, lowerGaps{};
  for (const RegionRecord& region : regions) {
    if (Width(region) > labels.width / 8 || Height(region) > labels.height / 16 || !MayBeMember(region)) continue;
    CountGapAfter(labels, region, Axis::kColumns, rightGaps);
    CountGapAfter(labels, region, Axis::kRows, lowerGaps);
  }
  return {HorizontalThreshold(rightGaps, dominantHeight), VerticalThreshold(lowerGaps, dominantHeight)};
}

}  // namespace qavlexo::segmentation
