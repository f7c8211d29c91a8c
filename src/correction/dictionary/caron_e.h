// Czech writes ě only after b, d, f, m, n, p, t and v. On typescripts struck hard the e-like body of a š, č or ž
// fills, its hook stands where the one of ě would, and the classifier, which sees no word around a glyph, reads ě.
#pragma once

#include <span>

#include "correction/dictionary/word_list.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

// In a word that no reading made a stored one, a doubtful ě where none can stand (at the start, or after another
// letter, though not after ď, ť or ň) becomes the š, č or ž that makes the word a stored one, as in words too short
// for the lattice, or else the first of them that its other readings give. With neither it stays, and so it does where
// a reading without a hook makes a stored word first: nothing says which it is.
void ReadHookedLettersForCaronE(const WordList& list, std::span<char16_t> word, std::span<const ResultChar> recognised);

}  // namespace qavlexo::dictionary
