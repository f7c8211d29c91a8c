// Finds the text lines (or Japanese columns) inside a box of ink. The box is divided along the reading direction into
// strips, so that slightly skewed lines still come apart in each, and every strip is divided into bands. All
// coordinates are the bitmap's.
#pragma once

#include <array>
#include <span>

#include "recognition/cells/zone_state.h"

namespace qavlexo {

constexpr int kMaxStrips = 8;
constexpr int kMaxBandsPerStrip = 32;

constexpr BandRange MakeRange(int start, int end) { return {int16_t(start), int16_t(end)}; }
constexpr int Length(BandRange range) { return range.end - range.start; }

struct Strip {
  BandRange extent;                                // columns; for vertical text, rows
  std::array<BandRange, kMaxBandsPerStrip> bands;  // rows from the top; for vertical text, columns from the left
  int bandCount;
};

// Line k is band k of every strip, which is empty where a strip has no part of it. A single horizontal line is cut as
// a whole, whatever the strips hold.
struct BandDivision {
  std::array<Strip, kMaxStrips> strips;
  int stripCount;
  int lineCount;
};

inline std::span<Strip> Strips(BandDivision& division) { return std::span(division.strips).first(division.stripCount); }

// Slivers of neighbouring lines are erased from the bitmap.
BandDivision SplitRegionIntoLineBands(ImageView bitmap, const BoxRect& box, bool vertical);

// A second try, by the ink of whole rows, for a long horizontal box that came out as one line.
void SplitRegionByRowInk(ConstImageView bitmap, const BoxRect& box, int textHeight, BandDivision& division);

// A last try for a horizontal box still one line: cuts it where its rows thin out along the tilt of its lines, when
// they come at one pitch.
void SplitTouchingLinesAlongTilt(ConstImageView bitmap, const BoxRect& box, BandDivision& division);

}  // namespace qavlexo
