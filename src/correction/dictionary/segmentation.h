// Splits a run of Chinese or Japanese text, which has no spaces, into the words that read most cheaply.
#pragma once

#include "correction/dictionary/lattice.h"

namespace qavlexo::dictionary {

// Leaves the reading in the run's `chosen`, and for each position the length of the word that it belongs to. A run
// that cannot be searched stays one word of its recognised characters.
void SearchBestSegmentation(const WordList& list, CandidateLattice run, WorkMemory scratch, std::span<int> wordLengths);

}  // namespace qavlexo::dictionary
