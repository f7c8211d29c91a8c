// Fits a line to each edge of a symbol, from the first ink met on walks inwards from a frame around it.
#include <cmath>

#include "barcode/qr/qr.h"

namespace qavlexo::qr {
namespace {

// A straight path of pixels, both ends included.
struct GuidePath {
  PixelPoint from, to;
};

int StepCount(const GuidePath& path) {
  return std::max(std::abs(path.to.x - path.from.x), std::abs(path.to.y - path.from.y));
}

// Rounds each distance without its sign, so that paths to the left and to the right round alike.
// From (0, 0) to (10, 4) there are 10 steps, and step 5 is (5, 2).
PixelPoint PointOnPath(const GuidePath& path, int step) {
  // At least 1, or a path of a single point would divide by zero.
  const int steps = std::max(StepCount(path), 1);
  const auto advance = [=](int way) { return (way < 0 ? -1 : 1) * RoundedMean(std::abs(way) * step, steps); };
  return path.from + PixelPoint{advance(path.to.x - path.from.x), advance(path.to.y - path.from.y)};
}

// Top, left, bottom and right, two and a half modules outside the symbol. Each begins beside a finder pattern.
std::array<GuidePath, 4> MakeGuidePaths(ConstImageView binary, const FinderPatterns& finders) {
  const int betweenCentres = QrModuleCount(finders.version) - 7;
  const auto modulesFromTopLeftCentre = [&](int across, int down) {
    const PixelPoint scaled = betweenCentres * finders.topLeft + across * (finders.topRight - finders.topLeft) +
                              down * (finders.bottomLeft - finders.topLeft);
    return ClampToImage(scaled / betweenCentres, binary);
  };
  // In modules from the centre of the top left finder pattern. That centre lies 3.5 modules inside
  // the symbol, so -6 is 2.5 modules outside it. In version 1 the centres are 14 modules apart,
  // the far edge is at 17.5 and `beyond` is 20.
  const int before = -6;
  const int beyond = betweenCentres + 6;
  const PixelPoint topRight = modulesFromTopLeftCentre(beyond, before);
  const PixelPoint topLeft = modulesFromTopLeftCentre(before, before);
  const PixelPoint bottomLeft = modulesFromTopLeftCentre(before, beyond);
  const PixelPoint bottomRight = modulesFromTopLeftCentre(beyond, beyond);
  // Opposite paths run the same way, left to right or top to bottom, so that equal steps on both
  // face each other.
  return {{{topLeft, topRight}, {topLeft, bottomLeft}, {bottomLeft, bottomRight}, {topRight, bottomRight}}};
}

struct EdgePoint {
  PixelPoint place;
  int depth;  // steps from the guide path
};

std::optional<EdgePoint> FindQrEdgePoint(ConstImageView binary, const GuidePath& walk) {
  for (int step = 0; step <= StepCount(walk); ++step) {
    const PixelPoint place = PointOnPath(walk, step);
    if (place.x > 0 && place.y > 0 && At(binary, place.x, place.y) == kInk) return EdgePoint{place, step};
  }
  return std::nullopt;
}

// An unbroken stretch of edge points.
struct EdgeGroup {
  PixelPoint last;
  PixelPoint placeSum;
  int depthSum;
  int size;
};

PixelPoint MeanPlace(const EdgeGroup& group) { return RoundedMean(group.placeSum, group.size); }
int MeanDepth(const EdgeGroup& group) { return RoundedMean(group.depthSum, group.size); }

// What the four edges share while they are fitted in turn.
struct EdgeFitting {
  PixelPoint centre;
  int moduleSize;
  BoundedList<EdgePoint> points;
  BoundedList<EdgeGroup> groups;
  std::array<int, 50> pointsByDepth;  // of all edges so far
};

void CollectEdgePoints(ConstImageView binary, const GuidePath& path, const GuidePath& opposite,
                       BoundedList<EdgePoint>& points) {
  points.count = 0;
  for (int step = 0; step <= std::min(StepCount(path), StepCount(opposite)); ++step) {
    const auto point = FindQrEdgePoint(binary, {PointOnPath(path, step), PointOnPath(opposite, step)});
    if (point) Append(points, *point);
  }
}

// A short stray stretch is dropped and does not break the group that it interrupts.
void GroupEdgePoints(EdgeFitting& fitting) {
  BoundedList<EdgeGroup>& groups = fitting.groups;
  const auto continuesLastGroup = [&](PixelPoint place) {
    if (groups.count == 0) return false;
    const PixelPoint offset = place - Items(groups).back().last;
    return std::abs(offset.x) <= 2 && std::abs(offset.y) <= 2;
  };
  const auto dropShortLastGroup = [&] {
    if (groups.count > 0 && Items(groups).back().size < std::max(fitting.moduleSize / 2, 3)) --groups.count;
  };
  groups.count = 0;
  for (const EdgePoint& point : fitting.points) {
    // Asked again on the next line because the drop may bring back an older group. Say one ends at
    // (50, 10) and a single stray point at (51, 30) follows: the point (52, 10) drops the stray
    // and, 2 columns from the old end, continues the old group.
    if (!continuesLastGroup(point.place)) dropShortLastGroup();
    if (!continuesLastGroup(point.place)) Append(groups, {});
    EdgeGroup& group = Items(groups).back();
    group = {point.place, group.placeSum + point.place, group.depthSum + point.depth, group.size + 1};
  }
  dropShortLastGroup();
}

// Each group weighs as much as it has points. The histogram is not reset between edges, so earlier
// edges steer later ones. With a typical depth of 12 and modules of 5 pixels, groups less than 32
// deep stay. Mean depths of 50 or more are not counted, but their groups are still tested.
void KeepGroupsAtTypicalDepth(EdgeFitting& fitting) {
  auto& histogram = fitting.pointsByDepth;
  for (const EdgeGroup& group : fitting.groups) {
    if (MeanDepth(group) < std::ssize(histogram)) histogram[MeanDepth(group)] += group.size;
  }
  const int typical = std::ranges::max_element(histogram) - histogram.begin();
  RemoveIf(fitting.groups,
           [&](const EdgeGroup& group) { return std::abs(MeanDepth(group) - typical) >= 4 * fitting.moduleSize; });
}

// The points where a * x + b * y + c is 0, with (a, b) of length 1; all zero for no line.
struct EdgeLine {
  double a, b, c;
};

double DistanceOutside(const EdgeLine& line, PixelPoint point) { return line.a * point.x + line.b * point.y + line.c; }

// Turns the signs so that `inside` gets a negative distance. From (0, 10) to (100, 10) with (50,
// 50) inside, the line is (0, -1, 10): the inside point is at -40, and (50, 7) is 3 pixels
// outside. The two ends must differ, or the length is zero.
EdgeLine MakeQrEdgeLine(PixelPoint from, PixelPoint to, PixelPoint inside) {
  const double length = std::sqrt(SquaredLength(to - from));
  const EdgeLine line{(to.y - from.y) / length, (from.x - to.x) / length, CrossProduct(to, from) / length};
  return DistanceOutside(line, inside) > 0 ? EdgeLine{-line.a, -line.b, -line.c} : line;
}

// Points on the line add one, points outside it take one away, and points further in count for
// nothing, since a walk may cross light modules before it meets ink. Points of dropped groups
// count too. With modules of 10 pixels, distances of 0, 1, 5 and -8 score 1 + 1 - 1 + 0 = 1.
int ScoreQrEdgeLine(const EdgeLine& line, const EdgeFitting& fitting) {
  const int tolerance = std::max(fitting.moduleSize / 5, 1);
  int score = 0;
  for (const EdgePoint& point : fitting.points) {
    const double distance = DistanceOutside(line, point.place);
    if (distance >= -tolerance) score += distance <= tolerance ? 1 : -1;
  }
  return score;
}

// The first group is the side of a finder pattern, which certainly lies on the edge.
EdgeLine FitQrEdgeLine(EdgeFitting& fitting) {
  GroupEdgePoints(fitting);
  KeepGroupsAtTypicalDepth(fitting);
  // Stays all zero when fewer than two groups are left; IntersectQrEdgeLines then finds no corner.
  EdgeLine best{};
  int bestScore = -1000;
  for (int i = 1; i < fitting.groups.count; ++i) {
    const PixelPoint anchor = MeanPlace(fitting.groups[0]);
    const PixelPoint other = MeanPlace(fitting.groups[i]);
    if (other == anchor) continue;
    const EdgeLine line = MakeQrEdgeLine(anchor, other, fitting.centre);
    if (const int score = ScoreQrEdgeLine(line, fitting); score > bestScore) {
      best = line;
      bestScore = score;
    }
  }
  return best;
}

std::optional<ExactPoint> IntersectQrEdgeLines(const EdgeLine& one, const EdgeLine& other) {
  // Both normals have length 1, so this is the sine of the angle between the lines: close to 0
  // when they are nearly parallel, and 0 when either line is missing.
  const double determinant = one.a * other.b - other.a * one.b;
  if (std::abs(determinant) < 0.001) return std::nullopt;
  return ExactPoint{(one.b * other.c - other.b * one.c) / determinant,
                    (other.a * one.c - one.a * other.c) / determinant};
}

// The corners come counter-clockwise as seen in the image, where y grows downwards. One clockwise
// turn means that edges cross or the outline is dented; three corners in a straight line still
// pass.
bool CheckQrCorners(const SymbolCorners& corners, ConstImageView image) {
  for (int i = 0; i < 4; ++i) {
    const ExactPoint& before = corners[(i + 3) % 4];
    const ExactPoint& corner = corners[i];
    const ExactPoint& after = corners[(i + 1) % 4];
    if (corner.x < 0 || corner.y < 0 || corner.x > image.width - 1 || corner.y > image.height - 1) return false;
    const bool turnsClockwise =
        (after.y - corner.y) * (corner.x - before.x) > (corner.y - before.y) * (after.x - corner.x);
    if (turnsClockwise) return false;
  }
  return true;
}

}  // namespace

std::optional<SymbolCorners> FitQrSymbolCorners(ConstImageView binary, const FinderPatterns& finders, WorkMemory work) {
  // A path inside the image has no more points than this, and there are never more groups than
  // points.
  const int longestPath = std::max(binary.width, binary.height);
  EdgeFitting fitting{.centre = (finders.topRight + finders.topLeft + finders.bottomLeft + BottomRight(finders)) / 4,
                      .moduleSize = finders.moduleSize,
                      .points = {CarveArray<EdgePoint>(work, longestPath)},
                      .groups = {CarveArray<EdgeGroup>(work, longestPath)}};
  if (AnyMissing(fitting.points.slots, fitting.groups.slots)) return std::nullopt;

  const std::array<GuidePath, 4> paths = MakeGuidePaths(binary, finders);
  std::array<EdgeLine, 4> edges;
  // Top and bottom come before left and right, and the shared histogram carries their depths over.
  // Each edge must be fitted before the next one is collected, which overwrites the points.
  for (const int side : {0, 2, 1, 3}) {
    CollectEdgePoints(binary, paths[side], paths[(side + 2) % 4], fitting.points);
    edges[side] = FitQrEdgeLine(fitting);
  }
  SymbolCorners corners;
  for (int i = 0; i < 4; ++i) {
    // Each edge meets the one before it, which gives top right, top left, bottom left and bottom
    // right.
    const std::optional<ExactPoint> corner = IntersectQrEdgeLines(edges[i], edges[(i + 3) % 4]);
    if (!corner) return std::nullopt;
    corners[i] = *corner;
  }
  return CheckQrCorners(corners, binary) ? std::optional(corners) : std::nullopt;
}

}  // namespace qavlexo::qr
