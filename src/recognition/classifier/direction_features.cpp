/*
 * Turns a glyph bitmap into small byte vectors that can be compared with trained data. The bitmap
 * is stretched to a square grid of ink and paper, the grid is reduced to its outline, and the
 * outline's directions are counted in each of 4 x 4 zones. Zone densities and the coarse shape
 * come from the filled grid instead. The outline and direction steps read neighbours beyond the
 * grid's edge and rely on its ring of paper, while the densities divide by the ink count that
 * resampling stores.
 */
#include <algorithm>

#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

constexpr int kZonesPerSide = 4;

// The two source pixels between which a grid point falls, with weights that add up to 256.
struct Tap {
  int first;
  int second;
  int firstWeight;
};

// Positions are fixed point with 16 fraction bits. Stretching 10 pixels to 16 cells puts cell 1 at
// 40960, or 0.625: pixel 0 gets weight (65536 - 40960 + 128) / 256 = 96 and pixel 1 the other 160.
template <int Side>
std::array<Tap, Side> ComputeTaps(int sourceSide) {
  std::array<Tap, Side> taps;
  for (int i = 0; i < Side; ++i) {
    const int position = i * sourceSide * 65536 / Side;
    const int first = position >> 16;
    // The last source pixel has no successor, so it serves as both taps and no read goes past the
    // row.
    taps[i] = first == sourceSide - 1 ? Tap{first, first, 256}
                                      : Tap{first, first + 1, ((first + 1) * 65536 - position + 128) / 256};
  }
  return taps;
}

int Blend(int first, int second, const Tap& tap) { return tap.firstWeight * first + (256 - tap.firstWeight) * second; }

enum Direction { kHorizontal, kVertical, kRising, kFalling, kDirectionCount };

// One counter byte per direction, so that a cell is counted with a single addition. A zone has at
// most 64 cells.
using DirectionCounts = uint32_t;

// The enum's order fixes both the byte a direction is counted in and its block in the finished
// features.
constexpr DirectionCounts CountOf(Direction direction, unsigned count) { return count << (8 * direction); }

// An outline that passes straight through a cell counts in that direction alone; elsewhere the cell
// counts towards each of its neighbours. The ring of paper makes this hold on the border too.
DirectionCounts DirectionsAt(const uint8_t* above, const uint8_t* at, const uint8_t* below) {
  // The order of the tests matters: where strokes cross, horizontal wins over vertical, and both
  // win over the diagonals.
  if (at[-1] & at[1]) return CountOf(kHorizontal, 1);
  if (above[0] & below[0]) return CountOf(kVertical, 1);
  if (above[-1] & below[1]) return CountOf(kFalling, 1);
  if (above[1] & below[-1]) return CountOf(kRising, 1);
  return CountOf(kHorizontal, at[-1] | at[1]) + CountOf(kVertical, above[0] | below[0]) +
         CountOf(kRising, above[1] | below[-1]) + CountOf(kFalling, above[-1] | below[1]);
}

}  // namespace

template <int Side>
GlyphGrid<Side> ResampleGlyphBilinear(ConstImageView glyph) {
  const std::array<Tap, Side> columns = ComputeTaps<Side>(glyph.width);
  const std::array<Tap, Side> rows = ComputeTaps<Side>(glyph.height);
  GlyphGrid<Side> grid;
  int inkCount = 0;
  // One blend of 8-bit pixels gives at most 255 * 256 = 65280, which just fits 16 bits. The second
  // blend multiplies by 256 again, hence the shift by 16 below.
  std::array<uint16_t, kMaxGlyphSide> blended;
  for (int y = 0; y < Side; ++y) {
    const uint8_t* upper = &At(glyph, 0, rows[y].first);
    const uint8_t* lower = &At(glyph, 0, rows[y].second);
    for (int x = 0; x < glyph.width; ++x) {
      blended[x] = static_cast<uint16_t>(Blend(upper[x], lower[x], rows[y]));
    }
    for (int x = 0; x < Side; ++x) {
      const int value = Blend(blended[columns[x].first], blended[columns[x].second], columns[x]);
      // Adding 32768 rounds to the nearest grey level, and levels up to 128 are ink.
      const bool isInk = (value + 32768) >> 16 <= 128;
      grid.Row(y)[x] = isInk;
      inkCount += isInk;
    }
  }
  grid.inkCount = inkCount;
  return grid;
}

template <int Side>
GlyphGrid<Side> ExtractGlyphOutline(const GlyphGrid<Side>& grid) {
  GlyphGrid<Side> outline;
  int inkCount = 0;
  for (int y = 0; y < Side; ++y) {
    const uint8_t *above = grid.Row(y - 1), *row = grid.Row(y), *below = grid.Row(y + 1);
    for (int x = 0; x < Side; ++x) {
      // Ink stays unless all four direct neighbours are ink too, so a solid 3 x 3 block loses only
      // its centre. The complement sets high bits, which the 0 or 1 in row[x] masks off again.
      const uint8_t isEdge = row[x] & ~(row[x - 1] & row[x + 1] & above[x] & below[x]);
      outline.Row(y)[x] = isEdge;
      inkCount += isEdge;
    }
  }
  outline.inkCount = inkCount;
  return outline;
}

template <int Side>
DirectionFeatures ComputeDirectionFeatures(const GlyphGrid<Side>& outline) {
  constexpr int kZoneSide = Side / kZonesPerSide;
  std::array<DirectionCounts, kZoneCount> zones{};
  for (int y = 0; y < Side; ++y) {
    const uint8_t *above = outline.Row(y - 1), *row = outline.Row(y), *below = outline.Row(y + 1);
    for (int x = 0; x < Side; ++x) {
      if (!row[x]) continue;
      // With zones 8 cells wide, the cell at x = 20, y = 9 falls in zone 9 / 8 * 4 + 20 / 8 = 6.
      zones[y / kZoneSide * kZonesPerSide + x / kZoneSide] += DirectionsAt(above + x, row + x, below + x);
    }
  }
  DirectionFeatures features;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    for (int zone = 0; zone < kZoneCount; ++zone) {
      const unsigned count = zones[zone] >> (8 * direction) & 0xFF;
      // 31 cells give 248, and from 32 on the value stays at 255.
      features[direction * kZoneCount + zone] = static_cast<uint8_t>(std::min(255u, count * 8));
    }
  }
  return features;
}

template GlyphGrid<kAlnumGridSide> ResampleGlyphBilinear(ConstImageView);
template GlyphGrid<kSymbolGridSide> ResampleGlyphBilinear(ConstImageView);
template GlyphGrid<kAlnumGridSide> ExtractGlyphOutline(const GlyphGrid<kAlnumGridSide>&);
template GlyphGrid<kSymbolGridSide> ExtractGlyphOutline(const GlyphGrid<kSymbolGridSide>&);
template DirectionFeatures ComputeDirectionFeatures(const GlyphGrid<kAlnumGridSide>&);
template DirectionFeatures ComputeDirectionFeatures(const GlyphGrid<kSymbolGridSide>&);

ZoneDensities ComputeZoneDensities(const AlnumGrid& grid) {
  constexpr int kZoneSide = kAlnumGridSide / kZonesPerSide;
  ZoneDensities densities;
  for (int zone = 0; zone < kZoneCount; ++zone) {
    int ink = 0;
    for (int y = 0; y < kZoneSide; ++y) {
      const uint8_t* row = grid.Row(zone / kZonesPerSide * kZoneSide + y) + zone % kZonesPerSide * kZoneSide;
      for (int x = 0; x < kZoneSide; ++x) ink += row[x];
    }
    // A zone's share of all the ink, in 512ths: evenly spread ink gives 32 per zone, and a zone
    // with half of the ink or more gives 255.
    densities[zone] = static_cast<uint8_t>(std::min(255, ink * 512 / grid.inkCount));
  }
  return densities;
}

CoarseShape ComputeCoarseShape(const AlnumGrid& grid, ConstImageView glyph) {
  CoarseShape shape;
  std::ranges::copy(ComputeZoneDensities(grid), shape.begin());
  // Stretching to a square loses the proportions, so the last byte keeps the width as a percentage
  // of the height: 30 by 40 gives 75.
  shape.back() = static_cast<uint8_t>(std::clamp(glyph.width * 100 / glyph.height, 10, 200));
  return shape;
}

}  // namespace qavlexo
