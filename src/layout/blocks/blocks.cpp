/*
 * Turns text boxes into blocks, each with the pieces that its text lies in. Boxes without much
 * blank space inside become one block with one piece. The others are painted into a map, the blank
 * space is cleared from it, and what remains is cut into strips that are linked into groups,
 * joined and numbered as blocks. One work map serves all the stages in turn, so their order is
 * fixed. Pieces refer to blocks by index, which sorting has to keep up to date.
 */
#include "layout/blocks/blocks.h"

#include <array>

#include "base/language.h"
#include "layout/blocks/blank_space.h"
#include "layout/blocks/linking.h"
#include "layout/component_cover.h"
#include "layout/profiles.h"
#include "layout/sorting.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

// Further boxes stay whole.
constexpr int kMaxCandidates = 255;

// The boxes are needed only for the statistics, so the mark gives their memory back on return.
LayoutStatus MeasureScales(const InkText& text, BlockScales& scales) {
  const ArenaMark mark;
  ComponentBoxList boxes;
  if (!TakeWorkList(boxes, text.components.size())) return LayoutStatus::kArenaExhausted;
  for (const RegionRecord& component : text.components) Append(boxes, {BoxOf(component)});
  scales = ChooseBlockScales(MeasureComponentStats(Items(boxes)), EstimateComponentSpacing(text), text.height);
  return LayoutStatus::kOk;
}

// Whether the box holds a gutter that is tall enough to part columns.
bool TestBlockCandidate(const InclusiveBox& box, const StripPieces& gutters, int charHeight) {
  // Without a letter height no gutter can be called too short, so the box passes.
  if (charHeight <= 0) return true;
  // For English this is 8.2 letter heights: letters of 20 rows ask for a gutter of 164.
  const int leastHeight =
      g_languageId == LanguageId::kEnglish ? 41 * charHeight / 5 : kGutterInTextHeights * charHeight;
  return std::ranges::any_of(
      gutters, [&](const BoxRect& gutter) { return Contains(box, gutter) && Height(gutter) >= leastHeight; });
}

// `blankMap` must be as PaintPiecesIntoMap leaves it. More than 17 percent of the box has to be
// blank: a box of 1000 by 500 needs over 85,000 such pixels. They are counted last, after the
// cheaper tests, and in 64 bits because the factor 100 could overflow an int on a large page.
bool MayHoldSeveralBlocks(const InclusiveBox& box, ConstImageView blankMap, const BlankSpace& blank,
                          const BlockScales& scales) {
  return Width(box) > 10 * scales.charHeight && Height(box) > scales.candidateHeight &&
         TestBlockCandidate(box, blank.gutters, scales.charHeight) &&
         int64_t{100} * CountPaperInRect(blankMap, box) > int64_t{17} * Area(box);
}

// Returns the block's index.
int16_t AppendBlock(PageBlocks& found, const InclusiveBox& box) {
  Append(found.blocks, {box, TextDirection::kHorizontal, kNoZoneNumber});
  return int16_t(found.blocks.count - 1);
}

// `textMap` is non-zero where the candidates hold text.
LayoutStatus AppendLinkedBlocks(const InkText& text, std::span<const InclusiveBox> candidates, ConstImageView textMap,
                                int stripHeight, PageBlocks& found) {
  StripPieces strips;
  BoundedList<BlockPiece> pieces;
  BoundedList<LinkedBlock> linked;
  if (!TakeWorkList(strips, kMaxStripPieces) || !TakeWorkList(pieces, kMaxStripPieces) ||
      !TakeWorkList(linked, kMaxLinkedBlocks)) {
    return LayoutStatus::kArenaExhausted;
  }
  FindStripPiecesMergingH(textMap, stripHeight, stripHeight, strips);
  // The first and the last line of a box may stand wholly above its first or below its last whole strip.
  for (const InclusiveBox& candidate : candidates) FindStripPiecesAtEnds(textMap, stripHeight, candidate, strips);
  MergeStripPiecesH(strips, stripHeight);
  for (const BoxRect& strip : strips) Append(pieces, {strip});
  // From here until the blocks are appended, a piece's `block` holds a group number, not an index
  // into `found`.
  LinkPiecesIntoBlocks(Items(pieces), stripHeight, linked);
  AbsorbNestedBlocks(Items(pieces), text.height, linked);
  // Each box is handled by itself, since its lines may run in another direction than those of its
  // neighbours, and broken lines are joined along that direction.
  for (const InclusiveBox& candidate : candidates) {
    LayoutBlock area{candidate};
    LayoutStatus status = DetectTextDirection(text.image, SameSides<BoxRect>(area), text.height, area.direction);
    if (!Failed(status)) status = JoinBlocksOfBrokenLines(Items(pieces), area, text.height, linked);
    if (Failed(status)) return status;
  }
  // Joining the two halves of a broken line gives a block whose box takes in the pieces of lines that were nested
  // in neither half; they are folded in by the same rule.
  AbsorbNestedBlocks(Items(pieces), text.height, linked);
  JoinBlocksSharingLines(Items(pieces), text.height, linked);

  // Joins leave holes in the group numbers, and `found` may already hold whole boxes. With two of
  // those, the surviving groups 0 and 3 become blocks 2 and 3.
  std::array<int16_t, kMaxLinkedBlocks> blockOfGroup{};
  for (const LinkedBlock& block : linked)
    blockOfGroup[block.group] = AppendBlock(found, SameSides<InclusiveBox>(block));
  for (const BlockPiece& piece : pieces) {
    // Pieces that got no group when the numbers ran out are left out, as they have no block to
    // point at.
    if (piece.block != kNoPieceGroup) Append(found.pieces, {BoxOf(piece), blockOfGroup[piece.block]});
  }
  return LayoutStatus::kOk;
}

}  // namespace

LayoutStatus SegmentTextBlocks(const InkText& text, std::span<const InclusiveBox> textBoxes, ImageView workMap,
                               PageBlocks& found) {
  // Taken before the mark below, so that they outlast the scratch lists. Whole boxes add at most
  // one block and one piece each, on top of what linking can yield.
  if (!TakeWorkList(found.blocks, textBoxes.size() + kMaxLinkedBlocks) ||
      !TakeWorkList(found.pieces, textBoxes.size() + kMaxStripPieces)) {
    return LayoutStatus::kArenaExhausted;
  }
  const ArenaMark mark;
  BlockScales scales{};
  BlankSpace blank;
  if (const auto status = MeasureScales(text, scales); Failed(status)) return status;
  if (const auto status = FindBlankSpace(text.image, scales, workMap, blank); Failed(status)) return status;

  std::array<InclusiveBox, kMaxCandidates> candidateSlots;
  BoundedList<InclusiveBox> candidates{candidateSlots};
  // The smeared image in `workMap` is no longer needed once the blank space is found. This map
  // serves the test of the boxes, and is overwritten in turn when the candidates are painted.
  PaintPiecesIntoMap(workMap, blank);
  for (const InclusiveBox& box : textBoxes) {
    if (MayHoldSeveralBlocks(box, workMap, blank, scales) && Append(candidates, box)) continue;
    Append(found.pieces, {SameSides<BoxRect>(box), AppendBlock(found, box)});
  }
  // Nothing is left to cut, and every box already has its block.
  if (candidates.count == 0) return LayoutStatus::kOk;

  PaintBlocksMinusPieces(workMap, Items(candidates), blank, scales.charHeight);
  return AppendLinkedBlocks(text, Items(candidates), workMap, scales.thinStripHeight, found);
}

void SortRegionsByTop(PageBlocks& page, int tolerance) {
  SelectionSort(
      Items(page.blocks),
      [=](const LayoutBlock& later, const LayoutBlock& choice) { return IsReadBefore(later, choice, tolerance); },
      [&](int first, int second) {
        for (BlockPiece& piece : page.pieces) {
          // Swaps the two indexes in a single pass: for blocks 2 and 5, a 2 becomes 7 - 2 = 5 and
          // a 5 becomes 2. Two passes, one for each index, would run the pieces of both blocks
          // together.
          if (piece.block == first || piece.block == second) piece.block = int16_t(first + second - piece.block);
        }
      });
}

void RefitBlocksToComponents(const InkText& text, std::span<LayoutBlock> blocks) {
  for (LayoutBlock& block : blocks) {
    // Only the box is assigned, so the direction and the zone number stay. The pieces are not
    // refitted and may no longer match the box exactly.
    BoxOf(block) = WithPixelToSpare(CoverOfRecordsMet(block, text.components), text.image);
  }
}

}  // namespace qavlexo
