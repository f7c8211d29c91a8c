// Repairs for a word of which no reading of the lattice is stored.
#pragma once

#include <array>

#include "correction/dictionary/word_list.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

// At `position`, so many recognised characters have become so many others. A repair has at most one such place.
struct EditSpan {
  int position = 0;
  int sourceCount = 1;
  int outputCount = 1;
};

struct Word {
  std::array<char16_t, kMaxWordLength> codes;
  int length = 0;
  EditSpan edit;  // against the recognised word
};

inline std::u16string_view TextOf(const Word& word) { return {word.codes.data(), size_t(word.length)}; }

// `word` with `count` of its characters from `position` on replaced. The result must fit a Word.
Word Edited(std::u16string_view word, int position, int count, std::u16string_view replacement);

// `word` holds the first codes of `recognised`.
std::optional<Word> CorrectWordByLength(const WordList& list, std::u16string_view word,
                                        std::span<const ResultChar> recognised);

// Tables of misreadings, which apply without a look-up of the result. A stored word stays as it is.
std::optional<Word> FixShortWord(const WordList& list, std::u16string_view word);

// One glyph read for two letters, or two for one.
std::optional<Word> FixWordBySplitOrMerge(const WordList& list, std::u16string_view word,
                                          std::span<const ResultChar> recognised);

// One doubtful glyph that old type or spread ink made of two touching letters, read for them.
std::optional<Word> SplitTiedLetters(const WordList& list, std::u16string_view word,
                                     std::span<const ResultChar> recognised);

// The stored word that differs in one doubtful character only.
std::optional<Word> MatchWordFuzzy(const WordList& list, std::u16string_view word,
                                   std::span<const ResultChar> recognised);

// Makes a word of mixed case small, capital or capitalised, whichever it is near to.
void NormalizeWordCase(std::span<char16_t> word, LanguageId language);

// Whether a repair may put something else in the character's place.
inline bool IsReplaceable(const ResultChar& character) { return character.confidence <= 54; }

}  // namespace qavlexo::dictionary
