// Splitting a part of the grey page into foreground and background, and the shape of that foreground.
#pragma once

#include "base/image_view.h"
#include "page/layout_regions.h"

namespace qavlexo::zoning {

// In a split image; the background is 0.
constexpr uint8_t kForeground = 255;

struct GreySplit {
  int threshold;      // the lightest level of the darker class
  double separation;  // the variance between the classes over that within them, at most 32
};

// 255 without pixels; 128 for classes of one level each, or for one level in all.
GreySplit ThresholdGreyHistogram(ConstImageView grey);

struct Foreground {
  int pixels;  // 0 also when no threshold was found
  double separation;
  ZonePolarity polarity;
};

// Writes `split`, of the same size. Where the given polarity leaves nearly all or nearly nothing as foreground, the
// other one is taken.
Foreground ThresholdRegionBox(ConstImageView grey, ZonePolarity polarity, ImageView split);

// Of the runs that do not fill their row.
int MeanRowRunLength(ConstImageView split);

int MaxRowTransitions(ConstImageView split);
int MaxColumnTransitions(ConstImageView split);

// The span of the widest stretch of columns with a long run each, not counting the last such stretch.
int CountLongColumnRuns(ConstImageView split, int pageHeight);

}  // namespace qavlexo::zoning
