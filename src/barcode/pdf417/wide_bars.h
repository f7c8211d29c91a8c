// The wide bars of the start and stop patterns, followed line by line through a black-and-white image.
#pragma once

#include <optional>

#include "barcode/pdf417/corners.h"
#include "base/bounded_list.h"
#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo::pdf417 {

// A wide bar's ink on one line; both ends are included.
struct Pdf417Run {
  int left, right, line;
};
constexpr int Width(const Pdf417Run& run) { return run.right - run.left + 1; }

using Pdf417RunList = BoundedList<Pdf417Run>;

// Both replace `runs` with the first wide bar found, ten runs or more from the top down, and bridge short breaks in it.
// A bar that overflows the list is not found.
[[nodiscard]] bool FindPdf417StartColumn(ConstImageView binary, Pdf417RunList& runs);
[[nodiscard]] bool FindPdf417StopColumn(ConstImageView binary, int firstColumn, Pdf417RunList& runs);

struct Pdf417PatternColumn {
  int dominantWidth;
  PixelPoint top, bottom;  // the ends of the left edge, which may lie outside the image
};

// Nothing when too few runs have the dominant width to fit an edge to them.
std::optional<Pdf417PatternColumn> MeasurePatternColumn(std::span<const Pdf417Run> runs, WorkMemory work);

}  // namespace qavlexo::pdf417
