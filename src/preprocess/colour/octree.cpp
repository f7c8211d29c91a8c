/*
 * Quantizes an image through a tree in which inner nodes route pixels and leaves hold their sums.
 * Insertion and merging alternate, so the leaf count is back within its limit before the next
 * pixel is read. After the last pixel a depth-first walk numbers the leaves and writes their means
 * to the palette, and lookups follow the same bits down to a numbered leaf.
 */
#include "preprocess/colour/octree.h"

#include <utility>

namespace qavlexo {
namespace {

int ChildIndex(Rgb colour, int level) {
  // Level 0 takes the highest bit: red 200, green 100, blue 50 gives child 4 there and child 6 at
  // level 1.
  const int bit = 7 - level;
  return (colour.red >> bit & 1) << 2 | (colour.green >> bit & 1) << 1 | (colour.blue >> bit & 1);
}

OctreeNode* OctreeNewNode(ColourOctree& tree, int level) {
  OctreeNode* node =
      tree.freeNodes ? std::exchange(tree.freeNodes, tree.freeNodes->next) : &tree.pool[tree.usedSlots++];
  *node = {.leaf = level == kOctreeLeafLevel};
  if (node->leaf) {
    ++tree.leafCount;
  } else {
    // Emptiness is judged by `first` alone, since `last` may still point to a node that
    // OctreeReduce took off.
    ReducibleNodes& list = tree.reducible[level];
    (list.first ? list.last->next : list.first) = node;
    list.last = node;
  }
  return node;
}

// Returns the leaf that took the pixel.
OctreeNode* OctreeInsert(ColourOctree& tree, Rgb colour) {
  OctreeNode* node = tree.root;
  for (int level = 0; !node->leaf; ++level) {
    OctreeNode*& child = node->children[ChildIndex(colour, level)];
    if (!child) child = OctreeNewNode(tree, level + 1);
    node = child;
  }
  AddColour(node->total, colour);
  return node;
}

// The children of the deepest inner nodes are all leaves.
void OctreeReduce(ColourOctree& tree) {
  // Needs more than kMaxOctreeColours leaves. Two levels hold at most 8 x 8 = 64, so a list is
  // found before the root's.
  int level = kOctreeLeafLevel - 1;
  while (level > 0 && !tree.reducible[level].first) --level;
  OctreeNode* node = tree.reducible[level].first;
  tree.reducible[level].first = node->next;

  for (OctreeNode*& child : node->children) {
    if (!child) continue;
    node->total.count += child->total.count;
    node->total.red += child->total.red;
    node->total.green += child->total.green;
    node->total.blue += child->total.blue;
    child->next = std::exchange(tree.freeNodes, child);
    child = nullptr;
    --tree.leafCount;
  }
  node->leaf = true;
  ++tree.leafCount;
}

void OctreeMakePalette(OctreeNode& node, ColourPalette& palette, int& nextIndex) {
  if (node.leaf) {
    node.paletteIndex = nextIndex;
    palette[nextIndex++] = MeanColourOf(node.total);
  }
  for (OctreeNode* child : node.children) {
    if (child) OctreeMakePalette(*child, palette, nextIndex);
  }
}

// Takes an inner node, which has at least one child, so a call goes down one level or more.
const OctreeNode* DescendByAnyChild(const OctreeNode* node) {
  for (int index = 0; index < 8; ++index) {
    if (node->children[index]) node = node->children[index];
  }
  return node;
}

}  // namespace

void QuantizeColours(const PageImage& image, ColourOctree& tree, ColourPalette& palette) {
  tree.root = OctreeNewNode(tree, 0);
  // Most pixels repeat the one before, and go to its leaf unless that has just been merged.
  OctreeNode* lastLeaf = nullptr;
  Rgb lastColour{};
  for (int y = 0; y < image.height; ++y) {
    const auto row = Row(image, y);
    for (int x = 0; x < image.width; ++x) {
      const Rgb colour = ColourInRow(row, x);
      if (lastLeaf && colour == lastColour) {
        AddColour(lastLeaf->total, colour);
        continue;
      }
      lastLeaf = OctreeInsert(tree, colour);
      lastColour = colour;
      // Merging a node with a single child leaves the count as it was, so several merges may be
      // needed. The last leaf is forgotten because its node may now be on the free list.
      for (; tree.leafCount > kMaxOctreeColours; lastLeaf = nullptr) OctreeReduce(tree);
    }
  }
  palette.fill({});
  int nextIndex = 0;
  OctreeMakePalette(*tree.root, palette, nextIndex);
}

uint8_t FindPaletteIndex(const ColourOctree& tree, Rgb colour) {
  const OctreeNode* node = tree.root;
  for (int step = 0; step < kOctreeLeafLevel && !node->leaf; ++step) {
    const OctreeNode* child = node->children[ChildIndex(colour, step)];
    node = child ? child : DescendByAnyChild(node);
  }
  return node->paletteIndex;
}

}  // namespace qavlexo
