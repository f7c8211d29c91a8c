// Text correction. The classifiers report shapes only: spaces, case and every O, o and I come from these passes, which
// work in place, for the loaded language, on a page result that CheckPageResult accepts.
#pragma once

#include <span>

#include "base/memory.h"
#include "page/corrected_page.h"
#include "page/page_result.h"

namespace qavlexo {

// Rebuilds the spaces of every line from the gaps between its characters.
void PostProcessSpacing(PageResult& page);

// Case and look-alikes on Latin and Cyrillic pages.
void PostProcessAlphabeticPage(PageResult& page);

// Spaces, punctuation and kana on Chinese and Japanese pages.
[[nodiscard]] bool PostProcessCjkResult(PageResult& page);

// Case and look-alikes on Chinese, Japanese and Korean pages.
[[nodiscard]] bool PostProcessCjkPage(PageResult& page);

// Whether every count, offset and length of a knowledge file is sound. Dictionary correction takes no other file.
[[nodiscard]] bool ValidateKnowledge(std::span<const std::byte> knowledge);

// Writes the dictionary's reading of `page` into `corrected`, whose lines the caller has given their slots.
[[nodiscard]] bool CorrectPageWithDictionary(std::span<const std::byte> knowledge, PageResult& page, WorkMemory scratch,
                                             CorrectedPage& corrected);

}  // namespace qavlexo
