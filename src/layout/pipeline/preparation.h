// What the page and the zone pipeline both do to the page before they look for text.
#pragma once

#include "layout/layout.h"
#include "layout/work_image.h"

namespace qavlexo {

// The least dominant text height that the later stages are given.
constexpr int kLeastTextHeight = 13;

bool IsAnalysable(const LayoutRequest& request, const LayoutPageImage& page);

// Reports that a share of the call's span is done, and polls for cancellation.
LayoutStatus PassCheckpoint(const ProgressSpan& progress, int percentDone);

// Each does its work only when the options ask for it.
void DropColour(const ImageProcessOption& options, LayoutPageImage& page);
void Deskew(const ImageProcessOption& options, LayoutPageImage& page);

constexpr Sampling SamplingFor(const LayoutPageImage& page) {
  return page.nearestReduction ? Sampling::kNearest : Sampling::kAveraging;
}

// Clockwise by 0, 90, 180 or 270 degrees, in place; the rows lie back to back. Without room for a copy nothing changes.
LayoutStatus TurnImage(ImageView& image, int degrees);
LayoutStatus TurnPage(LayoutPageImage& page, int degrees);

// Where a box goes with that turn of `image`, which is given as it was before.
InclusiveBox TurnedBox(InclusiveBox box, ConstImageView image, int degrees);

constexpr LayoutStatus OkIfRoom(bool hadRoom) { return hadRoom ? LayoutStatus::kOk : LayoutStatus::kArenaExhausted; }

}  // namespace qavlexo
