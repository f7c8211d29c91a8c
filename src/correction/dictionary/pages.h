// Correcting a whole page with one word list, and joining the results of two.
#pragma once

#include "base/memory.h"
#include "correction/dictionary/word_list.h"
#include "page/corrected_page.h"

namespace qavlexo::dictionary {

// Into the slots that the lines of `corrected` have. Repairs of single characters are made in `page` too.
[[nodiscard]] bool CorrectAlphabeticPage(const WordList& list, PageResult& page, WorkMemory scratch,
                                         CorrectedPage& corrected);

// Lays the lines of `corrected` out itself, one directly after another.
[[nodiscard]] bool CorrectCjkPageByDictionary(const WordList& list, const PageResult& page, WorkMemory scratch,
                                              CorrectedPage& corrected);

// A page as one list has corrected it.
struct PageVersion {
  const WordList& list;
  const CorrectedPage& page;
};

// Word by word, into the slots that the lines of `merged` have. Every doubt ends in the primary version.
void MergeCorrectedPages(PageVersion primary, PageVersion secondary, const PageResult& page, CorrectedPage& merged);

// Shares the pool among the lines by their lengths. Fails for a page that could not grow to twice its size.
[[nodiscard]] bool InitCorrectedPage(const PageResult& page, CorrectedPage& corrected);

// Gives `corrected` the lines of `page`, with their zones and no characters yet.
void StartLines(const PageResult& page, CorrectedPage& corrected);

// False, with the line unchanged, when they don't fit its slots.
[[nodiscard]] bool WriteLine(std::span<const CorrectedChar> characters, CorrectedLine& line);

void WriteLineAsRecognised(const ResultLine& recognised, CorrectedLine& line);

inline CorrectedChar AsRecognised(const ResultChar& character) { return {character, character.codes[0]}; }

// The engine gives spaces their boxes afterwards.
constexpr CorrectedChar kCorrectedSpace{{}, u' '};

}  // namespace qavlexo::dictionary
