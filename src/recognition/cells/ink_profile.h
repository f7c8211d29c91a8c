// The ink of a cell column by column (or row by row), and the places in such a profile where a cut may go.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "recognition/cells/zone_state.h"

namespace qavlexo {

constexpr int kMaxProfileLength = 48;
constexpr int kLeastCutWindow = 5;

struct InkProfile {
  int origin;  // the zone coordinate of the first entry
  int length;
  std::array<int, kMaxProfileLength> ink;
};

inline std::span<const int> InkOf(const InkProfile& profile) { return std::span(profile.ink).first(profile.length); }

enum class CutAxis { kColumn, kRow };

// Counts the ink across the cell at the positions `from` up to `to`; a window of `narrowFrom` or more positions is
// narrowed to two fewer than that around its middle. Makes the cell's region current. Empty without one, and unless the
// window lies strictly inside the cell and holds kLeastCutWindow positions.
std::optional<InkProfile> MeasureInkProfile(ZoneState& zone, const CharCell& cell, CutAxis axis, int from, int to,
                                            int narrowFrom);

int MeanInk(std::span<const int> ink);

// Without the first and the last entry.
int LeastInnerInk(std::span<const int> ink);

// Up to this much ink, an entry is about as thin as the thinnest.
constexpr int ThinInkLimit(int leastInk) { return leastInk + leastInk / 8 + 1; }

// The last inner entry of the run from `first` on whose ink stays within `limit`.
int EndOfThinRun(std::span<const int> ink, int first, int limit);

// The middle of the sharpest dip that holds at most `limit`.
std::optional<int> FindSharpestValley(std::span<const int> ink, int limit);

// The centre of the thin run that lies nearest to the profile's middle.
int FindCentralThinRun(std::span<const int> ink);

}  // namespace qavlexo
