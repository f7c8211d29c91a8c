/*
 * Decides whether a block may swallow the blocks that overlap it, and carries this out in the
 * block list and the map together. A census of what lies inside or across the block comes first;
 * depending on the text among it, the block grows over its neighbours, takes all of them, takes
 * all but the text, or is refused. Absorbed blocks are marked as removed but keep their place in
 * the list, so references stay valid and callers clear them out afterwards. The searches for the
 * nearest block live here too.
 */
#include <cstdlib>

#include "layout/regions/block_merging.h"

namespace qavlexo::segmentation {
namespace {

// A block that encloses the box is none of its business. One with the very same box lies inside.
bool IsInsideOrAcross(const RegionRecord& other, const InclusiveBox& box) {
  return !IsRemoved(other) && Overlap(other, box) && (Contains(box, other) || !Contains(other, box));
}

struct Census {
  int inside, candidatesInside, uncertainInside, textInside;
  int textMembersInside;
  int crossing, textCrossing;
};

Census TakeCensus(std::span<const RegionRecord> blocks, const RegionRecord& block) {
  Census census{};
  for (const RegionRecord& other : blocks) {
    // The block is recognised by its address, so it has to be an element of `blocks`; a copy would
    // find its original inside itself.
    if (&other == &block || !IsInsideOrAcross(other, block)) continue;
    if (!Contains(block, other)) {
      ++census.crossing;
      census.textCrossing += IsTextBlock(other);
      continue;
    }
    ++census.inside;
    census.candidatesInside += IsCandidate(other);
    census.uncertainInside += IsUncertain(other);
    census.textInside += IsTextBlock(other);
    census.textMembersInside += IsTextBlock(other) ? BlockMemberCount(other) : 0;
  }
  return census;
}

// Grows the block until no other crosses it. It stays as it was when more text blocks than the limit would take part.
bool GrowBlockOverOverlaps(std::span<const RegionRecord> blocks, RegionRecord& block, int textLimit) {
  InclusiveBox grown = block;
  for (const RegionRecord& other : blocks) {
    if (IsInsideOrAcross(other, block)) GrowToCover(grown, other);
  }
  // Growing over one block can bring an earlier one in the list into reach, so passes repeat until
  // the box holds still. The text count starts anew in each pass, which keeps a block from being
  // counted twice. The block receives its new box after the last pass.
  for (InclusiveBox before{}; before != grown;) {
    before = grown;
    int textBlocks = 0;
    for (const RegionRecord& other : blocks) {
      if (&other == &block || !IsInsideOrAcross(other, grown)) continue;
      if (IsTextBlock(other) && ++textBlocks > textLimit) return false;
      GrowToCover(grown, other);
    }
  }
  BoxOf(block) = grown;
  return true;
}

template <class Test>
void AbsorbCovered(std::span<RegionRecord> blocks, RegionRecord& block, Test takes) {
  for (RegionRecord& other : blocks) {
    if (&other != &block && IsInsideOrAcross(other, block) && takes(other)) Absorb(block, other);
  }
  // Taken after any growth, so that the stored area fits the present box.
  block.link = Area(block);
}

void TakeOverBox(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block) {
  AbsorbCovered(blocks, block, [](const RegionRecord&) { return true; });
  PaintBox(map, block, uint8_t(block.kind));
}

// Text blocks keep both their records and their pixels. Everything else in the box is overwritten,
// separators between the absorbed blocks included.
void TakeOverAllButText(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block) {
  AbsorbCovered(blocks, block, [](const RegionRecord& other) { return !IsTextBlock(other); });
  for (int y = block.top; y <= block.bottom; ++y) {
    for (uint8_t& mark : RowPart(map, y, ColumnsOf(block))) {
      mark = mark == PageBlockKind::kText ? mark : MapMark::kTableCandidate;
    }
  }
}

bool IsLargeFigureWithFewLabels(const Census& census, const RegionRecord& block, int pageWidth) {
  // With 7 blocks inside, at most 2 may be text, and on a page 1600 wide the area must exceed
  // 160000. Two text blocks may hold up to 19 members in all.
  return census.textInside <= census.inside / 3 && BlockAreaSize(block) > pageWidth * pageWidth / 16 &&
         census.textMembersInside < 30 && census.textMembersInside < 10 * census.textInside;
}

bool IsCrowdedWithNonText(const Census& census) {
  return census.crossing + census.inside >= 20 && census.candidatesInside >= 10 &&
         census.uncertainInside + census.candidatesInside > 2 * census.inside / 3;
}

bool BelongsToNearbyText(std::span<const RegionRecord> blocks, const RegionRecord& scrap, int pageWidth) {
  constexpr int kMaxGap = 40;
  // The figure that is being merged overlaps the scrap, and so is never its neighbour.
  const NearestBlock nearest =
      FindNearestBlock(blocks, scrap, pageWidth, [](const RegionRecord& other) { return !IsUncertain(other); });
  const NearestBlock beside = FindTextBeside(blocks, scrap, pageWidth);
  if (!nearest.block || !beside.block) return false;
  if (nearest.block == beside.block) return beside.gap < kMaxGap && beside.gap < SpanY(*beside.block);

  // The nearest block is now another one than the text beside. The scrap still counts as text when
  // that nearest block is text whose columns, widened by 8, cover it, and when its top and bottom
  // are level with the text beside.
  const int tolerance = std::max(nearest.gap, 8);
  const bool levelWithLine = std::abs(scrap.top - beside.block->top) <= tolerance &&
                             std::abs(scrap.bottom - beside.block->bottom) <= tolerance;
  return nearest.gap < beside.gap && nearest.gap < kMaxGap && IsTextBlock(*nearest.block) && levelWithLine &&
         Covers(ColumnsOf(Inset(*nearest.block, -8)), ColumnsOf(scrap));
}

bool MergeAroundText(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block, const Census& census) {
  if (census.textInside + census.textCrossing < 2) {
    if (!GrowBlockOverOverlaps(blocks, block, 1)) return false;
  } else {
    // With the number of text blocks already inside as the limit, growth cannot end up with more
    // text than that.
    if (!IsCrowdedWithNonText(census) || !GrowBlockOverOverlaps(blocks, block, census.textInside)) return false;
    // This has to precede the takeover, which would absorb these scraps into the figure while they
    // are uncertain.
    for (RegionRecord& other : blocks) {
      if (IsUncertain(other) && Overlap(other, block) && BelongsToNearbyText(blocks, other, map.width)) {
        ChangeKind(map, other, PageBlockKind::kText);
      }
    }
  }
  TakeOverAllButText(map, blocks, block);
  return true;
}

// Negative when they share a line.
int Distance(Interval a, Interval b) { return Meet(a, b) ? -1 : std::max(a.first - b.last, b.first - a.last); }

}  // namespace

// The box is left alone; a caller whose block does not cover the absorbed one yet has to grow it.
void Absorb(RegionRecord& block, RegionRecord& absorbed) {
  absorbed.kind = kRemovedBlock;
  block.spare += absorbed.spare;
  block.pixelCount += absorbed.pixelCount;
}

// Pixels in the box that carry another mark keep it. The map goes first, while the record still
// has the old kind.
void ChangeKind(ImageView map, RegionRecord& block, int16_t kind) {
  ReplaceInBox(map, block, uint8_t(block.kind), uint8_t(kind));
  block.kind = kind;
}

bool MergeContainedBlocks(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block, MergeMode mode) {
  const Census census = TakeCensus(blocks, block);
  if (census.crossing + census.inside == 0) return false;
  const bool holdsText = census.textInside + census.textCrossing > 0;
  // Across other blocks, the block takes all if no text is touched, not even by growing. With
  // everything inside, text is tolerated in a large figure with few labels. A refused growth
  // leaves the box unchanged, so the census still holds for the attempt around the text.
  const bool takesAll = census.crossing > 0 ? !holdsText && GrowBlockOverOverlaps(blocks, block, 0)
                                            : !holdsText || IsLargeFigureWithFewLabels(census, block, map.width);
  if (!takesAll) return mode == MergeMode::kAroundText && MergeAroundText(map, blocks, block, census);
  TakeOverBox(map, blocks, block);
  return true;
}

// Other than the merge above, this succeeds with nothing inside and takes text in, but refuses any
// candidate and any block that crosses.
bool AbsorbContainedBlocks(ImageView map, std::span<RegionRecord> blocks, RegionRecord& block) {
  const Census census = TakeCensus(blocks, block);
  if (census.crossing > 0 || census.candidatesInside > 0) return false;
  TakeOverBox(map, blocks, block);
  return true;
}

void UpdateNearestBlock(const RegionRecord& from, const RegionRecord& other, NearestBlock& nearest) {
  // The larger distance of the two directions counts: blocks 12 columns and 30 rows apart have a
  // gap of 30, and 12 if they share a row. Overlapping blocks, and the block itself, give -1 and
  // are passed over. On a tie the earlier block stays.
  const int gap = std::max(Distance(ColumnsOf(from), ColumnsOf(other)), Distance(RowsOf(from), RowsOf(other)));
  if (gap >= 0 && gap < nearest.gap) nearest = {gap, &other};
}

NearestBlock FindTextBeside(std::span<const RegionRecord> blocks, const RegionRecord& from, int limit) {
  return FindNearestBlock(blocks, from, limit, [&](const RegionRecord& other) {
    return IsTextBlock(other) && other.top < from.bottom && other.bottom > from.top;
  });
}

}  // namespace qavlexo::segmentation
