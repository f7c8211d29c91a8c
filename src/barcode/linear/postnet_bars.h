// Finds a row of evenly spaced bars and measures their heights.
#pragma once

#include <optional>
#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"

namespace qavlexo::linear {

constexpr int kMaxPostnetBars = 199;

struct PostnetCandidate {
  int x;  // the first pixel of its first bar
  int y;
  double barWidth;
  double spaceWidth;
};

// One row of a bar; both ends belong to it.
struct BarSegment {
  int left;
  int right;
  int y;
};

// The first seven even bars and spaces in row `y`.
std::optional<PostnetCandidate> FindPostnetCandidate(ConstImageView binary, int y);

// The heights of all bars in step with the candidate, from left to right. False when they, or the rows of one bar in
// `scratch`, don't fit.
[[nodiscard]] bool CollectPostnetBars(ConstImageView binary, const PostnetCandidate& candidate,
                                      std::span<BarSegment> scratch, BoundedList<int>& heights);

}  // namespace qavlexo::linear
