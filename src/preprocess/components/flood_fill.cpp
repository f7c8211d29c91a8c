/*
 * Erases a connected region one horizontal run at a time, with a stack of seeds instead of
 * recursion. Each seed taken off the stack is widened to its whole run, which is painted with
 * paper, and the rows above and below are then searched for ink that touches it. The paint doubles
 * as the mark for visited pixels, so the fill ends without a separate map.
 */
#include "preprocess/components/flood_fill.h"

#include "base/bounded_list.h"

namespace qavlexo {
namespace {

// One row high.
InclusiveBox EraseRunAt(ImageView bilevel, FillSeed seed) {
  uint8_t* row = Row(bilevel, seed.y).data();
  int first = seed.x;
  int last = seed.x;
  row[seed.x] = kPaper;
  while (first > 0 && row[first - 1] == kInk) row[--first] = kPaper;
  while (last + 1 < bilevel.width && row[last + 1] == kInk) row[++last] = kPaper;
  return MakeInclusiveBox(first, last, seed.y, seed.y);
}

void SeedRunsTouching(const InclusiveBox& run, ConstImageView bilevel, int y, BoundedList<FillSeed>& seeds) {
  if (y < 0 || y >= bilevel.height) return;
  const uint8_t* row = Row(bilevel, y).data();
  // One column further on each side takes in diagonal contact: a run from 4 to 6 looks at columns
  // 3 to 7.
  const int last = std::min(run.right + 1, bilevel.width - 1);
  for (int x = std::max(run.left - 1, 0); x <= last; ++x) {
    if (row[x] != kInk) continue;
    Append(seeds, {int16_t(x), int16_t(y)});
    while (x < last && row[x + 1] == kInk) ++x;
  }
}

void AddToProfiles(const InclusiveBox& run, const ComponentProfiles& profiles) {
  profiles.rows[run.top] += Width(run);
  for (int& ink : profiles.columns.subspan(run.left, Width(run))) ++ink;
}

}  // namespace

InclusiveBox FloodFillRegion(ImageView bilevel, FillSeed seed, std::span<FillSeed> seedRoom,
                             const ComponentProfiles& profiles) {
  InclusiveBox box{seed.x, seed.x, seed.y, seed.y};
  BoundedList<FillSeed> seeds{seedRoom};
  Append(seeds, seed);
  while (seeds.count > 0) {
    const FillSeed next = seeds.slots[--seeds.count];
    // Two runs can seed the same stretch, and the first seed taken erases it for the other.
    if (At(bilevel, next.x, next.y) != kInk) continue;
    const InclusiveBox run = EraseRunAt(bilevel, next);
    GrowToCover(box, run);
    if (!profiles.rows.empty()) AddToProfiles(run, profiles);
    SeedRunsTouching(run, bilevel, run.top - 1, seeds);
    SeedRunsTouching(run, bilevel, run.top + 1, seeds);
  }
  return box;
}

}  // namespace qavlexo
