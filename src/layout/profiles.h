// Projection profiles and pixel counts of byte images. Whatever lies outside the image counts nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/image_view.h"
#include "page/page_descriptor.h"

namespace qavlexo {

// Room for the profile of any box of a work image.
using ProfileBuffer = std::array<uint16_t, kMaxPageSide>;

// Entry 0 belongs to the rectangle's first row or column, and the profile has room for all of them. Ink is 0 and
// nothing else, so these serve a label image as well.
void CountZeroPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile);
void CountZeroPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile);
void CountNonZeroPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile);
void CountNonZeroPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile);

// The same counts, added to what the profile holds.
void AddZeroPerRow(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile);
void AddZeroPerColumn(ConstImageView image, const BoxRect& rect, std::span<uint16_t> profile);

// The bytes equal to 255.
int CountPaperInRect(ConstImageView image, const InclusiveBox& box);

// Entries first to end - 1 of a profile.
struct ProfileRange {
  int first;
  int end;
};

constexpr int Length(const ProfileRange& range) { return range.end - range.first; }

// From the first to the last entry that is not 0; of length 0 when there is none.
ProfileRange NonZeroRange(std::span<const uint16_t> profile);

// Rounded down; 0 for an empty range.
int MeanOfRange(std::span<const uint16_t> profile, ProfileRange range);

// Where a box cut at this run ends: on the run's last entry, but one past it at the end of the non-zero range.
constexpr int BoxEndOfRun(const ProfileRange& run, const ProfileRange& nonZero) {
  return run.end == nonZero.end ? run.end : run.end - 1;
}

// Calls `visit(run)` for every longest run of entries inside `range` that `belongs` accepts.
template <class Belongs, class Visit>
void ForEachProfileRun(std::span<const uint16_t> profile, ProfileRange range, Belongs belongs, Visit visit) {
  for (int index = range.first; index < range.end; ++index) {
    const int first = index;
    while (index < range.end && belongs(profile[index])) ++index;
    if (index > first) visit(ProfileRange{first, index});
  }
}

}  // namespace qavlexo
