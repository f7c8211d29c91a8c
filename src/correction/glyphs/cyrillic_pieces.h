// Cyrillic letters that the classifier reports as digits, or in two pieces.
#pragma once

#include "correction/glyphs/line.h"

namespace qavlexo::correction {

// A bare upright, however it was read.
bool IsNarrowStroke(char16_t code);

// Whether the character and its follower have the shapes of the two halves of ы. Their heights are not compared.
bool IsYeruInTwoPieces(const ResultLine& line, int index);

// Whether the digit belongs to a number, rather than to a word in which 1, 0, 3 and 6 stand for letters.
bool IsInNumber(const ResultLine& line, int index);

}  // namespace qavlexo::correction
