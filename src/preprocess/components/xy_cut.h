// The recursive XY cut: a block is cut in two along a band that holds nothing, and then each half in turn.
#pragma once

#include <array>
#include <span>

#include "preprocess/component_box.h"

namespace qavlexo {

// Whether each column and each row of the page holds anything within one block.
struct BlockProfiles {
  std::span<uint8_t> columns;
  std::span<uint8_t> rows;
};

// The empty bands between the rows, or between the columns, of a block; positions are in page coordinates.
struct ProjectionGaps {
  BoundedList<int16_t> midpoints;
  int widest = -1;
  int widestMidpoint = -1;
};

struct BlockProjection {
  BlockProfiles profiles;
  ProjectionGaps rowGaps;
  ProjectionGaps columnGaps;
};

// What becomes of a block. The two halves share the row or column of the cut.
struct BlockCut {
  enum Direction { kNone, kAtRow, kAtColumn };
  Direction direction = kNone;
  int position = 0;
};

// Takes the arrays for the blocks of a page from the arena.
[[nodiscard]] bool AllocBlockProjection(int width, int height, BlockProjection& projection);

// Empties the block's part of the profiles. False for a block so thin that they are to stay empty.
[[nodiscard]] bool StartProjection(const InclusiveBox& block, const BlockProfiles& profiles);

// Trims the block to what the profiles hold, if anything, and finds the gaps inside it.
void FindProjectionGaps(InclusiveBox& block, BlockProjection& projection);

inline int WidestGap(const BlockProjection& projection) {
  return std::max(projection.rowGaps.widest, projection.columnGaps.widest);
}

inline BlockCut CutAtWidestRowGap(const BlockProjection& projection) {
  return {BlockCut::kAtRow, projection.rowGaps.widestMidpoint};
}

inline BlockCut CutAtWidestColumnGap(const BlockProjection& projection) {
  return {BlockCut::kAtColumn, projection.columnGaps.widestMidpoint};
}

std::array<InclusiveBox, 2> HalvesOf(const InclusiveBox& block, const BlockCut& cut);

// Breadth first from the whole page. `chooseCut` may trim the block that it is given. `finish` receives the blocks that
// stay whole, and those for whose halves the queue has no room.
template <class ChooseCut, class Finish>
void CutRecursively(const InclusiveBox& page, ChooseCut chooseCut, Finish finish) {
  std::array<InclusiveBox, kMaxXYCutBlocks> queue;
  queue[0] = page;
  for (int next = 0, count = 1; next < count; ++next) {
    InclusiveBox block = queue[next];
    const BlockCut cut = chooseCut(block);
    if (cut.direction == BlockCut::kNone || count + 2 > kMaxXYCutBlocks) {
      finish(block);
    } else {
      for (const InclusiveBox& half : HalvesOf(block, cut)) queue[count++] = half;
    }
  }
}

// Both fill `blocks` anew from the ink of a bilevel image, and leave it empty when the arena is exhausted. The first
// keeps only blocks that are large enough to show a skew; the second keeps all, and cuts small ones at wide gaps only.
void SplitImageByXYCut(ConstImageView bilevel, int textHeight, ComponentBoxList& blocks);
void SplitImageByXYCutBounded(ConstImageView bilevel, int textHeight, ComponentBoxList& blocks);

}  // namespace qavlexo
