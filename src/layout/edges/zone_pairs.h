// When two pieces belong to one line. `charSize` is the dominant size of a character, negative when there is none.
#pragma once

#include "layout/edges/zoning.h"

namespace qavlexo::zoning {

// A piece beside the zone: much lower than it, or of about its height.
bool IsMarkBeside(const Piece& piece, const Piece& zone, int charSize);
bool IsTextBeside(const Piece& piece, const Piece& zone, int charSize);

bool AreAlignedInRow(const Piece& a, const Piece& b, int charSize);

bool OverlapAsOneShape(const Piece& a, const Piece& b);

bool IsOneMostlyCovered(const Piece& a, const Piece& b);

// The upper and lower part of a character or a short word. `bodySize` is what counts as the width of one character.
bool AreStackedParts(const Piece& a, const Piece& b, int bodySize);

}  // namespace qavlexo::zoning
