/*
 * Divides a bilevel image into blocks by cutting it again and again along blank rows or columns.
 * For each block the ink is projected into row and column profiles, the gaps are measured, and a
 * cut is chosen or the block is left whole. Both entry points run the same splitter and differ in
 * how readily small blocks are cut and which blocks are kept. One set of profiles serves all
 * blocks, so a cut must be chosen before the next block is projected.
 */
#include "preprocess/components/xy_cut.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo {
namespace {

void ProjectBlockPixels(ConstImageView bilevel, const InclusiveBox& block, const BlockProfiles& profiles) {
  if (!StartProjection(block, profiles)) return;
  const int width = Width(block);
  uint8_t* __restrict columns = &profiles.columns[block.left];
  for (int y = block.top; y <= block.bottom; ++y) {
    const uint8_t* row = &At(bilevel, block.left, y);
    uint8_t rowHasInk = 0;
    for (int x = 0; x < width; ++x) {
      const uint8_t isInk = row[x] == kInk;
      // Columns gather ink over all rows by OR, so they rely on StartProjection for a blank start;
      // each row's entry is simply assigned.
      columns[x] |= isInk;
      rowHasInk |= isInk;
    }
    profiles.rows[y] = rowHasInk;
  }
}

bool IsSmallBlock(const InclusiveBox& block, ConstImageView page, int textHeight) {
  return Area(block) < page.width * page.height / 8 || std::min(Width(block), Height(block)) < 10 * textHeight;
}

// Equal gaps cut at the row. With a text height of 20, a row gap must exceed 12 and a column gap
// 10: gaps of 14 and 30 cut at the column.
BlockCut CutAtWiderGap(const BlockProjection& projection, int textHeight) {
  const int rowGap = projection.rowGaps.widest;
  const int columnGap = projection.columnGaps.widest;
  const bool rowsPart = rowGap > 3 * textHeight / 5;
  const bool columnsPart = columnGap > textHeight / 2;
  if (rowsPart && (rowGap >= columnGap || !columnsPart)) return CutAtWidestRowGap(projection);
  return columnsPart ? CutAtWidestColumnGap(projection) : BlockCut{};
}

// A small block is cut only where it has a gap of `gapInSmallBlock`.
template <class IsWanted>
void SplitImage(ConstImageView bilevel, int textHeight, int gapInSmallBlock, IsWanted isWanted,
                ComponentBoxList& blocks) {
  // Emptied first, so that an empty image or an exhausted arena yields no blocks.
  blocks.count = 0;
  const ArenaMark mark;
  BlockProjection projection;
  if (IsEmpty(Bounds(bilevel)) || !AllocBlockProjection(bilevel.width, bilevel.height, projection)) return;

  const auto chooseCut = [&](InclusiveBox& block) {
    ProjectBlockPixels(bilevel, block, projection.profiles);
    FindProjectionGaps(block, projection);
    const bool isLeaf = IsSmallBlock(block, bilevel, textHeight) && WidestGap(projection) < gapInSmallBlock;
    return isLeaf ? BlockCut{} : CutAtWiderGap(projection, textHeight);
  };
  CutRecursively(WholeImageBox(bilevel), chooseCut, [&](const InclusiveBox& block) {
    if (isWanted(block)) Append(blocks, {block});
  });
}

}  // namespace

void SplitImageByXYCut(ConstImageView bilevel, int textHeight, ComponentBoxList& blocks) {
  const auto showsSkew = [=](const InclusiveBox& block) {
    return Height(block) > 5 * textHeight && Width(block) > 10 * textHeight;
  };
  // No gap reaches INT_MAX, so small blocks stay whole here.
  SplitImage(bilevel, textHeight, INT_MAX, showsSkew, blocks);
}

void SplitImageByXYCutBounded(ConstImageView bilevel, int textHeight, ComponentBoxList& blocks) {
  const auto anyBlock = [](const InclusiveBox&) { return true; };
  SplitImage(bilevel, textHeight, 3 * textHeight, anyBlock, blocks);
}

}  // namespace qavlexo
