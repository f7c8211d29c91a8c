// The corners of a symbol from its finder patterns and the alignment pattern near its fourth corner, where walks
// from outside the symbol find no edge.
#include <cmath>
#include <cstdlib>

#include "barcode/qr/qr.h"

namespace qavlexo::qr {
namespace {

// Of the finder patterns and of the alignment pattern near the bottom right corner, in modules from the symbol's
// top left corner.
constexpr double kFinderCentre = 3.5;
constexpr double kAlignmentCentreFromEnd = 6.5;
// How far from where the finder patterns put it the alignment pattern is looked for.
constexpr double kAlignmentReach = 4;

ExactPoint ToExact(PixelPoint point) { return {double(point.x), double(point.y)}; }

// Maps the symbol's grid, in modules, to the image.
struct GridMap {
  std::array<double, 8> h;  // x = (h0 u + h1 v + h2) / (h6 u + h7 v + 1), y = (h3 u + h4 v + h5) / (...)

  ExactPoint operator()(double u, double v) const {
    const double divisor = h[6] * u + h[7] * v + 1;
    return {(h[0] * u + h[1] * v + h[2]) / divisor, (h[3] * u + h[4] * v + h[5]) / divisor};
  }
};

// The one map that takes each grid point to its image point. Nothing when three of them lie on a line.
std::optional<GridMap> MapThrough(const std::array<ExactPoint, 4>& grid, const std::array<ExactPoint, 4>& image) {
  std::array<std::array<double, 9>, 8> rows{};
  for (int i = 0; i < 4; ++i) {
    const auto [u, v] = grid[i];
    const auto [x, y] = image[i];
    rows[2 * i] = {u, v, 1, 0, 0, 0, -u * x, -v * x, x};
    rows[2 * i + 1] = {0, 0, 0, u, v, 1, -u * y, -v * y, y};
  }
  for (int column = 0; column < 8; ++column) {
    int pivot = column;
    for (int row = column + 1; row < 8; ++row) {
      if (std::abs(rows[row][column]) > std::abs(rows[pivot][column])) pivot = row;
    }
    if (std::abs(rows[pivot][column]) < 1e-9) return std::nullopt;
    std::swap(rows[pivot], rows[column]);
    for (int row = 0; row < 8; ++row) {
      if (row == column) continue;
      const double factor = rows[row][column] / rows[column][column];
      for (int k = column; k < 9; ++k) rows[row][k] -= factor * rows[column][k];
    }
  }
  GridMap map;
  for (int i = 0; i < 8; ++i) map.h[i] = rows[i][8] / rows[i][i];
  return map;
}

// The run of the colour of `from` that holds it, along the step: its first and last pixel from `from`, or nothing
// when it meets the image's edge or is longer than `longest`.
struct Run {
  int before, after;
};
std::optional<Run> RunThrough(ConstImageView binary, PixelPoint from, PixelPoint step, int longest) {
  const uint8_t colour = At(binary, from.x, from.y);
  Run run{0, 0};
  for (int* reach : {&run.before, &run.after}) {
    const PixelPoint way = reach == &run.before ? PixelPoint{-step.x, -step.y} : step;
    for (PixelPoint place = from + way;; place = place + way) {
      if (place.x < 0 || place.y < 0 || place.x >= binary.width || place.y >= binary.height) return std::nullopt;
      if (At(binary, place.x, place.y) != colour) break;
      if (++*reach > longest) return std::nullopt;
    }
  }
  return run;
}

bool IsAboutOneModule(int length, double module) { return length >= 0.4 * module && length <= 1.8 * module; }

// Whether a dark module lies at `centre` within a light ring and a dark ring of one module each, along the step.
// Gives the middle of the dark module along it.
std::optional<int> CrossAlignmentPattern(ConstImageView binary, PixelPoint centre, PixelPoint step, double module) {
  const int longest = int(2 * module) + 1;
  const std::optional<Run> middle = RunThrough(binary, centre, step, longest);
  if (!middle || !IsAboutOneModule(middle->before + middle->after + 1, module)) return std::nullopt;
  for (const int side : {-1, 1}) {
    const int reach = side < 0 ? middle->before : middle->after;
    const PixelPoint ring = centre + (side * (reach + 1)) * step;
    const std::optional<Run> light = RunThrough(binary, ring, step, longest);
    if (!light || !IsAboutOneModule(light->before + light->after + 1, module)) return std::nullopt;
    const PixelPoint outer = ring + (side * ((side < 0 ? light->before : light->after) + 1)) * step;
    if (At(binary, outer.x, outer.y) != kInk) return std::nullopt;
  }
  return (middle->after - middle->before) / 2;
}

// The centre of the alignment pattern nearest to `expected`.
std::optional<ExactPoint> FindAlignmentPattern(ConstImageView binary, ExactPoint expected, double module) {
  const int reach = int(kAlignmentReach * module + 0.5);
  std::optional<ExactPoint> nearest;
  double nearestDistance = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const PixelPoint place{int(expected.x + 0.5) + dx, int(expected.y + 0.5) + dy};
      if (place.x < 0 || place.y < 0 || place.x >= binary.width || place.y >= binary.height ||
          At(binary, place.x, place.y) != kInk) {
        continue;
      }
      const std::optional<int> across = CrossAlignmentPattern(binary, place, {1, 0}, module);
      if (!across) continue;
      const PixelPoint middle = place + PixelPoint{*across, 0};
      const std::optional<int> down = CrossAlignmentPattern(binary, middle, {0, 1}, module);
      if (!down) continue;
      const ExactPoint centre{double(middle.x), double(middle.y + *down)};
      const double distance = std::hypot(centre.x - expected.x, centre.y - expected.y);
      if (!nearest || distance < nearestDistance) {
        nearest = centre;
        nearestDistance = distance;
      }
    }
  }
  return nearest;
}

}  // namespace

std::optional<SymbolCorners> CornersFromFinders(ConstImageView binary, const FinderPatterns& finders, int version) {
  const int size = QrModuleCount(version);
  const double far = size - kFinderCentre;
  const ExactPoint topLeft = ToExact(finders.topLeft);
  const ExactPoint topRight = ToExact(finders.topRight);
  const ExactPoint bottomLeft = ToExact(finders.bottomLeft);
  // Without an alignment pattern the fourth point is where the finder patterns put it, as on a flat symbol.
  const double alignment = size - kAlignmentCentreFromEnd;
  const double along = (alignment - kFinderCentre) / (far - kFinderCentre);
  ExactPoint fourth{topLeft.x + along * (topRight.x + bottomLeft.x - 2 * topLeft.x),
                    topLeft.y + along * (topRight.y + bottomLeft.y - 2 * topLeft.y)};
  if (version >= 2) {
    const double module = std::hypot(topRight.x - topLeft.x, topRight.y - topLeft.y) / (far - kFinderCentre);
    if (const std::optional<ExactPoint> found = FindAlignmentPattern(binary, fourth, module)) fourth = *found;
  }
  const std::optional<GridMap> map =
      MapThrough({{{far, kFinderCentre}, {kFinderCentre, kFinderCentre}, {kFinderCentre, far}, {alignment, alignment}}},
                 {topRight, topLeft, bottomLeft, fourth});
  if (!map) return std::nullopt;
  const SymbolCorners corners = {(*map)(size, 0), (*map)(0, 0), (*map)(0, size), (*map)(size, size)};
  for (const ExactPoint& corner : corners) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return std::nullopt;
  }
  return corners;
}

}  // namespace qavlexo::qr
