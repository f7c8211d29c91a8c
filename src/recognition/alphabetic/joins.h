// Joining the current cell with a neighbour when the two read better as one.
#pragma once

#include <optional>

#include "recognition/alphabetic/alpha_line.h"

namespace qavlexo {

// The neighbour exists. The joined cell is taken when it reads as one of `codes` with at least that confidence.
bool JoinNextAs(AlphaLine& line, std::u16string_view codes, int leastConfidence = 0);
bool JoinPreviousAs(AlphaLine& line, std::u16string_view codes, int leastConfidence = 0);

// The cell joined with either neighbour and read, where that was worth trying.
struct JoinCandidates {
  std::optional<CharCell> withNext;
  std::optional<CharCell> withPrevious;
};

inline int ConfidenceOf(const std::optional<CharCell>& candidate) { return candidate ? candidate->confidence : 0; }

using JoinReader = CharCell (*)(const AlphaLine&, const CharCell& first, const CharCell& second);

// Like ReadJoined, for a line whose sizes say nothing about case.
CharCell ReadJoinedPlain(const AlphaLine& line, const CharCell& first, const CharCell& second);

// Russian has no letter 'l', so a lone stem reads as '1'. It is joined to the neighbour with which it reads best.
bool JoinRussianStem(AlphaLine& line, JoinReader readJoined);

}  // namespace qavlexo
