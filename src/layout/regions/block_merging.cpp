/*
 * Passes over the block list that build up figures and table candidates, attach scraps to figures
 * or text lines, and settle what uncertain blocks are. Two blocks are joined by appending their
 * union to the list and letting it absorb what it covers; if it is refused, the union is taken off
 * again. During a pass, absorbed and discarded blocks are just marked, and a sweep at its end
 * removes them, so indices and references hold in between. The map is changed along with the
 * records, so the two must not be updated separately.
 */
#include "layout/regions/block_merging.h"

#include <cstdlib>

#include "base/language.h"

namespace qavlexo::segmentation {
namespace {

// Blocks further apart are no neighbours.
constexpr int kNeighbourGap = 40;

int LongerSide(const SegmentedPage& page) { return std::max(page.map.width, page.map.height); }

// Appends the box around both as a new block, which stays only when it can take over what it covers.
bool MergeIntoUnion(ImageView map, BlockList& blocks, const InclusiveBox& a, const InclusiveBox& b, int16_t kind) {
  // The union starts with zero counts and gathers them by absorbing both blocks, which lie inside
  // it.
  if (!Append(blocks, {Union(a, b), 0, 0, kind})) return false;
  RegionRecord& both = blocks[blocks.count - 1];
  const bool merged = IsTextBlock(both) ? AbsorbContainedBlocks(map, Items(blocks), both)
                                        : MergeContainedBlocks(map, Items(blocks), both, MergeMode::kSpareText);
  // A refused merge has altered neither the map nor another record, so taking the union off the
  // end restores the list.
  if (!merged) --blocks.count;
  return merged;
}

void GiveUp(ImageView map, RegionRecord& block) {
  block.kind = kRemovedBlock;
  PaintBox(map, block, MapMark::kSeparator);
}

// A single pixel that bears the block's own mark on ink of a large region is enough.
bool CoversInkOfLargeRegion(const SegmentedPage& page, const RegionRecord& block) {
  for (int y = block.top; y <= block.bottom; ++y) {
    const auto covers = [&](int x) {
      return At(page.map, x, y) == block.kind && At(page.labels, x, y) == InkLabel::kLarge;
    };
    if (CountWhere(ColumnsOf(block), covers) > 0) return true;
  }
  return false;
}

// For a figure that could not take over its box: the scraps of non-text that lie on its own ink.
void AbsorbScrapsOnFigure(const SegmentedPage& page, BlockList& blocks) {
  RegionRecord& figure = blocks[blocks.count - 1];
  // The figure is the last entry, so the walk covers all others. The reach of 8 around it is
  // measured anew for each scrap, and as the figure grows with each one it takes, a scrap can
  // bring the next into reach.
  for (int index = blocks.count - 2; index >= 0; --index) {
    RegionRecord& scrap = blocks[index];
    if (!IsCandidate(scrap) && !IsUncertain(scrap)) continue;
    if (!Contains(Inset(figure, -8), scrap) || !CoversInkOfLargeRegion(page, scrap)) continue;
    ReplaceInBox(page.map, scrap, uint8_t(scrap.kind), MapMark::kSeparator);
    Absorb(figure, scrap);
    GrowToCover(figure, scrap);
  }
}

void AddRegionAsCandidate(const SegmentedPage& page, BlockList& blocks, const RegionRecord& region) {
  if (!Append(blocks, region)) return;
  RegionRecord& block = blocks[blocks.count - 1];
  block.kind = PageBlockKind::kTableCandidate;
  // A large region stays a block even if it can take over nothing; any other region is taken off
  // the list again in that case.
  if (region.kind == RegionKind::kLarge) {
    if (!MergeContainedBlocks(page.map, Items(blocks), block, MergeMode::kAroundText))
      AbsorbScrapsOnFigure(page, blocks);
  } else if (!MergeContainedBlocks(page.map, Items(blocks), block, MergeMode::kSpareText)) {
    --blocks.count;
  }
}

bool IsSizeableFrame(const SegmentedPage& page, const RegionRecord& region) {
  return region.kind == RegionKind::kNonText &&
         (Width(region) >= page.map.width / 25 || Height(region) >= page.map.height / 25);
}

// A rule wholly inside a candidate changes nothing. One that sticks out extends the first
// candidate it crosses, provided the union can take over what it covers.
void ExtendCandidateAlongRule(ImageView map, BlockList& blocks, const RegionRecord& rule) {
  const RegionRecord* crossed = std::ranges::find_if(blocks, [&](const RegionRecord& block) {
    return IsCandidate(block) && Overlap(block, rule) && !Contains(block, rule);
  });
  if (crossed != blocks.end()) MergeIntoUnion(map, blocks, *crossed, rule, PageBlockKind::kTableCandidate);
}

bool IsScrap(const RegionRecord& block, int charHeight) {
  return IsUncertain(block) || (IsCandidate(block) && std::min(Width(block), Height(block)) <= 2 * charHeight);
}

bool IsPartOfFigure(const RegionRecord& scrap, const RegionRecord& figure, int gap) {
  const int members = BlockMemberCount(scrap);
  if (IsCandidate(scrap) || members == 1) return true;
  // The scrap's place decides. Below the figure it may have two members at most; level with it, it
  // must be smaller than a third of the figure; above it, just the corners count.
  if (figure.bottom < scrap.top) return members <= 2;
  if (scrap.bottom >= figure.top) return BlockAreaSize(scrap) < BlockAreaSize(figure) / 3;
  // Above a figure, a scrap in the middle may be its title.
  const bool atLeftCorner = scrap.right < CentreX(figure) && scrap.left < figure.right / 4 + 3 * figure.left / 4;
  // For a figure from column 400 to 800, a scrap at the left corner starts before 500 and ends
  // before 600; one at the right corner starts after 600 and ends after 700.
  const bool atRightCorner = scrap.left > CentreX(figure) && scrap.right > 3 * figure.right / 4 + figure.left / 4;
  return gap < 16 && members <= 3 && (atLeftCorner || atRightCorner);
}

// The scrap may stick out above the line or below it, but not both by more than a pixel.
bool IsPartOfLine(const RegionRecord& scrap, const NearestBlock& line, int charHeight) {
  return line.block && line.gap < 16 && Height(*line.block) <= 3 * charHeight &&
         (scrap.top >= line.block->top - 1 || scrap.bottom <= line.block->bottom + 1);
}

// A page number at the end of a running head or foot stands far from the rest of the page, and is often one piece of
// ink, as dirt is. What sets it apart is a line of text across the page from it, whose level it keeps: its top lies
// with the line's, and its foot on the line's baseline, above the descenders. The line may be uncertain, as a short
// line of small type often is, but it holds several pieces.
bool IsLineBeside(const RegionRecord& line, const RegionRecord& mark) {
  // A mark 24 high gives a slack of 8: the line may be 48 high, the tops may differ by 8, and the
  // line may reach 12 below the mark.
  const int height = Height(mark), slack = height / 3;
  const bool isLine = IsTextBlock(line) || (IsUncertain(line) && BlockMemberCount(line) > 2);
  return isLine && &line != &mark && Height(line) <= 2 * height && std::abs(mark.top - line.top) <= slack &&
         mark.bottom <= line.bottom + slack && line.bottom - mark.bottom <= height / 2;
}

bool EndsLineAcrossPage(std::span<const RegionRecord> blocks, const RegionRecord& mark, int charHeight) {
  const bool isCharacterSized = 2 * Height(mark) >= charHeight && Width(mark) <= 2 * Height(mark);
  return isCharacterSized && BlockMemberCount(mark) <= 2 && std::ranges::any_of(blocks, [&](const RegionRecord& line) {
           return !IsRemoved(line) && IsLineBeside(line, mark);
         });
}

bool IsDirtWhenAlone(const SegmentedPage& page, std::span<const RegionRecord> blocks, const RegionRecord& scrap,
                     int gap) {
  const int unit = page.charHeight, pageHeight = page.map.height;
  // On a page 2400 high this holds strictly between rows 300 and 2100, within three character
  // heights of the left or right edge. Page numbers at the head or foot thus escape this test.
  const bool inSideMargin = scrap.top > pageHeight / 8 && scrap.bottom < pageHeight - pageHeight / 8 &&
                            std::min<int>(scrap.left, page.map.width - scrap.right) <= 3 * unit;
  const bool isSmallAlone =
      gap > 100 && Width(scrap) < unit && Height(scrap) < unit && !EndsLineAcrossPage(blocks, scrap, unit);
  return IsCandidate(scrap) || isSmallAlone || inSideMargin;
}

void SettleScrap(const SegmentedPage& page, BlockList& blocks, RegionRecord& scrap) {
  const auto sharesRows = [&](const RegionRecord& other) { return Meet(RowsOf(other), RowsOf(scrap)); };
  // A block that is merely diagonal to the scrap shares neither rows nor columns with it and is no
  // neighbour here.
  const NearestBlock nearest = FindNearestBlock(Items(blocks), scrap, LongerSide(page), [&](const RegionRecord& other) {
    return sharesRows(other) || Meet(ColumnsOf(other), ColumnsOf(scrap));
  });
  // With characters 30 high, a scrap is alone beyond a gap of 120. It is then given up or left as
  // it is, but not merged.
  if (nearest.gap > kNeighbourGap && nearest.gap > 4 * page.charHeight) {
    if (IsDirtWhenAlone(page, Items(blocks), scrap, nearest.gap)) GiveUp(page.map, scrap);
    return;
  }
  if (!nearest.block) return;
  // A scrap that counts as part of a figure is not tried as text afterwards, even if the merge is
  // refused.
  if (IsCandidate(*nearest.block) && IsPartOfFigure(scrap, *nearest.block, nearest.gap)) {
    MergeIntoUnion(page.map, blocks, scrap, *nearest.block, PageBlockKind::kTableCandidate);
    return;
  }
  const NearestBlock line = FindNearestBlock(Items(blocks), scrap, LongerSide(page), [&](const RegionRecord& other) {
    return IsTextBlock(other) && sharesRows(other);
  });
  if (IsPartOfLine(scrap, line, page.charHeight)) {
    MergeIntoUnion(page.map, blocks, scrap, *line.block, PageBlockKind::kText);
  }
}

// Figures of one size that stand in a row are separate; a part and its whole differ.
bool AreUnequalParts(const RegionRecord& block, const RegionRecord& other, int gap) {
  // Areas of 24000 and 20000, level and less than 20 apart, are parts of one figure: they differ
  // by 4000, more than 2560 and than an eighth of the larger, 3000. With 24000 and 22000 they stay
  // separate.
  const int size = BlockAreaSize(block), otherSize = BlockAreaSize(other), difference = std::abs(size - otherSize);
  if (size < otherSize / 3 || otherSize < size / 3 || (size > otherSize && size < 1280)) return true;
  const bool level = std::abs(block.top - other.top) <= 7 && std::abs(block.bottom - other.bottom) <= 7;
  return gap < 20 && level && difference > 2560 && difference > std::max(size, otherSize) / 8;
}

// The block has to be closer to the page edge than to its nearest settled neighbour.
bool IsSliverAtBorder(const RegionRecord& block, int borderDistance, int neighbourGap) {
  return borderDistance < neighbourGap && borderDistance < 20 && (Width(block) < 8 || Height(block) < 8);
}

// A colon or an exclamation mark, say, that the page edge nearly cuts off.
bool IsLineEndOf(const RegionRecord& block, const RegionRecord* text) {
  return BlockMemberCount(block) == 2 && Height(block) > 2 * Width(block) && text && IsTextBlock(*text) &&
         text->right < block.left && text->top < block.top && text->bottom > block.bottom;
}

bool IsStrayMark(const SegmentedPage& page, std::span<const RegionRecord> blocks, const RegionRecord& block,
                 int neighbourGap, const NearestBlock& beside) {
  const int members = BlockMemberCount(block), width = Width(block), height = Height(block), unit = page.charHeight;
  // Asked before all else, because a page number is often a single piece far from other blocks,
  // just like the marks below.
  if (EndsLineAcrossPage(blocks, block, unit)) return false;
  if (members == 1 && (neighbourGap > page.map.height / 8 || (height < unit && width <= 4))) return true;
  return beside.block && beside.gap > 20 * unit && height > 2 * width && width < unit && height < 6 * unit &&
         members <= 2;
}

bool IsTooTallForIdeographs(const RegionRecord& block, const NearestBlock& nearest, int textGap, int charHeight) {
  const int members = BlockMemberCount(block);
  // Text blocks take part in both searches, so a smaller gap here means that something nearer than
  // the text beside was found. It has to be a candidate for the block to join its kind.
  if (nearest.gap < textGap) return IsCandidate(*nearest.block) && members <= 2 && Height(block) > 3 * charHeight;
  return textGap > charHeight && members <= 3 && Height(block) > 8 * charHeight;
}

// The tests run from the page edge inwards and the first that applies decides. A block that meets
// none of them stays uncertain.
void ResolveUncertainBlock(const SegmentedPage& page, std::span<const RegionRecord> blocks, RegionRecord& block) {
  const NearestBlock nearest =
      FindNearestBlock(blocks, block, LongerSide(page), [](const RegionRecord& other) { return !IsUncertain(other); });
  const NearestBlock beside = FindTextBeside(blocks, block, LongerSide(page));
  const int borderDistance =
      std::min<int>({block.left, block.top, page.map.width - block.right, page.map.height - block.bottom});
  if (IsSliverAtBorder(block, borderDistance, nearest.gap)) {
    // A line ends to the right of its text, so a sliver nearest to the left edge is not
    // considered.
    if (borderDistance != block.left && IsLineEndOf(block, nearest.block)) {
      ChangeKind(page.map, block, PageBlockKind::kText);
    } else {
      GiveUp(page.map, block);
    }
  } else if (IsStrayMark(page, blocks, block, nearest.gap, beside)) {
    GiveUp(page.map, block);
  } else if (IsCjk(g_languageId) && IsTooTallForIdeographs(block, nearest, beside.gap, page.charHeight)) {
    ChangeKind(page.map, block, PageBlockKind::kTableCandidate);
  }
}

}  // namespace

void MergeTableCandidateBlocks(const SegmentedPage& page, BlockList& blocks) {
  for (RegionRecord& block : blocks) {
    // A candidate absorbed earlier in the loop has lost its kind and is skipped.
    if (IsCandidate(block)) MergeContainedBlocks(page.map, Items(blocks), block, MergeMode::kSpareText);
  }
  RemoveIf(blocks, IsRemoved);
}

void AddTableCandidateBlocks(const SegmentedPage& page, BlockList& blocks) {
  for (const RegionRecord& region : page.regions) {
    if (region.kind == RegionKind::kLarge || IsSizeableFrame(page, region)) AddRegionAsCandidate(page, blocks, region);
  }
  // Rules come second, since they can extend just those candidates that are already in the list.
  for (const RegionRecord& region : page.regions) {
    if (region.kind == RegionKind::kHorizontalRule || region.kind == RegionKind::kVerticalRule) {
      ExtendCandidateAlongRule(page.map, blocks, region);
    }
  }
  RemoveIf(blocks, IsRemoved);
}

void MergeBlocksWithNearest(const SegmentedPage& page, BlockList& blocks) {
  if (blocks.count < 5) return;
  // Merging appends unions, so the count is read afresh on each turn. A union that is itself still
  // a small candidate is settled in the same pass.
  for (int index = 0; index < blocks.count; ++index) {
    if (IsScrap(blocks[index], page.charHeight)) SettleScrap(page, blocks, blocks[index]);
  }
  RemoveIf(blocks, IsRemoved);
}

void MergeNearbyTableCandidates(const SegmentedPage& page, BlockList& blocks) {
  const auto mayBePart = [](const RegionRecord& other) {
    return IsCandidate(other) || (IsUncertain(other) && BlockMemberCount(other) <= 1);
  };
  for (int index = 0; index < blocks.count; ++index) {
    const RegionRecord& block = blocks[index];
    if (!IsCandidate(block)) continue;
    const auto [gap, other] = FindNearestBlock(Items(blocks), block, LongerSide(page), mayBePart);
    if (!other || gap > kNeighbourGap) continue;
    // Two candidates at most 10 apart merge whatever their sizes. At 11 to 40, or with an
    // uncertain block, their areas must mark them as part and whole. The union lands at the end of
    // the list and later gets a turn of its own, so chains of parts can grow together.
    if (AreUnequalParts(block, *other, gap) || (gap <= 10 && IsCandidate(*other))) {
      MergeIntoUnion(page.map, blocks, block, *other, PageBlockKind::kTableCandidate);
    }
  }
  RemoveIf(blocks, IsRemoved);
}

void ResolveUncertainBlocks(const SegmentedPage& page, BlockList& blocks) {
  // A block that turns into text or a candidate counts as a settled neighbour for those after it,
  // so the list's order matters.
  for (RegionRecord& block : blocks) {
    if (IsUncertain(block)) ResolveUncertainBlock(page, Items(blocks), block);
  }
  RemoveIf(blocks, IsRemoved);
}

}  // namespace qavlexo::segmentation
