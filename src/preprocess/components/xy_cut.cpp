/*
 * Supplies the steps of a cut: clear the profiles of a block, find the empty bands once they have
 * been filled, and halve the block. One set of arrays serves block after block, so each step
 * resets what the last block left.
 */
#include "preprocess/components/xy_cut.h"

#include <algorithm>

#include "base/work_arena.h"

namespace qavlexo {
namespace {

// With entries set at 12, 13 and 17, a stretch from 10 to 19 shrinks to 12 to 17 and has one gap,
// 3 wide, with midpoint 15. Equal gaps leave the first as widest. An empty stretch keeps its ends.
void TrimAndFindGaps(std::span<const uint8_t> profile, int16_t& first, int16_t& last, ProjectionGaps& gaps) {
  gaps = {{gaps.midpoints.slots}};
  const int end = last + 1;
  int at = first;
  while (at < end && !profile[at]) ++at;
  if (at == end) return;

  first = last = at;
  for (++at; at < end; ++at) {
    if (!profile[at]) continue;
    const int gapStart = last + 1;
    last = at;
    if (gapStart == at) continue;
    const int midpoint = (gapStart + at) / 2;
    Append(gaps.midpoints, midpoint);
    if (at - gapStart > gaps.widest) {
      gaps.widest = at - gapStart;
      gaps.widestMidpoint = midpoint;
    }
  }
}

}  // namespace

bool AllocBlockProjection(int width, int height, BlockProjection& projection) {
  // Each gap needs an empty line and a filled one after it, so half the length is enough.
  projection = {{AllocWorkArray<uint8_t>(width), AllocWorkArray<uint8_t>(height)},
                {{AllocWorkArray<int16_t>(height / 2)}},
                {{AllocWorkArray<int16_t>(width / 2)}}};
  return !AnyMissing(projection.profiles.columns, projection.profiles.rows, projection.rowGaps.midpoints.slots,
                     projection.columnGaps.midpoints.slots);
}

bool StartProjection(const InclusiveBox& block, const BlockProfiles& profiles) {
  std::ranges::fill(profiles.columns.subspan(block.left, Width(block)), 0);
  std::ranges::fill(profiles.rows.subspan(block.top, Height(block)), 0);
  return Width(block) > 5 && Height(block) > 5;
}

void FindProjectionGaps(InclusiveBox& block, BlockProjection& projection) {
  TrimAndFindGaps(projection.profiles.rows, block.top, block.bottom, projection.rowGaps);
  TrimAndFindGaps(projection.profiles.columns, block.left, block.right, projection.columnGaps);
}

// Rows 0 to 99 cut at 40 give 0 to 40 and 40 to 99.
std::array<InclusiveBox, 2> HalvesOf(const InclusiveBox& block, const BlockCut& cut) {
  std::array halves{block, block};
  if (cut.direction == BlockCut::kAtRow) {
    halves[0].bottom = halves[1].top = cut.position;
  } else {
    halves[0].right = halves[1].left = cut.position;
  }
  return halves;
}

}  // namespace qavlexo
