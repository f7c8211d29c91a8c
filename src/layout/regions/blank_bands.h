// The blank space between the blocks of a page: horizontal bands between paragraphs, vertical ones between columns.
// Only text ink and rules that cross a band interrupt it.
#pragma once

#include "layout/regions/raster.h"
#include "layout/regions/region_sizes.h"

namespace qavlexo::segmentation {

constexpr int kMaxBlankBands = 5000;

// The ends of the runs of one band differ by less than this.
constexpr int kBandEndTolerance = 15;

// A stack of long blank runs: rows for a horizontal band, columns for a vertical one.
struct BlankBand {
  Interval lines;
  Interval extent;
};

// The bands of one direction.
struct BlankBands {
  Axis axis;
  int lineCount;  // of the page
  int lineLength;
  BoundedList<BlankBand> list;
};

// A blank run has to be longer than this to count.
constexpr int ShortRunLimit(const BlankBands& bands) { return bands.lineLength / (bands.axis == Axis::kRows ? 8 : 16); }

constexpr bool IsMargin(const BlankBands& bands, const BlankBand& band) {
  return band.lines.first == 0 || band.lines.last == bands.lineCount - 1;
}

// Bands for which `slots` has no room are left out.
BlankBands FindBlankBands(ConstImageView labels, Axis axis, std::span<BlankBand> slots);

// Lets neighbouring bands add to each other's thickness, and keeps the margins and those thicker than the threshold.
void MergeBlankBands(BlankBands& bands, int gapThreshold);

// Keeps the bands that link two bands of the other direction, trimmed to those, and of nested bands the outer one.
void RelateBlankBands(BlankBands& horizontal, BlankBands& vertical);

// The bands and the outermost pixels become separators, all else becomes free.
void PaintSeparatorMap(ImageView map, const BlankBands& horizontal, const BlankBands& vertical);

// Frees the map again where a small vertical band only parts two words of one line.
void ReleaseWordGapBands(ImageView map, ConstImageView labels, const BlankBands& vertical,
                         std::span<const RegionRecord> regions, int gapThreshold, int dominantHeight);

}  // namespace qavlexo::segmentation
