// The long s of old type, which the classifiers read as an f.
#pragma once

#include "correction/dictionary/word_list.h"
#include "correction/dictionary/word_repair.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

// The list's language was printed with a long s, and enough words of the page make no word with their f and one with
// an s in its place.
bool IsSetWithLongS(const WordList& list, const PageResult& page);

// On a page set with a long s, where both the word as read and the word with an s for its f are stored, a weak f is
// the long s.
void ReadWeakFsAsLongS(const WordList& list, std::span<const ResultChar> recognised, Word& word);

}  // namespace qavlexo::dictionary
