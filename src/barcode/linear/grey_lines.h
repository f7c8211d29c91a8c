// Scan lines measured from the grey levels rather than from the binary image.
#pragma once

#include <cstdint>
#include <span>

namespace qavlexo::linear {

// Run lengths come in these fractions of a pixel.
constexpr int kGreySubpixels = 4;

// A row or a column of the grey image.
struct GreyLine {
  const uint8_t* first;
  int length;
  int step;
};

// A threshold is taken from this many pixels on either side: enough to hold a bar and a space of four modules at
// three pixels a module, and close enough to follow glare and shadow across a symbol.
constexpr int kGreyThresholdReach = 12;

// The slots and the scratch that a line of `length` pixels may need.
constexpr int GreyRunSlots(int length) { return kGreySubpixels * length + 2; }
constexpr int GreyScratchSize(int length) { return 6 * length + 6 * kGreyThresholdReach; }

// Spaces and bars of the line as ExtractRunLengths gives them, in fractions of a pixel: the line is interpolated
// between its pixels and each point is compared with a threshold halfway between the darkest and the lightest level
// around it. Where the levels around a point hardly differ, it is paper. Empty when the line holds no bar, or when
// `scratch` holds fewer than GreyScratchSize values or `slots` fewer than GreyRunSlots.
std::span<int> ExtractGreyRuns(GreyLine line, std::span<int> scratch, std::span<int> slots);

}  // namespace qavlexo::linear
