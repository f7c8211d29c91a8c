// What the classifiers see of a glyph. The training tool calls these same routines, and any change
// to them makes the data files useless until they are trained again.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "recognition/classifier/classifier.h"

namespace qavlexo {

// A glyph stretched to a square. Cells are 1 for ink and 0 for paper, and a ring of paper lies
// around them so that every cell has eight neighbours.
template <int Side>
struct GlyphGrid {
  std::array<std::array<uint8_t, Side + 2>, Side + 2> padded{};
  int inkCount = 0;

  // Rows and their columns run from -1 to Side.
  uint8_t* Row(int y) { return padded[y + 1].data() + 1; }
  const uint8_t* Row(int y) const { return padded[y + 1].data() + 1; }
};

using AlnumGrid = GlyphGrid<kAlnumGridSide>;
using CjkGrid = GlyphGrid<kCjkGridSide>;

// Per zone of a 4 x 4 division, the amount of outline that runs horizontally; then the same for
// vertical, rising and falling outline.
using DirectionFeatures = std::array<uint8_t, kDirectionFeatureCount>;

// Per zone of a 6 x 6 and then of an 8 x 8 division: eight edge directions, ink and paper.
using CjkFeatures = std::array<uint8_t, kCjkFeatureCount>;

// The class of every 3 x 3 window, read as a number from its top left (256) to its bottom right
// (1): one of eight edge directions (a window's opposite has the direction 4 further on), 8 for
// ink and 9 for paper without a direction.
extern const std::array<uint8_t, 512> g_neighbourClass;

// The routines below that take a bitmap require this of it.
inline bool HasClassifiableSize(ConstImageView glyph) {
  return glyph.pixels && glyph.width >= kMinGlyphSide && glyph.height >= kMinGlyphSide &&
         glyph.width <= kMaxGlyphSide && glyph.height <= kMaxGlyphSide;
}

// The templates exist for the sides of the alphanumeric and the symbol grid.
template <int Side>
GlyphGrid<Side> ResampleGlyphBilinear(ConstImageView glyph);
template <int Side>
GlyphGrid<Side> ExtractGlyphOutline(const GlyphGrid<Side>& grid);
template <int Side>
DirectionFeatures ComputeDirectionFeatures(const GlyphGrid<Side>& outline);

// The grid must hold ink.
ZoneDensities ComputeZoneDensities(const AlnumGrid& grid);
CoarseShape ComputeCoarseShape(const AlnumGrid& grid, ConstImageView glyph);

CjkGrid ResampleGlyphNearest48(ConstImageView glyph);
CjkFeatures ComputeCjkFeatures(const CjkGrid& grid);

// Multiplies by a matrix of 16-bit fractions, one row per output. False when every feature is 0.
[[nodiscard]] bool ProjectFeatures(std::span<const uint8_t> features, std::span<const int16_t> weights, int offset,
                                   std::span<int8_t> projected);

}  // namespace qavlexo
