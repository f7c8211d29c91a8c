// Reduces the colours of a page to a palette. Each level of the tree looks at one more bit of red, green and blue, and
// whenever there are too many leaves the deepest ones are merged.
#pragma once

#include <array>

#include "preprocess/colour/rgb_pixels.h"

namespace qavlexo {

constexpr int kMaxOctreeColours = 128;
constexpr int kOctreeLeafLevel = 8;

struct OctreeNode {
  ColourTotal total;
  std::array<OctreeNode*, 8> children;
  OctreeNode* next;  // on the reducible list of its level, or on the free list
  bool leaf;
  uint8_t paletteIndex;
};

// The inner nodes of one level, oldest first.
struct ReducibleNodes {
  OctreeNode* first;
  OctreeNode* last;
};

// Starts zeroed.
struct ColourOctree {
  // Every node is the root or lies on the way to a leaf, so the pool cannot run out.
  std::array<OctreeNode, 1 + (kMaxOctreeColours + 1) * kOctreeLeafLevel> pool;
  int usedSlots;
  OctreeNode* freeNodes;
  OctreeNode* root;
  int leafCount;
  std::array<ReducibleNodes, kOctreeLeafLevel> reducible;
};

// Builds the tree of a 24-bit image with at least one pixel. The entries of the palette that it does not need are
// black.
void QuantizeColours(const PageImage& image, ColourOctree& tree, ColourPalette& palette);

// The entry that stands for a colour, or one nearby when the image had nothing like it.
uint8_t FindPaletteIndex(const ColourOctree& tree, Rgb colour);

}  // namespace qavlexo
