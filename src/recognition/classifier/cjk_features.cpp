/*
 * Turns a glyph image into the 1000 bytes that the CJK classifier projects. The glyph is stretched
 * to a 48 by 48 grid of zeros and ones, and each cell gets one of ten classes by a lookup of its 3
 * by 3 neighbourhood. The classes are counted over two divisions of the grid, two of the ten
 * counts are rescaled by the glyph's ink or paper, and square roots then compress the values. The
 * order matters, since the later steps rewrite the counts in place.
 */
#include <algorithm>

#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

constexpr int kSolidInk = 8;
constexpr int kBlankPaper = 9;
// Also the stride from one zone's counters to the next, so a class number must stay below it.
constexpr int kPixelClassCount = 10;

}  // namespace

// clang-format off
extern constexpr std::array<uint8_t, 512> g_neighbourClass = {
    9, 1, 2, 1, 3, 2, 3, 2, 0, 1, 1, 1, 2, 1, 2, 2, 8, 1, 2, 1, 3, 2, 3, 2, 0, 1, 1, 1, 2, 1, 2, 2,
    4, 2, 3, 2, 3, 3, 3, 2, 9, 1, 2, 1, 3, 2, 3, 2, 4, 2, 3, 2, 3, 3, 3, 2, 8, 1, 2, 1, 3, 2, 3, 2,
    7, 0, 0, 1, 9, 1, 2, 1, 7, 0, 0, 0, 0, 1, 1, 1, 7, 0, 0, 1, 8, 1, 2, 1, 7, 0, 0, 0, 0, 1, 1, 1,
    6, 0, 9, 1, 4, 2, 3, 2, 7, 0, 0, 1, 9, 1, 2, 1, 6, 0, 8, 1, 4, 2, 3, 2, 7, 0, 0, 1, 8, 1, 2, 1,
    6, 0, 9, 1, 4, 2, 3, 2, 7, 0, 0, 1, 9, 1, 2, 1, 6, 0, 8, 1, 4, 2, 3, 2, 7, 0, 0, 1, 8, 1, 2, 1,
    5, 9, 4, 2, 4, 3, 3, 3, 6, 0, 9, 1, 4, 2, 3, 2, 5, 8, 4, 2, 4, 3, 3, 3, 6, 0, 8, 1, 4, 2, 3, 2,
    7, 7, 7, 0, 6, 0, 9, 1, 7, 0, 7, 0, 7, 0, 0, 1, 7, 7, 7, 0, 6, 0, 8, 1, 7, 0, 7, 0, 7, 0, 0, 1,
    6, 7, 6, 0, 5, 9, 4, 2, 7, 7, 7, 0, 6, 0, 9, 1, 6, 7, 6, 0, 5, 8, 4, 2, 7, 7, 7, 0, 6, 0, 8, 1,
    5, 9, 4, 2, 4, 3, 3, 3, 6, 0, 9, 1, 4, 2, 3, 2, 5, 8, 4, 2, 4, 3, 3, 3, 6, 0, 8, 1, 4, 2, 3, 2,
    5, 4, 4, 3, 4, 3, 4, 3, 5, 9, 4, 2, 4, 3, 3, 3, 5, 4, 4, 3, 4, 3, 4, 3, 5, 8, 4, 2, 4, 3, 3, 3,
    6, 7, 6, 0, 5, 9, 4, 2, 7, 7, 7, 0, 6, 0, 9, 1, 6, 7, 6, 0, 5, 8, 4, 2, 7, 7, 7, 0, 6, 0, 8, 1,
    5, 6, 5, 9, 5, 4, 4, 3, 6, 7, 6, 0, 5, 9, 4, 2, 5, 6, 5, 8, 5, 4, 4, 3, 6, 7, 6, 0, 5, 8, 4, 2,
    5, 6, 5, 9, 5, 4, 4, 3, 6, 7, 6, 0, 5, 9, 4, 2, 5, 6, 5, 8, 5, 4, 4, 3, 6, 7, 6, 0, 5, 8, 4, 2,
    5, 5, 5, 4, 4, 4, 4, 3, 5, 6, 5, 9, 5, 4, 4, 3, 5, 5, 5, 4, 4, 4, 4, 3, 5, 6, 5, 8, 5, 4, 4, 3,
    6, 7, 6, 7, 5, 6, 5, 9, 6, 7, 7, 7, 6, 7, 6, 0, 6, 7, 6, 7, 5, 6, 5, 8, 6, 7, 7, 7, 6, 7, 6, 0,
    6, 6, 5, 6, 5, 5, 5, 4, 6, 7, 6, 7, 5, 6, 5, 9, 6, 6, 5, 6, 5, 5, 5, 4, 6, 7, 6, 7, 5, 6, 5, 8,
};
// clang-format on

namespace {

// 16 times the square root, rounded.
constexpr std::array<uint8_t, 256> g_sqrtScale16 = [] {
  std::array<uint8_t, 256> table{};
  int root = 0;
  // The root only grows with x, so one upward walk fills the table. For x = 25 it stops at 80, as
  // 79 * 80 is below 6400 and 80 * 81 is not.
  for (int x = 0; x < 256; ++x) {
    while (root < 255 && root * (root + 1) < 256 * x) ++root;
    table[x] = static_cast<uint8_t>(root);
  }
  return table;
}();

using ClassMap = std::array<std::array<uint8_t, kCjkGridSide>, kCjkGridSide>;

ClassMap ClassifyNeighbourhoods(const CjkGrid& grid) {
  ClassMap classes;
  for (int y = 0; y < kCjkGridSide; ++y) {
    // Reads rows -1 and 48, and below column 48, so the grid needs a margin on those sides.
    const uint8_t *above = grid.Row(y - 1), *row = grid.Row(y), *below = grid.Row(y + 1);
    const auto column = [&](int x) { return above[x] << 6 | row[x] << 3 | below[x]; };
    int window = column(0);
    for (int x = 0; x < kCjkGridSide; ++x) {
      // The mask drops the oldest column, so that the shift can't carry a bit into the next row's
      // three. Cells left of column 0 count as paper.
      window = (window & 0b011'011'011) << 1 | column(x + 1);
      classes[y][x] = g_neighbourClass[window];
    }
  }
  return classes;
}

// `Weight` brings the count of a whole zone close to the range of a byte.
template <int ZoneSide, int Weight>
void CountClassesByZone(const ClassMap& classes, uint8_t* zones) {
  // Keeps the byte counters from wrapping when a whole zone falls into one class: 8 * 8 * 3 = 192
  // and 6 * 6 * 5 = 180.
  static_assert(ZoneSide * ZoneSide * Weight <= 255);
  constexpr int kZonesPerSide = kCjkGridSide / ZoneSide;
  for (int y = 0; y < kCjkGridSide; ++y) {
    uint8_t* zoneRow = zones + y / ZoneSide * kZonesPerSide * kPixelClassCount;
    // Taking the zones of a row in turn keeps successive additions off the same counter.
    for (int x = 0; x < ZoneSide; ++x) {
      for (int zone = 0; zone < kZonesPerSide; ++zone) {
        zoneRow[zone * kPixelClassCount + classes[y][zone * ZoneSide + x]] += Weight;
      }
    }
  }
}

// A weighted count of 30 out of 600 gives 25. The lower limit on `total` avoids a division by zero
// for a grid without paper.
uint8_t ShareOf(int count, int total) { return static_cast<uint8_t>(std::min(255, count * 512 / std::max(1, total))); }

}  // namespace

CjkGrid ResampleGlyphNearest48(ConstImageView glyph) {
  std::array<int, kCjkGridSide> columns;
  // Rounds down, so the last column stays inside the glyph: a width of 100 ends at 97. A width of
  // 24 uses each column twice.
  for (int x = 0; x < kCjkGridSide; ++x) columns[x] = x * glyph.width / kCjkGridSide;
  CjkGrid grid;
  int inkCount = 0;
  for (int y = 0; y < kCjkGridSide; ++y) {
    const uint8_t* source = &At(glyph, 0, y * glyph.height / kCjkGridSide);
    for (int x = 0; x < kCjkGridSide; ++x) {
      const bool isInk = source[columns[x]] == kInk;
      // Stored as 0 or 1, which the shifts in ClassifyNeighbourhoods depend on.
      grid.Row(y)[x] = isInk;
      inkCount += isInk;
    }
  }
  grid.inkCount = inkCount;
  return grid;
}

CjkFeatures ComputeCjkFeatures(const CjkGrid& grid) {
  const ClassMap classes = ClassifyNeighbourhoods(grid);
  CjkFeatures features{};
  CountClassesByZone<8, 3>(classes, features.data());
  // The first division fills 6 * 6 * 10 = 360 features; this one adds 8 * 8 * 10 = 640 behind
  // them.
  CountClassesByZone<6, 5>(classes, features.data() + 6 * 6 * kPixelClassCount);

  const int paperCount = kCjkGridSide * kCjkGridSide - grid.inkCount;
  for (int zone = 0; zone < kCjkFeatureCount; zone += kPixelClassCount) {
    features[zone + kSolidInk] = ShareOf(features[zone + kSolidInk], grid.inkCount);
    features[zone + kBlankPaper] = ShareOf(features[zone + kBlankPaper], paperCount);
  }
  // Comes last, because the shares above are worked out from plain counts, not from roots.
  for (uint8_t& feature : features) feature = g_sqrtScale16[feature];
  return features;
}

}  // namespace qavlexo
