#pragma once

#include <array>
#include <cstdint>

#include "base/box.h"

namespace qavlexo {

constexpr int kMaxCellCandidates = 4;

enum class CellStatus : uint8_t {
  kUndecided = 0,
  kLatin = 1,  // settled as a Latin letter, digit or sign
  kCjk = 2,    // settled as a CJK character
  // Answers of the per-cell decisions, which their drivers turn into one of the above.
  kMergedLeft = 10,
  kSplit = 22,
};

using CellCodes = std::array<char16_t, kMaxCellCandidates>;

// A character candidate, in the coordinates of the line image.
struct CharCell : BoxRect {
  CellCodes codes;  // best first; 0 past the last, so a first code of 0 means "not recognised"
  int16_t confidence;
  uint8_t candidateCount;
  CellStatus status;
  CellCodes altCodes;  // from the CJK classifier only
};

// Of cells that stand side by side.
constexpr int CellGap(const CharCell& first, const CharCell& second) { return second.left - first.right; }
constexpr int JointWidth(const CharCell& first, const CharCell& last) { return last.right - first.left; }

// The box and the status stay.
constexpr void ClearReading(CharCell& cell) {
  cell.codes = {};
  cell.altCodes = {};
  cell.confidence = 0;
  cell.candidateCount = 0;
}

}  // namespace qavlexo
