// Which finder pattern is which, and what their sizes say of the version.
#include <cstdlib>

#include "barcode/qr/finder_scan.h"
#include "barcode/qr/qr.h"

namespace qavlexo::qr {
namespace {

constexpr int kFinderModules = 7;

int Distance(PixelPoint a, PixelPoint b) { return IntSqrt16(SquaredLength(a - b)); }

// The top left pattern lies opposite the longest side.
FinderPatterns OrderFinderPatterns(const std::array<PixelPoint, 3>& centres) {
  // Side i joins centres i and i + 1, so the centre opposite is i + 2, modulo 3. If side 1 is the
  // longest, centre 0 is the top left one.
  std::array<int, 3> sides;
  for (int i = 0; i < 3; ++i) sides[i] = Distance(centres[i], centres[(i + 1) % 3]);
  const int longest = std::ranges::max_element(sides) - sides.begin();
  FinderPatterns finders{centres[longest], centres[(longest + 2) % 3], centres[(longest + 1) % 3]};
  // With y growing downwards, the turn from the top side to the left side is positive however the
  // symbol is rotated.
  if (CrossProduct(finders.topRight - finders.topLeft, finders.bottomLeft - finders.topLeft) < 0) {
    std::swap(finders.topRight, finders.bottomLeft);
  }
  return finders;
}

// The step that leaves the image or the outer ring of the pattern, or one more than `mostSteps`. `dark` is the colour
// that the walk comes from.
int WalkOutOfFinder(ConstImageView binary, PixelPoint centre, ExactPoint step, int mostSteps, bool& dark) {
  ExactPoint place{double(centre.x), double(centre.y)};
  int changesToLight = 0;
  for (int steps = 1; steps <= mostSteps; ++steps) {
    place = {place.x + step.x, place.y + step.y};
    // Half a pixel short of the far edges, because the rounding below would otherwise reach a
    // column or row past the last.
    if (place.x < 0 || place.y < 0 || place.x >= binary.width - 0.5 || place.y >= binary.height - 0.5) return steps;
    const bool wasDark = dark;
    dark = At(binary, int(place.x + 0.5), int(place.y + 0.5)) == kInk;
    // The first change leaves the dark centre, the second the dark outer ring.
    if (wasDark && !dark && ++changesToLight == 2) return steps;
  }
  return mostSteps + 1;
}

// The width of the pattern at `centre` along the line to `other`.
int MeasureFinderAlongLine(ConstImageView binary, PixelPoint centre, PixelPoint other) {
  const PixelPoint offset = other - centre;
  const double length = FloatSqrt(SquaredLength(offset));
  if (length < 1) return 1;
  const ExactPoint step{offset.x / length, offset.y / length};
  bool dark = true;
  const int forward = WalkOutOfFinder(binary, centre, step, int(length), dark) - 1;
  // The forward walk gives up its last step, which is already outside; the backward one keeps it
  // to stand for the centre pixel. In a pattern 21 pixels wide both walks leave at step 11, and 10
  // + 11 is 21.
  return forward + WalkOutOfFinder(binary, centre, {-step.x, -step.y}, int(length), dark);
}

// A symbol has 17 + 4 * version modules a side, and its centres are 7 fewer apart, hence 10 + 4 *
// version. Centres 42 pixels apart with patterns 21 wide give 14 modules and version 1. Centres
// too close together give 0 or less.
int EstimateVersion(int distanceOfCentres, int finderWidth) {
  const int modulesBetweenCentres = RoundedMean(kFinderModules * distanceOfCentres, finderWidth);
  return int((modulesBetweenCentres - 10) * 0.25 + 0.5);
}

}  // namespace

FinderSearch SearchQrFinderPatterns(ImageView binary, FinderClustering clustering) {
  const auto [centres, anyClusterFull, mostHits] = FindFinderCentres(binary, clustering);
  if (!centres) return {std::nullopt, anyClusterFull, mostHits};
  FinderPatterns finders = OrderFinderPatterns(*centres);
  const int topSide = Distance(finders.topRight, finders.topLeft);
  const int leftSide = Distance(finders.topLeft, finders.bottomLeft);
  if (topSide > 4 * leftSide || leftSide > 4 * topSide) return {std::nullopt, anyClusterFull, mostHits};

  const std::array widths = {MeasureFinderAlongLine(binary, finders.topLeft, finders.topRight),
                             MeasureFinderAlongLine(binary, finders.topRight, finders.topLeft)};
  const std::array heights = {MeasureFinderAlongLine(binary, finders.topLeft, finders.bottomLeft),
                              MeasureFinderAlongLine(binary, finders.bottomLeft, finders.topLeft)};
  const int total = widths[0] + widths[1] + heights[0] + heights[1];
  finders.moduleSize = total / (4 * kFinderModules);
  // The total holds four widths, so the distance is also taken four times, as twice the sum of
  // both sides.
  finders.version = EstimateVersion(2 * (topSide + leftSide), total);

  // The left side is upright to within a module, yet a pattern is at least a module taller than
  // the narrowest width. The mean would then come out too small, so the largest measure and the
  // longer side are used instead.
  const bool isUprightAndNarrowed = std::ranges::max(heights) - std::ranges::min(widths) >= finders.moduleSize &&
                                    std::abs(finders.topLeft.x - finders.bottomLeft.x) <= finders.moduleSize;
  if (isUprightAndNarrowed) {
    const int largest = std::max(std::ranges::max(widths), std::ranges::max(heights));
    finders.moduleSize = RoundedMean(largest, kFinderModules);
    finders.version = EstimateVersion(std::max(topSide, leftSide), largest);
  }
  return {finders, anyClusterFull, mostHits};
}

}  // namespace qavlexo::qr
