/*
 * Counts the zero or the non-zero pixels of a rectangle by row or by column, and reduces such
 * profiles to a range or a mean. Entry 0 of a profile stands for the rectangle's first row or
 * column, even where that lies outside the image. The Add functions add to what the profile holds,
 * while the Count functions clear the rectangle's length first and then share the same loops.
 */
#include "layout/profiles.h"

#include <algorithm>
#include <numeric>

#include "layout/box_relations.h"

namespace qavlexo {
namespace {

template <bool kCountZeros>
void AddPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  const BoxRect inside = Intersection(rect, Bounds(image));
  if (IsEmpty(inside)) return;
  const ConstImageView part = Crop(image, inside);
  for (int y = 0; y < part.height; ++y) {
    uint16_t count = 0;
    for (const uint8_t pixel : Row(part, y)) count += (pixel == 0) == kCountZeros;
    // The offset keeps the entries in step with the rectangle: if it starts 3 rows above the
    // image, the image's first row goes to entry 3, and entries 0 to 2 are left as they were.
    profile[inside.top - rect.top + y] += count;
  }
}

template <bool kCountZeros>
void AddPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  const BoxRect inside = Intersection(rect, Bounds(image));
  if (IsEmpty(inside)) return;
  const ConstImageView part = Crop(image, inside);
  const std::span<uint16_t> counts = profile.subspan(inside.left - rect.left, part.width);
  for (int y = 0; y < part.height; ++y) {
    const std::span<const uint8_t> row = Row(part, y);
    // Goes row by row, as the pixels lie in memory, and adds 1 where being zero matches what is
    // counted.
    for (size_t x = 0; x < row.size(); ++x) counts[x] += (row[x] == 0) == kCountZeros;
  }
}

std::span<uint16_t> Cleared(std::span<uint16_t> profile, int length) {
  // A negative length would turn into a huge unsigned one. Clearing comes before the clipping, so
  // a rectangle wholly outside the image yields zeros, not old counts.
  std::ranges::fill(profile.first(std::max(length, 0)), 0);
  return profile;
}

}  // namespace

void AddZeroPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  AddPerRow<true>(image, rect, profile);
}

void AddZeroPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  AddPerColumn<true>(image, rect, profile);
}

void CountZeroPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  AddPerRow<true>(image, rect, Cleared(profile, Height(rect)));
}

void CountZeroPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  AddPerColumn<true>(image, rect, Cleared(profile, Width(rect)));
}

void CountNonZeroPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  AddPerRow<false>(image, rect, Cleared(profile, Height(rect)));
}

void CountNonZeroPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile) {
  AddPerColumn<false>(image, rect, Cleared(profile, Width(rect)));
}

// Counts only pixels of exactly the paper value; other non-zero values are left out.
int CountPaperInRect(ConstImageView image, const InclusiveBox& box) {
  const BoxRect inside = Intersection(AsBoxRect(box), Bounds(image));
  if (IsEmpty(inside)) return 0;
  const ConstImageView part = Crop(image, inside);
  int count = 0;
  for (int y = 0; y < part.height; ++y) count += int(std::ranges::count(Row(part, y), kPaper));
  return count;
}

ProfileRange NonZeroRange(std::span<const uint16_t> profile) {
  // Zeros inside the range stay: 0 0 5 0 2 0 gives first 2 and end 5. A profile of zeros gives an
  // empty range at its end.
  ProfileRange range{0, int(profile.size())};
  while (range.first < range.end && profile[range.first] == 0) ++range.first;
  while (range.first < range.end && profile[range.end - 1] == 0) --range.end;
  return range;
}

int MeanOfRange(std::span<const uint16_t> profile, ProfileRange range) {
  if (Length(range) <= 0) return 0;
  // Zeros in the range count towards the mean, which is rounded down: 5, 0 and 2 give 2.
  return int(std::accumulate(profile.begin() + range.first, profile.begin() + range.end, int64_t{0}) / Length(range));
}

}  // namespace qavlexo
