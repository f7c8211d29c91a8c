#pragma once

#include "correction/dictionary/character_fixes.h"
#include "correction/dictionary/lattice.h"

namespace qavlexo::dictionary {

// A word grows by one character at most, and a quotation mark by a space.
constexpr int kMaxOutputChars = 2 * kMaxCharsPerLine;

// Corrects the words of `line`, of which single characters are mended in place, into the empty `output`. The lattice
// has a position for each character of the line. On a page set with a long s, an f read with a confidence below
// `longSBound` may be one.
void CorrectLineWords(const WordList& list, BoundedList<ResultChar>& line, CandidateLattice lattice, OutputLine& output,
                      int longSBound = 0);

}  // namespace qavlexo::dictionary
