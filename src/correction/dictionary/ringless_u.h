// On typescripts struck hard the bowl of an a fills and runs into its hook, and the classifier, which sees a glyph
// stretched to a square and not its height, reads ů. Such a ů stands no taller than the small letters beside it: the
// ring that would rise above them is not there.
#pragma once

#include <span>

#include "correction/dictionary/word_list.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

// The middle height of the round small letters of `line` (a, c, e, m, n, o, r, s, u, v, w, x, z); 0 with fewer than
// three.
int SmallLetterHeight(std::span<const ResultChar> line);

// In a word that is not stored as it reads, a doubtful ů no taller than `smallLetterHeight` allows for is read as
// the a that makes the word a stored one. Without such a word it stays.
void ReadFilledAsForRinglessUs(const WordList& list, std::span<char16_t> word, std::span<const ResultChar> recognised,
                               int smallLetterHeight);

}  // namespace qavlexo::dictionary
