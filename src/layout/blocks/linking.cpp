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

// The piece takes the group of the first one it lies on, and so do the groups of any others.
void JoinEarlierPieces(BlockPiece& piece, std::span<BlockPiece> earlier, int tolerance) {
  for (const BlockPiece& other : earlier) {
    if (FacingDistanceY(piece, other) > tolerance || !ColumnsMeet(piece, other)) continue;
    if (piece.block == kNoPieceGroup) piece.block = other.block;
    if (piece.block != other.block) MovePieces(earlier, other.block, piece.block);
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
  int16_t groupCount = 0;
  for (size_t i = 0; i < pieces.size() && groupCount < kMaxLinkedBlocks; ++i) {
    JoinEarlierPieces(pieces[i], pieces.first(i), stripHeight / 5);
    if (pieces[i].block == kNoPieceGroup) pieces[i].block = groupCount++;
  }
  for (int16_t group = 0; group < groupCount; ++group) {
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

}  // namespace qavlexo
