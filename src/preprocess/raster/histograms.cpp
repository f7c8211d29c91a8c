/*
 * Gathers and smooths histograms of sizes, and reads from them the commonest size, the first two
 * peaks or how uneven a profile is. Results are whole numbers, and the divisions truncate, so
 * faint entries can vanish in smoothing.
 */
#include "preprocess/raster/histograms.h"

#include <algorithm>
#include <cmath>

#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

constexpr int kMaxGaussTaps = 30;

// Needs an odd number of taps, with the middle one at `reach`. Dividing by the sum keeps the total
// weight at 1, so smoothing doesn't scale the histogram.
void FillGaussKernel(std::span<float> taps, float sigma) {
  const int reach = taps.size() / 2;
  float sum = 0;
  for (int i = -reach; i <= reach; ++i) sum += taps[reach + i] = float(std::exp(-i * i / (2.0 * sigma * sigma)));
  for (float& tap : taps) tap /= sum;
}

}  // namespace

void CountSize(SizeCounts& counts, int size) {
  if (size >= 0 && size < std::ssize(counts)) ++counts[size];
}

int CommonestGlyphSize(const SizeCounts& counts, int fallback) {
  constexpr int kSmallestGlyph = 6;
  const auto commonest = std::max_element(counts.begin() + kSmallestGlyph, counts.end());
  return *commonest > 0 ? commonest - counts.begin() : fallback;
}

int BodyTextHeight(const SizeCounts& heights) { return std::clamp(CommonestGlyphSize(heights, 15), 15, 40); }

void Smooth121(SizeCounts& counts) {
  // Each entry needs its left neighbour as it was before smoothing. 0, 8, 0 adds 2, 4, 2 around
  // the peak, while a lone 1 becomes 0.
  const SizeCounts raw = counts;
  for (size_t i = 1; i + 1 < raw.size(); ++i) counts[i] = (raw[i - 1] + 2 * raw[i] + raw[i + 1]) / 4;
}

void GaussSmoothHistogram(std::span<int> values, float sigma) {
  // Reaches just past three sigma: sigma 2 gives a reach of 7 and 15 taps. A reach of 14, with 29
  // taps, is the widest that fits.
  const int reach = 1 - int(-3 * sigma);
  const int tapCount = 2 * reach + 1;
  if (tapCount > kMaxGaussTaps || values.empty()) return;

  std::array<float, kMaxGaussTaps> taps;
  FillGaussKernel(std::span(taps).first(tapCount), sigma);
  // Smoothed in place: the window keeps the unsmoothed values around `at`, the ends repeated, so no copy of the
  // histogram is needed and the result never depends on how much work memory is left.
  const int last = int(values.size()) - 1;
  std::array<int, kMaxGaussTaps> window;
  for (int i = -reach; i <= reach; ++i) window[reach + i] = values[std::clamp(i, 0, last)];
  for (int at = 0; at <= last; ++at) {
    long double sum = 0;
    for (int i = 0; i < tapCount; ++i) sum += static_cast<long double>(window[i]) * taps[i];
    std::copy(window.begin() + 1, window.begin() + tapCount, window.begin());
    // The entry that comes in lies ahead of `at`, or is the repeated last one, so it is still
    // unsmoothed.
    window[tapCount - 1] = values[std::min(at + reach + 1, last)];
    values[at] = int(sum);
  }
}

// A peak is a fall after a rise, so a histogram that starts high has none there. 1, 4, 4, 2, 5, 3
// gives 2 and 4.
std::optional<std::array<int, 2>> FindTwoPeaks(const SizeCounts& counts) {
  std::array<int, 2> peaks;
  int found = 0;
  bool hasRisen = false;
  for (int i = 1; i + 1 < std::ssize(counts); ++i) {
    if (counts[i] > counts[i - 1]) hasRisen = true;
    if (!hasRisen || counts[i + 1] >= counts[i]) continue;
    hasRisen = false;
    peaks[found++] = i;
    if (found == 2) return peaks;
  }
  return std::nullopt;
}

// Zeros at both ends are margin and don't count; those between do. 0, 2, 4, 0 is taken as 2, 4:
// (20 - 36 / 2) / 2 = 1.
uint32_t ComputeProfileVariance(std::span<const uint16_t> profile) {
  while (!profile.empty() && profile.front() == 0) profile = profile.subspan(1);
  while (!profile.empty() && profile.back() == 0) profile = profile.first(profile.size() - 1);
  if (profile.empty()) return 0;

  uint64_t sum = 0;
  uint64_t sumOfSquares = 0;
  for (const uint32_t count : profile) {
    // As uint32_t, the square of even the largest 16-bit count fits.
    sum += count;
    sumOfSquares += count * count;
  }
  return (sumOfSquares - sum * sum / profile.size()) / profile.size();
}

}  // namespace qavlexo
