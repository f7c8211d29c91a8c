// The long s of old type, which the classifiers read as an f.
#pragma once

#include "correction/dictionary/word_list.h"
#include "correction/dictionary/word_repair.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

// 0 unless the list's language was printed with a long s and enough words of the page make no word with their f and
// one with an s in its place. Then the confidence below which an f is read as the long s: between the page's long
// s's and its true f's, those of the words that are stored with the one only.
int LongSConfidenceBound(const WordList& list, const PageResult& page);

// Where both the word as read and the word with an s for its f are stored, an f read with a confidence below the bound
// is the long s.
void ReadWeakFsAsLongS(const WordList& list, std::span<const ResultChar> recognised, int bound, Word& word);

}  // namespace qavlexo::dictionary
