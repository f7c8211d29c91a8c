/*
 * Decides whether a glyph is a single horizontal stroke, from counts of its ink per row and per
 * column. IsHorizontalBar first rejects by size and by uneven thickness, then accepts a stroke
 * that fills most of its box. Only a thinner one goes on to the slower tests for doubled strokes
 * and for the gap beneath.
 */
#include <algorithm>
#include <climits>

#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

using InkProfile = std::array<int, kMaxGlyphSide>;

struct InkProfiles {
  InkProfile rows{};
  InkProfile columns{};
};

bool IsInk(ConstImageView glyph, int x, int y) { return At(glyph, x, y) == kInk; }

InkProfiles CountRowAndColumnInk(ConstImageView glyph) {
  InkProfiles profiles;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      profiles.rows[y] += IsInk(glyph, x, y);
      profiles.columns[x] += IsInk(glyph, x, y);
    }
  }
  return profiles;
}

struct InkRange {
  // Starts above any possible mean, so that the first one replaces it.
  int least = INT_MAX;
  int most = 0;
};

// Of the means of three neighbours, from `first` to `last` inclusive.
InkRange SmoothedRange(const InkProfile& ink, int first, int last) {
  InkRange range;
  for (int i = first; i <= last; ++i) {
    // Adding 1 rounds to the nearest whole number. The neighbours are read unchecked, so callers
    // keep `first` and `last` at least one entry inside the profile.
    const int mean = (ink[i - 1] + ink[i] + ink[i + 1] + 1) / 3;
    range = {std::min(range.least, mean), std::max(range.most, mean)};
  }
  return range;
}

bool HasFullMiddleRows(ConstImageView glyph, const InkProfile& rows) {
  const InkRange ink = SmoothedRange(rows, glyph.height / 4, glyph.height - glyph.height / 4);
  return 3 * ink.most >= 2 * glyph.width && 4 * ink.least >= glyph.width;
}

int CountColumnInkRuns(ConstImageView glyph, int x) {
  constexpr int kLeastRun = 3;
  int runs = 0;
  int length = 0;
  for (int y = 0; y < glyph.height; ++y) {
    length = IsInk(glyph, x, y) ? length + 1 : 0;
    // A run counts once, when it reaches three pixels, however long it grows; shorter runs do not
    // count.
    runs += length == kLeastRun;
  }
  return runs;
}

bool HasStackedStrokes(ConstImageView glyph, int margin) {
  int doubledColumns = 0;
  for (int x = margin + 1; x < glyph.width - margin; ++x) {
    const int runs = CountColumnInkRuns(glyph, x);
    if (runs > 2) return true;
    doubledColumns += runs == 2;
  }
  return 2 * doubledColumns >= glyph.width;
}

int MeanGapBelowInk(ConstImageView glyph) {
  int gaps = 0;
  for (int x = 1; x <= glyph.width - 2; ++x) {
    // Stops at row 1, so a column without ink adds height - 1.
    for (int y = glyph.height - 1; y > 0 && !IsInk(glyph, x, y); --y) ++gaps;
  }
  // Rounds to the nearest: width / 2 - 1 is half of the width - 2 columns measured.
  return (glyph.width / 2 + gaps - 1) / (glyph.width - 2);
}

}  // namespace

bool IsHorizontalBar(ConstImageView glyph) {
  const int width = glyph.width;
  const int height = glyph.height;
  if (!glyph.pixels || width < 10 || width > kMaxGlyphSide) return false;
  // This also keeps the height within the row profile, which has kMaxGlyphSide entries.
  if (height < 1 || height > width / 2) return false;
  const InkProfiles ink = CountRowAndColumnInk(glyph);
  if (height >= 12 && !HasFullMiddleRows(glyph, ink.rows)) return false;

  const int margin = std::max(2, width / 6);
  const InkRange thickness = SmoothedRange(ink.columns, margin, width - margin);
  // With a height of 10 and a least thickness of 4, the greatest may be 8 but not 9.
  if (thickness.most > 11 * thickness.least / 5 || thickness.least < 2 * height / 5) return false;
  if (4 * thickness.most >= 3 * height || 5 * thickness.least >= 3 * height) return true;

  // The stroke is thin for its box: a bar with a serif at its end, unless it is bent or doubled.
  if (HasStackedStrokes(glyph, margin) || std::ranges::max(ink.rows) < 3 * width / 4) return false;
  // The mean gap may take up to half of the height the stroke leaves free: height 10 and thickness
  // 7 allow a gap of 1.
  return 2 * MeanGapBelowInk(glyph) <= std::max(2, height - thickness.most);
}

}  // namespace qavlexo
