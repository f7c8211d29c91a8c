// Typewritten pages, on which every character fills a cell of one width.
#pragma once

#include <algorithm>

#include "correction/glyphs/line.h"
#include "correction/spacing/spacing.h"

namespace qavlexo::correction {

inline int TwiceCentre(const BoxRect& box) { return box.left + box.right; }

// Line images may be reduced or enlarged.
inline int OnPage(const ResultLine& line, int length) {
  return line.scale == kScaleDoubled ? length / 2 : length * std::max<int>(line.scale, 1);
}

inline int FromPage(const ResultLine& line, int length) {
  return line.scale == kScaleDoubled ? 2 * length : length / std::max<int>(line.scale, 1);
}

// A typewriter gives each of these a cell of its own.
inline bool IsMarkOfItsOwnCell(const ResultChar& glyph) { return IsOneOf(glyph, u",.;:"); }

// The two characters stand in neighbouring cells, with no cell between them.
inline bool AreInNeighbouringCells(const BoxRect& left, const BoxRect& right, int twicePitch) {
  return 2 * (TwiceCentre(right) - TwiceCentre(left)) < 3 * twicePitch;
}

}  // namespace qavlexo::correction
