#include "layout/blocks/linking.h"

#include <array>
#include <optional>

#include "base/arithmetic.h"
#include "layout/box_relations.h"
#include "layout/merging.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

void MovePieces(std::span<BlockPiece> pieces, int16_t fromGroup, int16_t toGroup) {
  for (BlockPiece& piece : pieces) {
    if (piece.block == fromGroup) piece.block = toGroup;
  }
}

// Numbers are handed out in order. Once they are all out, those that a join has emptied are handed out again: the
// accents of a line and the tops of its tall letters each start a group until the rows below join them to their
// letters, so on a dense page the numbers would run out within a few lines and leave the text below in no block.
struct GroupNumbers {
  int16_t handedOut = 0;
  std::array<int16_t, kMaxLinkedBlocks> emptied{};
  int emptiedCount = 0;
};

bool TakeGroupNumber(GroupNumbers& numbers, int16_t& number) {
  if (numbers.handedOut < kMaxLinkedBlocks) {
    number = numbers.handedOut++;
  } else if (numbers.emptiedCount > 0) {
    number = numbers.emptied[--numbers.emptiedCount];
  } else {
    return false;
  }
  return true;
}

// The piece takes the group of the first one it lies on, and so do the groups of any others. A group is joined
// whole, so its number is left without pieces.
void JoinEarlierPieces(BlockPiece& piece, std::span<BlockPiece> earlier, int tolerance, GroupNumbers& numbers) {
  for (const BlockPiece& other : earlier) {
    if (FacingDistanceY(piece, other) > tolerance || !ColumnsMeet(piece, other)) continue;
    if (piece.block == kNoPieceGroup) piece.block = other.block;
    if (piece.block == other.block) continue;
    const int16_t joined = other.block;
    MovePieces(earlier, joined, piece.block);
    numbers.emptied[numbers.emptiedCount++] = joined;
  }
}

std::optional<BoxRect> BoxOfGroup(std::span<const BlockPiece> pieces, int group) {
  std::optional<BoxRect> box;
  for (const BlockPiece& piece : pieces) {
    if (piece.block == group) box = Union(box.value_or(piece), piece);
  }
  return box;
}

// The smallest gap on each side; 0 where there is no neighbour.
struct NeighbourGaps {
  int above, below, left, right;
};

void KeepSmallerGap(int& smallest, int gap) {
  if (gap > 0 && (smallest == 0 || gap < smallest)) smallest = gap;
}

bool AreNeighbourGapsSmall(std::span<const BlockPiece> pieces, int innerGroup, int outerGroup, int textHeight) {
  NeighbourGaps gaps{};
  for (const BlockPiece& inner : pieces) {
    if (inner.block != innerGroup) continue;
    for (const BlockPiece& outer : pieces) {
      if (outer.block != outerGroup) continue;
      KeepSmallerGap(gaps.above, inner.top - outer.bottom);
      KeepSmallerGap(gaps.below, outer.top - inner.bottom);
      KeepSmallerGap(gaps.left, inner.left - outer.right);
      KeepSmallerGap(gaps.right, outer.left - inner.right);
    }
  }
  const int widest = std::max({gaps.above, gaps.below, gaps.left, gaps.right});
  return widest > 0 && widest <= 2 * textHeight && 2 * gaps.right <= 3 * textHeight;
}

void AbsorbIfClose(std::span<BlockPiece> pieces, LinkedBlock& inner, const LinkedBlock& outer, int textHeight) {
  if (inner.group == kNoPieceGroup || outer.group == kNoPieceGroup) return;
  if (!AreNeighbourGapsSmall(pieces, inner.group, outer.group, textHeight)) return;
  MovePieces(pieces, inner.group, outer.group);
  inner.group = kNoPieceGroup;
}

// For how many rows the pieces of one group have those of another close to their right.
using FacingRows = std::span<std::array<int, kMaxLinkedBlocks>>;

void CountFacingRows(std::span<const BlockPiece> pieces, int widestGap, FacingRows facing) {
  for (const BlockPiece& piece : pieces) {
    for (const BlockPiece& next : pieces) {
      if (piece.block == next.block || !InRange(next.left - piece.right, 0, widestGap) || !RowsCross(piece, next))
        continue;
      facing[piece.block][next.block] += Height(Intersection(piece, next));
    }
  }
}

void AddFacingRows(FacingRows facing, int toGroup, int fromGroup) {
  for (int group = 0; group < kMaxLinkedBlocks; ++group) {
    facing[toGroup][group] += facing[fromGroup][group];
    facing[group][toGroup] += facing[group][fromGroup];
  }
}

}  // namespace

void LinkPiecesIntoBlocks(std::span<BlockPiece> pieces, int stripHeight, BoundedList<LinkedBlock>& blocks) {
  for (BlockPiece& piece : pieces) piece.block = kNoPieceGroup;
  GroupNumbers numbers;
  for (size_t i = 0; i < pieces.size(); ++i) {
    JoinEarlierPieces(pieces[i], pieces.first(i), stripHeight / 5, numbers);
    if (pieces[i].block == kNoPieceGroup && !TakeGroupNumber(numbers, pieces[i].block)) break;
  }
  for (int16_t group = 0; group < numbers.handedOut; ++group) {
    if (const auto box = BoxOfGroup(pieces, group)) Append(blocks, {*box, group});
  }
}

void AbsorbNestedBlocks(std::span<BlockPiece> pieces, int textHeight, BoundedList<LinkedBlock>& blocks) {
  for (int i = 0; i < blocks.count; ++i) {
    for (int j = i + 1; j < blocks.count; ++j) {
      if (Contains(blocks[i], blocks[j])) {
        AbsorbIfClose(pieces, blocks[j], blocks[i], textHeight);
      } else if (Contains(blocks[j], blocks[i])) {
        AbsorbIfClose(pieces, blocks[i], blocks[j], textHeight);
      }
    }
  }
  RemoveIf(blocks, [](const LinkedBlock& block) { return block.group == kNoPieceGroup; });
}

LayoutStatus JoinBlocksOfBrokenLines(std::span<BlockPiece> pieces, const LayoutBlock& area, int textHeight,
                                     BoundedList<LinkedBlock>& blocks) {
  const ArenaMark mark;
  const FacingRows facing = AllocZeroedWorkArray<FacingRows::value_type>(kMaxLinkedBlocks);
  BoundedList<BlockPiece> alongLines;
  if (AnyMissing(facing) || !TakeWorkList(alongLines, pieces.size())) return LayoutStatus::kArenaExhausted;
  for (const BlockPiece& piece : pieces) {
    if (piece.block == kNoPieceGroup || !Contains(area, piece)) continue;
    Append(alongLines, area.direction == TextDirection::kVertical ? Transposed(piece) : piece);
  }
  CountFacingRows(Items(alongLines), 3 * textHeight / 2, facing);

  MergeUntilStable(blocks, [&](LinkedBlock& block, const LinkedBlock& other) {
    const int rows = facing[block.group][other.group] + facing[other.group][block.group];
    if (rows == 0 || rows >= kGutterInTextHeights * textHeight) return false;
    AddFacingRows(facing, block.group, other.group);
    MovePieces(pieces, other.group, block.group);
    GrowToCover(block, other);
    return true;
  });
  return LayoutStatus::kOk;
}

// Blocks of one column do not overlap: where two boxes cross over a line's height and a letter's width, their pieces
// are parts of the same lines that blank space between the words and between the lines has kept apart, and each block
// would take its own slice of those lines. A sliver of overlap, as the corners of neighbouring blocks may have, is not.
// A block wholly inside another is not joined here: whether it belongs to the other is for the nested-block rule and
// its gap test to say, and what that test keeps apart (a note written in the blank beside short lines) stays apart.
bool ShareLines(const LinkedBlock& block, const LinkedBlock& other, int textHeight) {
  if (!BoxesCross(block, other) || Contains(block, other) || Contains(other, block)) return false;
  const BoxRect common = Intersection(block, other);
  return 2 * Height(common) >= textHeight && Width(common) >= textHeight;
}

void JoinBlocksSharingLines(std::span<BlockPiece> pieces, int textHeight, BoundedList<LinkedBlock>& blocks) {
  MergeUntilStable(blocks, [&](LinkedBlock& block, const LinkedBlock& other) {
    if (!ShareLines(block, other, textHeight)) return false;
    MovePieces(pieces, other.group, block.group);
    GrowToCover(block, other);
    return true;
  });
}

}  // namespace qavlexo
