// Links the pieces of text that are left between the blank spaces into blocks.
#pragma once

#include <span>

#include "layout/blocks/blocks.h"

namespace qavlexo {

constexpr int kMaxLinkedBlocks = 256;
constexpr int16_t kNoPieceGroup = -1;
// Blank space between columns is at least this tall.
constexpr int kGutterInTextHeights = 4;

// The box around the pieces whose `block` holds this group's number.
struct LinkedBlock : BoxRect {
  int16_t group;
};

// Gives pieces that lie on one another the same group number, and appends a block for every group. Once
// kMaxLinkedBlocks numbers have been handed out, those of groups that were joined to others are handed out again; when
// none is left, the remaining pieces get kNoPieceGroup.
void LinkPiecesIntoBlocks(std::span<BlockPiece> pieces, int stripHeight, BoundedList<LinkedBlock>& blocks);

// Folds a block into one whose box contains it when that one's text is close on every side on which there is any.
void AbsorbNestedBlocks(std::span<BlockPiece> pieces, int textHeight, BoundedList<LinkedBlock>& blocks);

// Joins blocks whose boxes cross over a line's height or more, whose lines would otherwise be read in slices; a block
// wholly inside another is left to AbsorbNestedBlocks.
void JoinBlocksSharingLines(std::span<BlockPiece> pieces, int textHeight, BoundedList<LinkedBlock>& blocks);

// A wide space or the gap after a full stop cuts a line in two where blank space lies above and below it. This joins
// the blocks inside `area` that face each other across such a gap: narrow, and too short for a gutter.
LayoutStatus JoinBlocksOfBrokenLines(std::span<BlockPiece> pieces, const LayoutBlock& area, int textHeight,
                                     BoundedList<LinkedBlock>& blocks);

}  // namespace qavlexo
