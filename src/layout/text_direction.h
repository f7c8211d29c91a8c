// Whether the text in a box of a bilevel image runs in rows or in columns. Only Japanese ever runs in columns.
#pragma once

#include <cstdint>
#include <span>

#include "base/image_view.h"
#include "layout/layout_status.h"

namespace qavlexo {

enum class TextDirection : int16_t {
  kHorizontal = 1,
  kVertical = 2,
  kHorizontalByShape = 4,
  kVerticalByShape = 5,
  kUndecided = 6,
};

// The stretches of a profile that hold at most a tenth of its mean and are wide enough to lie between lines of text.
struct ProfileValleys {
  int count;
  int meanLength;  // rounded; 0 without valleys
};

ProfileValleys MeasureProfileValleys(std::span<const uint16_t> profile, int textHeight);

// The routines below read right and bottom of `box` as lying one past it, and fail only when the arena is exhausted.

// Any of the five answers, from the shape of the box and the valleys of its two profiles.
LayoutStatus RefineDirectionByShape(ConstImageView image, const BoxRect& box, int textHeight, TextDirection& direction);

// Horizontal or vertical, for a block of text; its shape and valleys count most.
LayoutStatus DetectTextDirection(ConstImageView image, const BoxRect& box, int textHeight, TextDirection& direction);

// Horizontal or vertical, for a region found by its edges; it is vertical only where the spread of its profiles agrees.
LayoutStatus DetectRegionDirection(ConstImageView image, const BoxRect& box, int textHeight, TextDirection& direction);

}  // namespace qavlexo
