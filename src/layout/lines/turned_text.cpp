#include "layout/lines/turned_text.h"

#include <algorithm>

#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/regions/regions.h"

namespace qavlexo {
namespace {

// Characters in a row stand beside one another, sharing at least half the height of the lower one, with no more than a
// third of the text height between them; digits of a figure and letters of a word always do. A block where fewer than
// half do is no block of rows, and one where the pieces that are taller than wide (5 to 4), as upright letters and
// digits are, make half or more is left to the rows all the same: a column of single figures is still read.
constexpr int kBesideGapDivisor = 3;
constexpr int kLeastPieces = 3;
constexpr int kUprightHeightFifths = 5;
constexpr int kUprightWidthFourths = 4;
constexpr int kUprightLeastHeightThirds = 3;
// A run of turned characters is longer than a few of them and far taller than it is wide; a page number or a short
// figure, however its ink falls apart, is neither.
constexpr int kLeastRunTextHeights = 3;
constexpr int kLeastRunElongation = 2;

bool IsLongColumn(const LayoutBlock& block, int textHeight) {
  return Height(block) >= kLeastRunTextHeights * textHeight && Height(block) >= kLeastRunElongation * Width(block);
}

bool LiesIn(const RegionRecord& component, const LayoutBlock& block) {
  return component.left >= block.left && component.right <= block.right && component.top >= block.top &&
         component.bottom <= block.bottom;
}

bool StandBeside(const RegionRecord& a, const RegionRecord& b, int textHeight) {
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
  return 2 * shared >= std::min(Height(a), Height(b)) && GapX(a, b) <= textHeight / kBesideGapDivisor + 1;
}

bool IsUprightCharacter(const RegionRecord& component, int textHeight) {
  return kUprightWidthFourths * Height(component) > kUprightHeightFifths * Width(component) &&
         kUprightLeastHeightThirds * Height(component) >= 2 * textHeight;
}

bool HoldsNoRows(std::span<const RegionRecord> pieces, int textHeight) {
  int inRows = 0;
  for (const RegionRecord& piece : pieces) {
    const bool hasNeighbour = std::ranges::any_of(
        pieces, [&](const RegionRecord& other) { return &other != &piece && StandBeside(piece, other, textHeight); });
    inRows += hasNeighbour;
  }
  const auto upright =
      std::ranges::count_if(pieces, [&](const RegionRecord& piece) { return IsUprightCharacter(piece, textHeight); });
  return 2 * inRows < int(pieces.size()) && 2 * upright < int64_t(pieces.size());
}

}  // namespace

LayoutStatus SetAsideTurnedBlocks(const InkText& text, std::span<LayoutBlock> blocks,
                                  BoundedList<RegionRecord>& pictures) {
  for (LayoutBlock& block : blocks) {
    if (!IsLongColumn(block, text.height)) continue;
    TextDirection direction = TextDirection::kHorizontal;
    const auto status = ReadBlockDirectionFromInk(text.image, SameSides<BoxRect>(block), text.height, direction);
    if (Failed(status)) return status;
    if (direction != TextDirection::kVertical) continue;

    const ArenaMark mark;
    const auto count = std::ranges::count_if(text.components, [&](const RegionRecord& c) { return LiesIn(c, block); });
    if (count < kLeastPieces) continue;
    const std::span<RegionRecord> pieces = AllocWorkArray<RegionRecord>(size_t(count));
    if (AnyMissing(pieces)) return LayoutStatus::kArenaExhausted;
    std::ranges::copy_if(text.components, pieces.begin(), [&](const RegionRecord& c) { return LiesIn(c, block); });
    if (!HoldsNoRows(pieces, text.height)) continue;

    // No rows are cut from a block that runs in columns, where the script has none.
    block.direction = TextDirection::kVertical;
    RegionRecord figure{};
    static_cast<InclusiveBox&>(figure) = block;
    figure.kind = PageBlockKind::kTableCandidate;
    Append(pictures, figure);
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
