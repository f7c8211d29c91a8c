// The grey copy that layout analysis works on, and the way back from its pixels to those of the page.
#pragma once

#include "base/image_view.h"
#include "layout/layout_status.h"
#include "page/layout_regions.h"

namespace qavlexo {

// The largest work image of a call. Its area is the budget of every work image.
struct WorkSize {
  int width;
  int height;
};

// The size itself, or half of it for a large area.
WorkSize LargestWorkSize(int width, int height);

enum class Sampling { kAveraging, kNearest };

struct ReducedRegion {
  ImageView grey;  // in the arena, rows back to back; `pixels` is null when the arena is exhausted
  BoxRect area;    // the part of the page that it shows
  bool shrunk;
};

// Copies `area`, which lies inside the page, shrunk by the smallest whole factor that keeps the budget. The copy's
// width is cut down to a multiple of 4, so that of a very narrow area is empty.
ReducedRegion CopyReducedRegion(ConstImageView page, const BoxRect& area, WorkSize largest, Sampling sampling);

InclusiveBox ToPageBox(const ReducedRegion& region, const InclusiveBox& box);

// Maps the text height as well.
LayoutRegion ToPageRegion(const ReducedRegion& region, LayoutRegion line);

// Scales `source` down to the size of `destination`. Averaging takes the mean of 2 x 2 pixels, whatever the factor.
LayoutStatus ResamplePage(ImageView destination, ConstImageView source, Sampling sampling);

// Weights 1 2 1 in both directions, in place; the outermost pixels stay as they are.
LayoutStatus Smooth3x3Weighted(ImageView image);

}  // namespace qavlexo
