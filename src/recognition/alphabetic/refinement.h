// What the refinements of lines with and without an x-height have in common.
#pragma once

#include <optional>

#include "recognition/alphabetic/alpha_line.h"

namespace qavlexo {

inline bool IsWideEnoughToSplit(const AlphaLine& line, const CharCell& cell) {
  return Width(cell) > line.fifth + line.gapFloor;
}

// Whether the current cell is a weak '%' that follows no number.
bool IsDoubtfulPercent(const AlphaLine& line);

// The unread sides of the current cell, cut where an 'f' at its left would end.
std::optional<CellSplit> CutAfterLeadingF(const AlphaLine& line);

constexpr int kLeastLeadingFConfidence = 20;
inline bool IsLeadingF(const CharCell& left) {
  return Reads(left, u'f') && left.confidence >= kLeastLeadingFConfidence;
}

}  // namespace qavlexo
