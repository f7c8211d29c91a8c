// What the grey levels of a band of text, or of a piece of one, say about its ink.
#pragma once

#include <optional>

#include "preprocess/raster/otsu.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo {

constexpr BandRange MakeBandRange(int start, int end) { return {int16_t(start), int16_t(end)}; }
constexpr int Length(const BandRange& range) { return range.end - range.start; }

// The levels of a rectangle that looks like text. The four values leave out the darkest and the lightest 1/32.
struct GreyTexture {
  LevelCounts greyHistogram;
  int pixelCount;
  int greyMean;
  int greySpread;
  int greyLow;
  int greyHigh;
};

// Nothing for a rectangle too flat to be text.
std::optional<GreyTexture> BuildGreyGradientHistograms(ConstImageView piece);

// Halfway between the ink and the paper of a band that looks like text: every letter of the band has pixels darker.
int InkPaperMidpoint(const GreyTexture& band);

// Both fill the work arrays from index 0, for every position along a band that is at least three pixels thick. The
// first gives the levels of the band, or nothing when it lacks the texture of text.
[[nodiscard]] std::optional<GreyTexture> MeasureHorizontalBand(ConstImageView band, const BandWork& work);
void MeasureVerticalBand(ConstImageView band, const BandWork& work);

// The largest difference between the two neighbours of a pixel of the row.
uint8_t SteepestStepAlong(std::span<const uint8_t> row);

// Raises each entry to the largest difference between the pixels above and below one in its column.
void RaiseToSteepestStepsDown(ConstImageView grey, std::span<uint8_t> steps);

// The mean grey of a rectangle of the region with the outermost 1/32 at both ends pulled in; nothing when it is empty.
std::optional<int> TrimmedHistogramMean(ConstImageView region, BoxRect rectangle);

}  // namespace qavlexo
