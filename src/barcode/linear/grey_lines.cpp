#include "barcode/linear/grey_lines.h"

#include <algorithm>
#include <array>
#include <optional>

#include "barcode/interpolation.h"
#include "barcode/linear/runs.h"

namespace qavlexo::linear {
namespace {

constexpr int kThresholdReach = kGreyThresholdReach;
constexpr int kWindow = 2 * kThresholdReach + 1;
// Levels closer than this are one colour; so are those closer than a quarter of the line's whole range.
constexpr int kLeastContrast = 24;
constexpr int kNoThreshold = -1;

// For the points between pixel i and pixel i + 1, on pixels i - 1 to i + 2.
constexpr std::array<std::array<float, 4>, kGreySubpixels> SubpixelWeights() {
  std::array<std::array<float, 4>, kGreySubpixels> weights{};
  for (int s = 0; s < kGreySubpixels; ++s) weights[s] = CubicWeights(float(s) / kGreySubpixels);
  return weights;
}
constexpr auto kCubicWeights = SubpixelWeights();

// The lowest or the highest of the levels within the reach of each pixel, in one pass over blocks of a window's
// length: a window spans the end of one block and the start of the next. `padded` holds the levels with `neutral`
// beyond both ends of the line; `fromStart` and `fromEnd` are scratch of its size.
template <class Pick>
void TakeAroundEachPixel(std::span<int> padded, std::span<int> fromStart, std::span<int> fromEnd, Pick pick,
                         std::span<int> around) {
  const int size = int(padded.size());
  for (int first = 0; first < size; first += kWindow) {
    const int last = std::min(first + kWindow, size) - 1;
    fromStart[first] = padded[first];
    for (int i = first + 1; i <= last; ++i) fromStart[i] = pick(fromStart[i - 1], padded[i]);
    fromEnd[last] = padded[last];
    for (int i = last - 1; i >= first; --i) fromEnd[i] = pick(fromEnd[i + 1], padded[i]);
  }
  for (int i = 0; i < std::ssize(around); ++i) around[i] = pick(fromEnd[i], fromStart[i + kWindow - 1]);
}

// Halfway between the darkest and the lightest level within the reach of each pixel, or kNoThreshold where they
// hardly differ. False when the whole line is of one colour.
bool FindLocalThresholds(std::span<const int> levels, std::span<int> scratch, std::span<int> thresholds) {
  const auto [darkest, lightest] = std::ranges::minmax(levels);
  const int leastContrast = std::max(kLeastContrast, (lightest - darkest) / 4);
  if (lightest - darkest < leastContrast) return false;
  const int length = int(levels.size());
  const int size = length + 2 * kThresholdReach;
  const std::span<int> padded = scratch.first(size);
  const std::span<int> fromStart = scratch.subspan(size, size);
  const std::span<int> fromEnd = scratch.subspan(2 * size, size);
  const std::span<int> lows = scratch.subspan(3 * size, length);
  const auto pad = [&](int neutral) {
    std::ranges::fill(padded, neutral);
    std::ranges::copy(levels, padded.begin() + kThresholdReach);
  };
  pad(255);
  TakeAroundEachPixel(
      padded, fromStart, fromEnd, [](int a, int b) { return std::min(a, b); }, lows);
  pad(0);
  TakeAroundEachPixel(
      padded, fromStart, fromEnd, [](int a, int b) { return std::max(a, b); }, thresholds);
  for (int i = 0; i < length; ++i) {
    const int low = lows[i];
    const int high = thresholds[i];
    thresholds[i] = high - low < leastContrast ? kNoThreshold : (low + high) / 2;
  }
  return true;
}

// Whether the points between the middle two of these pixels all lie on one side of both thresholds, ink or paper: the
// cubic strays beyond the levels it passes through by less than an eighth of their range.
std::optional<bool> SideOfThreshold(const std::array<int, 4>& levels, int first, int second) {
  const auto [darkest, lightest] = std::ranges::minmax(levels);
  const int stray = (lightest - darkest) / 8 + 1;
  const auto isBeyond = [&](int threshold, bool ink) {
    return threshold == kNoThreshold ? !ink : ink ? lightest + stray < threshold : darkest - stray >= threshold;
  };
  if (isBeyond(first, true) && isBeyond(second, true)) return true;
  if (isBeyond(first, false) && isBeyond(second, false)) return false;
  return std::nullopt;
}

}  // namespace

std::span<int> ExtractGreyRuns(GreyLine line, std::span<int> scratch, std::span<int> slots) {
  if (line.length < 2 || std::ssize(scratch) < GreyScratchSize(line.length) ||
      std::ssize(slots) < GreyRunSlots(line.length))
    return {};
  const std::span<int> levels = scratch.first(line.length);
  for (int i = 0; i < line.length; ++i) levels[i] = line.first[ptrdiff_t{i} * line.step];
  const std::span<int> thresholds = scratch.subspan(line.length, line.length);
  if (!FindLocalThresholds(levels, scratch.subspan(2 * line.length), thresholds)) return {};
  const auto levelAt = [&](int i) { return levels[std::clamp(i, 0, line.length - 1)]; };

  int count = 0;
  bool inInk = false;
  int runLength = 0;
  // `points` more points of one colour.
  const auto take = [&](bool isInk, int points = 1) {
    if (count == 0 && runLength == 0 && isInk) slots[count++] = 0;  // the line begins with a bar
    if (isInk != inInk && runLength > 0) {
      slots[count++] = runLength;
      runLength = 0;
    }
    inInk = isInk;
    runLength += points;
  };
  // Each point takes the threshold of the nearer pixel.
  const auto thresholdAt = [&](int i, int s) { return thresholds[s < kGreySubpixels / 2 ? i : i + 1]; };
  for (int i = 0; i + 1 < line.length; ++i) {
    if (thresholds[i] == kNoThreshold && thresholds[i + 1] == kNoThreshold) {
      take(false, kGreySubpixels);
      continue;
    }
    const std::array<int, 4> around = {levelAt(i - 1), levels[i], levels[i + 1], levelAt(i + 2)};
    if (const auto side = SideOfThreshold(around, thresholdAt(i, 0), thresholdAt(i, kGreySubpixels - 1))) {
      take(*side, kGreySubpixels);
      continue;
    }
    for (int s = 0; s < kGreySubpixels; ++s) {
      float level = 0;
      for (int k = 0; k < 4; ++k) level += kCubicWeights[s][k] * float(around[k]);
      const int threshold = thresholdAt(i, s);
      take(threshold != kNoThreshold && level < float(threshold));
    }
  }
  const int last = line.length - 1;
  const int threshold = thresholds[last];
  take(threshold != kNoThreshold && levels[last] < threshold);
  slots[count++] = runLength;
  if (count % 2 == 0) slots[count++] = 0;
  if (count <= 2) return {};
  const std::span<int> runs = slots.first(count);
  runs.front() = runs.back() = kQuietZone;
  return runs;
}

}  // namespace qavlexo::linear
