/*
 * Searches a row for seven even bars and spaces, then walks from the first of these bars to its
 * neighbours on either side. Each bar is followed up and down row by row, and the number of rows
 * it covers is its height. The next neighbour is looked for on a low row of the bar just traced,
 * so the walk can drift with a slightly tilted symbol. All bars share one list of segments, which
 * is refilled for each.
 */
#include "barcode/linear/postnet_bars.h"

#include <array>
#include <cmath>

#include "barcode/binary_image.h"

namespace qavlexo::linear {
namespace {

constexpr int kCandidateBars = 7;
// A further bar or space may differ from the candidate's by this share.
constexpr double kTolerance = 6.0 / 7;

using CandidateRuns = std::array<int, 2 * kCandidateBars>;

// The mean of every other run, when all of them lie within a third of it.
std::optional<double> EvenMean(const CandidateRuns& runs, int first) {
  // Bars lie at even indices here and spaces at odd ones. Widths 5, 4, 3, 4, 3, 4, 3 have a mean
  // of 3.71 and may stray by 1.24, so the 5 fails.
  double sum = 0;
  for (size_t i = first; i < runs.size(); i += 2) sum += runs[i];
  const double mean = sum / kCandidateBars;
  for (size_t i = first; i < runs.size(); i += 2) {
    if (std::abs(runs[i] - mean) > mean / 3) return std::nullopt;
  }
  return mean;
}

// Refers to the candidate without owning it, and `segments` holds the rows of the current bar
// only.
struct Tracer {
  ConstImageView binary;
  const PostnetCandidate& candidate;
  BoundedList<BarSegment> segments;
};

// Walks from `x` towards `limit` over pixels of `colour`, and returns where it stops.
int Skip(std::span<const uint8_t> row, int x, int limit, int step, uint8_t colour) {
  while ((limit - x) * step > 0 && row[x] == colour) x += step;
  // `limit` itself is never read, and a start already past it comes back untouched. FindNeighbour
  // needs this for a bar at column 0, where the walk to the left starts at -1.
  return x;
}

BarSegment SegmentFrom(ConstImageView binary, int x, int y) {
  return {x, Skip(Row(binary, y), x, binary.width, 1, kInk) - 1, y};
}

std::optional<BarSegment> TracePostnetRunRow(const Tracer& tracer, const BarSegment& previous, int y) {
  const std::span<const uint8_t> row = Row(tracer.binary, y);
  // The bar may lean: its ink is sought from one pixel left of the row before, and the left edge
  // is then followed outwards. No ink there means that the bar has ended.
  int x = Skip(row, std::max(previous.left - 1, 0), previous.right + 1, 1, kPaper);
  if (x > previous.right) return std::nullopt;
  while (x > 1 && row[x - 1] == kInk) --x;
  const BarSegment segment = SegmentFrom(tracer.binary, x, y);
  const double barWidth = tracer.candidate.barWidth;
  // For bars of 3 pixels, rows 1 to 5 wide still belong; a wider blot ends the bar.
  if (std::abs(segment.right - segment.left + 1 - barWidth) > 2 * barWidth / 3) return std::nullopt;
  return segment;
}

// Goes on from the last segment in the list, which must not be empty. The end of the bar is
// success; false means only that the list is full.
bool FollowBar(Tracer& tracer, int step) {
  for (;;) {
    const BarSegment last = tracer.segments[tracer.segments.count - 1];
    const int y = last.y + step;
    const auto next = y > 0 && y < tracer.binary.height ? TracePostnetRunRow(tracer, last, y) : std::nullopt;
    if (!next) return true;
    if (!Append(tracer.segments, *next)) return false;
  }
}

// Appends the bar's height. Returns its row at three quarters of the way down, which short bars reach too.
std::optional<BarSegment> TracePostnetBar(Tracer& tracer, int x, int y, BoundedList<int>& heights) {
  BoundedList<BarSegment>& segments = tracer.segments;
  segments.count = 0;
  if (!Append(segments, SegmentFrom(tracer.binary, x, y)) || !FollowBar(tracer, -1)) return std::nullopt;
  // The upward walk leaves the starting row first and the top last. Reversed, the list ends with
  // the starting row, from which the downward walk continues.
  std::ranges::reverse(segments);
  if (!FollowBar(tracer, 1) || !Append(heights, segments.count)) return std::nullopt;
  return segments[segments.count * 3 / 4];
}

// The first pixel of the bar one space to the left (-1) or right (1) of `from`.
std::optional<int> FindNeighbour(const Tracer& tracer, const BarSegment& from, int step) {
  const std::span<const uint8_t> row = Row(tracer.binary, from.y);
  const auto reach = [&](int x, double width) {
    return std::clamp(int(x + step * (width + kTolerance * width)), 0, tracer.binary.width);
  };
  // Both directions cover the same distance, since the limit is exclusive: for a space of 4, seven
  // pixels from the bar's edge.
  const int spaceLimit = reach(step < 0 ? from.left : from.right + 1, tracer.candidate.spaceWidth);
  const int near = Skip(row, step < 0 ? from.left - 1 : from.right + 1, spaceLimit, step, kPaper);
  if ((spaceLimit - near) * step <= 0) return std::nullopt;
  const double barWidth = tracer.candidate.barWidth;
  const int beyond = Skip(row, near, reach(near, barWidth), step, kInk);
  if (std::abs(std::abs(beyond - near) - barWidth) > kTolerance * barWidth) return std::nullopt;
  // Coming from the right, the walk meets the bar's last pixel first and passes beyond its left
  // edge, hence the step back.
  return step < 0 ? beyond + 1 : near;
}

// Running out of neighbours is the normal end; only a full list gives false.
bool CollectOneSide(Tracer& tracer, BarSegment from, int step, BoundedList<int>& heights) {
  while (const std::optional<int> x = FindNeighbour(tracer, from, step)) {
    const std::optional<BarSegment> next = TracePostnetBar(tracer, *x, from.y, heights);
    if (!next) return false;
    from = *next;
  }
  return true;
}

}  // namespace

std::optional<PostnetCandidate> FindPostnetCandidate(ConstImageView binary, int y) {
  const std::span<const uint8_t> row = Row(binary, y);
  CandidateRuns runs;
  // Moves on by one bar and one space, so that stray ink before the symbol costs only the tries
  // that include it.
  for (int x = Skip(row, 0, binary.width, 1, kPaper); SampleRowRuns(row, x, runs) == std::ssize(runs);
       x += runs[0] + runs[1]) {
    const std::optional<double> barWidth = runs[0] > 2 ? EvenMean(runs, 0) : std::nullopt;
    const std::optional<double> spaceWidth = barWidth ? EvenMean(runs, 1) : std::nullopt;
    if (spaceWidth) return PostnetCandidate{x, y, *barWidth, *spaceWidth};
  }
  return std::nullopt;
}

bool CollectPostnetBars(ConstImageView binary, const PostnetCandidate& candidate, std::span<BarSegment> scratch,
                        BoundedList<int>& heights) {
  Tracer tracer{binary, candidate, {scratch}};
  const std::optional<BarSegment> first = TracePostnetBar(tracer, candidate.x, candidate.y, heights);
  if (!first || !CollectOneSide(tracer, *first, -1, heights)) return false;
  // Bars to the left were appended outwards: C, B, A becomes A, B, C before D follows on the
  // right. The whole list is turned, so `heights` must come in empty.
  std::ranges::reverse(heights);
  return CollectOneSide(tracer, *first, 1, heights);
}

}  // namespace qavlexo::linear
