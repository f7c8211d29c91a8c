// The trained files hold prototypes of these exact features, and the training tool computes them
// with the engine's own routines, so a slip in a routine would not show in accuracy. Here each one is
// written again the plain way, on grids of 0 for ink and 255 for paper, and compared on random glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "recognition/classifier/features.h"
#include "support/picture.h"

namespace qavlexo::test {
namespace {

using Grid = std::vector<uint8_t>;  // Row by row; 0 ink, 255 paper.

// Cells beyond the rim count as paper, so callers can probe neighbours without checking the range.
bool IsInkIn(const Grid& grid, int side, int x, int y) {
  return x >= 0 && y >= 0 && x < side && y < side && grid[y * side + x] == 0;
}

// Positions are 16.16 fixed point and weights are in 256ths. Going from 48 pixels to 32 cells,
// cell 1 sits at 1.5, so pixels 1 and 2 get a weight of 128 each.
Grid Bilinear(ConstImageView glyph, int side) {
  const auto step = [side](int i, int source) { return int64_t{i} * source * 65536 / side; };
  const auto weight = [](int64_t position, int source) {
    const int first = int(position >> 16);
    // The last source pixel takes the whole weight. Its neighbour outside the glyph then counts
    // for nothing, whatever value `pixel` gives there.
    return first == source - 1 ? 256 : int(((first + 1) * int64_t{65536} - position + 128) / 256);
  };
  const auto pixel = [&](int x, int y) { return x < glyph.width && y < glyph.height ? At(glyph, x, y) : 0; };
  Grid grid(side * side);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      const int64_t sy = step(r, glyph.height), sx = step(c, glyph.width);
      const int y0 = int(sy >> 16), x0 = int(sx >> 16);
      const int64_t wy = weight(sy, glyph.height), wx = weight(sx, glyph.width);
      const int64_t value = wy * wx * pixel(x0, y0) + wy * (256 - wx) * pixel(x0 + 1, y0) +
                            (256 - wy) * wx * pixel(x0, y0 + 1) + (256 - wy) * (256 - wx) * pixel(x0 + 1, y0 + 1);
      // A rounded mean of exactly 128 is ink. A cell half on ink and half on paper lands there:
      // 255 / 2 rounds up to 128.
      grid[r * side + c] = (value + 32768) / 65536 > 128 ? 255 : 0;
    }
  }
  return grid;
}

Grid Outline(const Grid& grid, int side) {
  // Neighbours are tested in the untouched grid while the copy is cleared; clearing in place would
  // make later cells see new paper and survive. The outer ring is never cleared, so a solid 32 x
  // 32 grid keeps its 124 rim cells.
  Grid outline = grid;
  for (int y = 1; y + 1 < side; ++y) {
    for (int x = 1; x + 1 < side; ++x) {
      const bool nearPaper = !IsInkIn(grid, side, x - 1, y) || !IsInkIn(grid, side, x + 1, y) ||
                             !IsInkIn(grid, side, x, y - 1) || !IsInkIn(grid, side, x, y + 1);
      if (IsInkIn(grid, side, x, y) && !nearPaper) outline[y * side + x] = 255;
    }
  }
  return outline;
}

// The rules for interior, border and corner cells, each as it is worded.
std::array<int, 4> CellDirections(const Grid& g, int side, int x, int y) {
  const auto ink = [&](int dx, int dy) { return IsInkIn(g, side, x + dx, y + dy); };
  const bool top = y == 0, bottom = y == side - 1, leftEdge = x == 0, rightEdge = x == side - 1;
  enum { kH, kV, kRising, kFalling };
  std::array<int, 4> d{};
  // A corner has just three neighbours inside the grid, so each of them votes for its own
  // direction. With y growing downwards, equal signs of dx and dy mean a falling diagonal.
  if ((top || bottom) && (leftEdge || rightEdge)) {
    const int dx = leftEdge ? 1 : -1, dy = top ? 1 : -1;
    d[kH] = ink(dx, 0);
    d[kV] = ink(0, dy);
    d[dx == dy ? kFalling : kRising] = ink(dx, dy);
  } else if (top || bottom) {
    const int dy = top ? 1 : -1;
    // Ink on both sides along the edge settles the cell as horizontal, and the inward neighbours
    // are ignored.
    if (ink(-1, 0) && ink(1, 0)) return {1, 0, 0, 0};
    d[kH] = ink(-1, 0) || ink(1, 0);
    d[kV] = ink(0, dy);
    // The rising diagonal runs from lower left to upper right, so its inward neighbour is on the
    // left at the top edge and on the right at the bottom edge.
    d[kRising] = ink(top ? -1 : 1, dy);
    d[kFalling] = ink(top ? 1 : -1, dy);
  } else if (leftEdge || rightEdge) {
    const int dx = leftEdge ? 1 : -1;
    if (ink(0, -1) && ink(0, 1)) return {0, 1, 0, 0};
    d[kV] = ink(0, -1) || ink(0, 1);
    d[kH] = ink(dx, 0);
    d[kRising] = ink(dx, -dx);
    d[kFalling] = ink(dx, dx);
  } else {
    // The first opposite pair in this order decides alone: a cell at the centre of a full cross
    // counts as horizontal only. Changing the order would change the features.
    if (ink(-1, 0) && ink(1, 0)) return {1, 0, 0, 0};
    if (ink(0, -1) && ink(0, 1)) return {0, 1, 0, 0};
    if (ink(-1, -1) && ink(1, 1)) return {0, 0, 0, 1};
    if (ink(1, -1) && ink(-1, 1)) return {0, 0, 1, 0};
    // Without an opposite pair the cell may count for several directions at once, or for none when
    // it stands alone.
    d = {ink(-1, 0) || ink(1, 0), ink(0, -1) || ink(0, 1), ink(1, -1) || ink(-1, 1), ink(-1, -1) || ink(1, 1)};
  }
  return d;
}

// Four blocks of 16 zones, one block per direction. On a 24-cell grid zones are 6 wide, so a
// rising cell at x 13, y 7 falls in zone 6 and adds to counts[38].
std::array<int, 64> Directions(const Grid& outline, int side) {
  const int zoneSide = side / 4;
  std::array<int, 64> counts{};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (!IsInkIn(outline, side, x, y)) continue;
      const std::array<int, 4> d = CellDirections(outline, side, x, y);
      for (int k = 0; k < 4; ++k) counts[k * 16 + y / zoneSide * 4 + x / zoneSide] += d[k];
    }
  }
  // Scales to a byte: 31 becomes 248, and 32 or more saturates at 255.
  for (int& c : counts) c = c < 32 ? c * 8 : 255;
  return counts;
}

// The grid must be 32 x 32 and contain ink, since the zone shares are divided by the total.
std::array<int, 17> CoarseShape(const Grid& grid, ConstImageView glyph) {
  std::array<int, 17> shape{};
  int total = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!IsInkIn(grid, 32, x, y)) continue;
      ++shape[y / 8 * 4 + x / 8];
      ++total;
    }
  }
  // A zone with a quarter of the ink gets 128; from half upwards the value is capped at 255.
  for (int z = 0; z < 16; ++z) shape[z] = std::min(255, shape[z] * 512 / total);
  const int w = glyph.width, h = glyph.height;
  // The width in percent of the height, held between 10 and 200: a 5 x 70 glyph gives 10 instead
  // of 7.
  shape[16] = w > 2 * h ? 200 : std::max(10, w * 100 / h);
  return shape;
}

Grid Nearest48(ConstImageView glyph) {
  Grid grid(48 * 48);
  for (int r = 0; r < 48; ++r) {
    // Indices round down, so a glyph 96 wide is sampled at its even columns and one 24 wide has
    // each column taken twice.
    for (int c = 0; c < 48; ++c) grid[r * 48 + c] = At(glyph, c * glyph.width / 48, r * glyph.height / 48) ? 255 : 0;
  }
  return grid;
}

std::array<int, 1000> CjkFeatures(const Grid& grid) {
  // Sixteen times the square root, so 16 becomes 64. Small counts are spread out and large ones
  // squeezed together.
  const auto sqrtScale = [](int x) { return std::min(255, int(std::lround(16 * std::sqrt(x)))); };
  int ink = 0;
  for (uint8_t cell : grid) ink += cell == 0;
  // Two zonings share the array: 6 x 6 zones of 8 cells fill the first 360 values and 8 x 8 zones
  // of 6 cells the other 640, with ten classes per zone.
  std::array<int, 1000> f{};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      int code = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        // Nine bits in reading order, top left first, which puts the centre cell at bit 4. The
        // table is indexed by this order.
        for (int dx = -1; dx <= 1; ++dx) code = code << 1 | IsInkIn(grid, 48, x + dx, y + dy);
      }
      const int k = g_neighbourClass[code];
      // The weights even out the zone sizes: at most 64 x 3 = 192 in the large zones and 36 x 5 =
      // 180 in the small ones.
      f[(y / 8 * 6 + x / 8) * 10 + k] += 3;
      f[360 + (y / 6 * 8 + x / 6) * 10 + k] += 5;
    }
  }
  // A solid grid of 2304 ink cells has no paper, so 1 stands in to avoid dividing by zero. A grid
  // without ink has no such guard; the test skips it.
  const int paper = ink >= 2303 ? 1 : 2304 - ink;
  for (int group = 0; group < 1000; group += 10) {
    for (int k = 0; k < 8; ++k) f[group + k] = sqrtScale(f[group + k]);
    // Class 8 holds solid ink windows and class 9 solid paper ones, so they are taken relative to
    // the ink or paper of the whole glyph.
    f[group + 8] = sqrtScale(std::min(255, f[group + 8] * 512 / ink));
    f[group + 9] = sqrtScale(std::min(255, f[group + 9] * 512 / paper));
  }
  return f;
}

template <int Side>
Grid Cells(const GlyphGrid<Side>& grid) {
  Grid cells(Side * Side);
  for (int y = 0; y < Side; ++y) {
    // The engine's grid marks ink with a nonzero cell, the opposite of Grid, so the values are
    // swapped here.
    for (int x = 0; x < Side; ++x) cells[y * Side + x] = grid.Row(y)[x] ? 0 : 255;
  }
  return cells;
}

// Blobs and strokes of every proportion the classifiers take, sides above and below twice a grid's.
std::vector<Picture> RandomGlyphs() {
  std::mt19937 random(7);
  std::vector<Picture> glyphs;
  for (int i = 0; i < 300; ++i) {
    // One width in three and one height in five may reach 255; the others stop at 70. The
    // distributions may draw other numbers under another standard library, but the comparisons
    // must hold for any glyph.
    const int width = std::uniform_int_distribution(2, i % 3 ? 70 : 255)(random);
    const int height = std::uniform_int_distribution(2, i % 5 ? 70 : 255)(random);
    Picture glyph = BlankPicture(width, height);
    const int density = std::uniform_int_distribution(5, 95)(random);
    for (uint8_t& pixel : glyph.pixels) pixel = std::uniform_int_distribution(0, 99)(random) < density ? kInk : kPaper;
    // Every fourth glyph gets a full-width bar; the added 1 gives it at least one row even at
    // height 2.
    if (i % 4 == 0) FillBox(glyph, MakeBoxRect(0, width, height / 3, height / 3 + height / 4 + 1), kInk);
    glyphs.push_back(std::move(glyph));
  }
  glyphs.push_back(BlankPicture(2, 2, kInk));
  glyphs.push_back(BlankPicture(64, 40, kInk));
  glyphs.push_back(BlankPicture(65, 48, kInk));
  return glyphs;
}

TEST(FeatureReferenceTest, AlphanumericAndSymbolFeaturesFollowTheirRules) {
  for (const Picture& picture : RandomGlyphs()) {
    const ConstImageView glyph = View(picture);
    const std::string size = std::to_string(glyph.width) + " x " + std::to_string(glyph.height);

    const AlnumGrid grid = ResampleGlyphBilinear<32>(glyph);
    const Grid expected = Bilinear(glyph, 32);
    // Stages are compared in the order they build on each other, and ASSERT stops at the first
    // mismatch, so the reported stage is the one that went wrong.
    ASSERT_EQ(Cells(grid), expected) << size;
    ASSERT_EQ(grid.inkCount, std::ranges::count(expected, 0)) << size;
    const AlnumGrid outline = ExtractGlyphOutline(grid);
    ASSERT_EQ(Cells(outline), Outline(expected, 32)) << size;
    const DirectionFeatures directions = ComputeDirectionFeatures(outline);
    ASSERT_TRUE(std::ranges::equal(directions, Directions(Outline(expected, 32), 32))) << size;
    // CoarseShape divides by the ink count, and a light glyph can resample to nothing.
    if (grid.inkCount > 0) {
      ASSERT_TRUE(std::ranges::equal(ComputeCoarseShape(grid, glyph), CoarseShape(expected, glyph))) << size;
    }

    const Grid symbol = Bilinear(glyph, 24);
    const auto symbolGrid = ResampleGlyphBilinear<24>(glyph);
    ASSERT_EQ(Cells(symbolGrid), symbol) << size;
    ASSERT_TRUE(std::ranges::equal(ComputeDirectionFeatures(ExtractGlyphOutline(symbolGrid)),
                                   Directions(Outline(symbol, 24), 24)))
        << size;
  }
}

TEST(FeatureReferenceTest, CjkFeaturesFollowTheirRules) {
  for (const Picture& picture : RandomGlyphs()) {
    const ConstImageView glyph = View(picture);
    const CjkGrid grid = ResampleGlyphNearest48(glyph);
    const Grid expected = Nearest48(glyph);
    ASSERT_EQ(Cells(grid), expected) << glyph.width << " x " << glyph.height;
    if (grid.inkCount == 0) continue;
    ASSERT_TRUE(std::ranges::equal(ComputeCjkFeatures(grid), CjkFeatures(expected)))
        << glyph.width << " x " << glyph.height;
  }
}

TEST(FeatureReferenceTest, NeighbourClassesOfOppositeWindowsAreOpposite) {
  for (int code = 0; code < 512; ++code) {
    const int cls = g_neighbourClass[code], opposite = g_neighbourClass[511 - code];
    // 511 - code swaps ink and paper in all nine cells. Classes 0 to 7 must then turn by four, and
    // 8 and 9 trade places: ink in the top row alone is class 6, its inverse class 2.
    EXPECT_EQ(opposite, cls < 8 ? (cls + 4) % 8 : 17 - cls) << code;
  }
  EXPECT_EQ(g_neighbourClass[0], 9);
  EXPECT_EQ(g_neighbourClass[16], 8);
  EXPECT_EQ(g_neighbourClass[0b111'000'000], 6);
  EXPECT_EQ(g_neighbourClass[0b000'000'111], 2);
}

TEST(FeatureReferenceTest, ProjectionRoundsEachOutputOnItsOwn) {
  std::mt19937 random(11);
  std::vector<uint8_t> features(64);
  std::vector<int16_t> weights(38 * 64);
  for (int trial = 0; trial < 200; ++trial) {
    for (uint8_t& f : features) f = random() % 3 ? 0 : uint8_t(random());
    // At least one feature is nonzero, however the draw turns out.
    features[trial % 64] = 1;
    for (int16_t& w : weights) w = int16_t(random());
    // The offset lies between -95 and 95, so a sum of either sign can only overflow on its own
    // side and one clamp per branch is enough.
    const int offset = int(random() % 191) - 95;
    std::array<int8_t, 38> projected;
    ASSERT_TRUE(ProjectFeatures(features, weights, offset, projected));
    for (int j = 0; j < 38; ++j) {
      int64_t s = 0;
      for (int g = 0; g < 64; ++g) s += int64_t{weights[j * 64 + g]} * features[g];
      // Halves round away from zero: a sum of 32768 adds 1 and -32768 subtracts 1, while -32767
      // changes nothing. The offset goes in before the clamp.
      const int64_t expected = s >= 0 ? std::min<int64_t>(127, offset + (s + 32768) / 65536)
                                      : std::max<int64_t>(-128, offset - (32768 - s) / 65536);
      ASSERT_EQ(projected[j], expected) << trial << ' ' << j;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
