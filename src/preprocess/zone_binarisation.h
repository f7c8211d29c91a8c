// Turns the grey regions of a text line's image into ink and paper, with a threshold for about every character.
// Nothing here uses the work arena.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo {

// Columns or rows from `start` to one before `end`.
struct BandRange {
  int16_t start, end;
};

// Scratch arrays over the positions along a band of text; nothing in them outlives a call.
struct BandWork {
  std::span<int32_t> lineMean;
  std::span<uint8_t> lineGradient;
  std::span<uint8_t> lineMax;
  std::span<uint8_t> lineMin;
  std::span<BandRange> pieces;
};

// Takes the arrays for regions of up to `longestSide` pixels either way (2 * LongerPaddedSide() covers every line
// image) off the front of `memory`: about 8.5 bytes for each of those pixels. False when they do not fit.
[[nodiscard]] bool CarveBandWork(WorkMemory& memory, int longestSide, BandWork& work);

// A box of the line image with a bitmap of its own: Height rows of Width bytes, back to back from `bitmap`. The grey
// pixels are replaced where they stand, so the bitmap needs no spare rows before them.
struct RegionImage : BoxRect {
  uint8_t* bitmap;
};

inline ImageView PixelsOf(const RegionImage& region) {
  return PackedView(region.bitmap, Width(region), Height(region));
}

struct ZoneShape {
  std::span<const BoxRect> blockPolygon;  // the line's one to eight pieces, in the coordinates of the regions' boxes
  bool vertical;                          // the text runs in columns
  bool enlarged;                          // the line image was doubled (scale code 100)
  bool inkSpread = false;                 // each piece is thresholded below the grey that spread ink leaves
};

// Dark text on a light ground becomes kInk on kPaper. A horizontal region without any text-like band has its box
// collapsed (right = left, bottom = top). True when more than half of the regions were done and they make up two thirds
// of the number or of the area. Reads the loaded language and g_paddedHeight.
[[nodiscard]] bool BinariseZoneRegions(std::span<RegionImage> regions, const ZoneShape& shape, const BandWork& work);

// Whether a binarised line has broken into the specks of a halftone or a dither, so that its letters are made of dots.
// Takes a copy of the line and some 40 kB of seeds from `scratch`; false when they do not fit.
[[nodiscard]] bool IsGrainyLine(ConstImageView bilevel, WorkMemory scratch);

// Whether a grainy line, binarised again from its blurred grey, still holds more specks than the rough edges of
// strokes leave; takes as much from `scratch`.
[[nodiscard]] bool KeepsGrainOnceBlurred(ConstImageView bilevel, WorkMemory scratch);

// Whether the strokes of a binarised line are riddled with pinholes of paper, as a dither or a worn ribbon leaves them:
// one for every two line heights along it. A `doubled` line is tested on the page's own pixels as well, where a
// pinhole of the page comes out two pixels wide.
[[nodiscard]] bool IsPorousLine(ConstImageView bilevel, bool doubled = false);

// Whether a binarised line is grey text dithered to dots that meet only at their corners: one ink pixel of the page in
// sixteen, and one for every line height along the line, touches ink at a corner alone. A `doubled` line is tested on
// the page's own pixels.
[[nodiscard]] bool IsStippledLine(ConstImageView bilevel, bool doubled);

// The letters of a binarised line, and the paper of the counters (holes) inside them beside all of its ink. Takes a
// copy of the line and some 40 kB of seeds from `scratch`; nothing when they do not fit.
struct LetterCounters {
  int letters = 0;
  int64_t counterArea = 0;
  int64_t ink = 0;
};
[[nodiscard]] std::optional<LetterCounters> CountLetterCounters(ConstImageView bilevel, WorkMemory scratch);

// How soft the edges of a binarised line are in its grey: the pixels whose grey lies in the middle half between the
// commonest grey of its ink and that of its paper (the ramp across the strokes' edges), beside the ink pixels that
// touch paper. The two images have one size.
struct EdgeRamps {
  int64_t ramp = 0;
  int64_t edge = 0;
};
[[nodiscard]] EdgeRamps MeasureEdgeRamps(ConstImageView grey, ConstImageView bilevel);

// The greys of the open paper of a binarised line: the paper pixels that have paper `reach` pixels away on all four
// sides, away from the blurred edges of the ink. Counted once, they serve every rule that judges the line's paper.
struct OpenPaper {
  std::array<int64_t, 256> counts{};
  int reach = 0;
};
[[nodiscard]] OpenPaper CountOpenPaper(ConstImageView grey, ConstImageView bilevel, int reach);

// How grainy the paper of a binarised line is in its grey: the mean distance, in tenths of a level, from the median
// grey of its open paper. 0 for a line without such paper.
[[nodiscard]] int PaperGrainOf(const OpenPaper& paper);
[[nodiscard]] int MeasurePaperGrain(ConstImageView grey, ConstImageView bilevel, int reach);

// Erases from a binarised line on grainy paper the small components that come no nearer to the ink's grey than to the
// paper's: the darkest grains of the paper, which its threshold took for ink. The images have one size. Takes a copy of
// the line and some 40 kB of seeds from `scratch`, and erases nothing when they do not fit. `counted`, when given, is
// the line's open paper as this bitmap has it, counted already by another rule.
void EraseGrainSpecks(ConstImageView grey, ImageView bilevel, WorkMemory scratch, const OpenPaper* counted = nullptr);

// Spreads each pixel over a square of 2 * radius + 1 pixels a side, so that the dots of a halftone run together into
// strokes of grey. The images have one size and must not overlap.
void BlurGrain(ConstImageView grey, ImageView out, int radius);

// Pushes each pixel away from the mean grey of the square of 2 * radius + 1 pixels about it, by two and a half times
// the difference: a thin stroke that a blur left a light grey between paper grows darker, and a narrow gap that it left
// a dark grey between two strokes grows lighter, where one threshold could keep only one of the two. The images have
// one size and must not overlap. The column sums take one entry for every column of the images; false when they do
// not, with `out` left as it was.
constexpr int kSharpeningGainInHalves = 5;
[[nodiscard]] bool SharpenSoftEdges(ConstImageView grey, ImageView out, int radius, std::span<int32_t> columnSums);

}  // namespace qavlexo
