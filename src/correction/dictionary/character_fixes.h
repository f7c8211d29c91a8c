// Confusions that no word list can catch, mended before and after the words of a line are looked up.
#pragma once

#include "base/bounded_list.h"
#include "base/language.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

constexpr int16_t kNoSource = -1;

// A character of a corrected line, and the index of the recognised one whose box it takes. A space has none.
struct OutputChar {
  char16_t code;
  int16_t source;
};

using OutputLine = BoundedList<OutputChar>;

// May shorten the line.
void FixCharactersInLine(BoundedList<ResultChar>& line, LanguageId language);

// May insert spaces.
void FixDigitLetterConfusions(OutputLine& line, LanguageId language);

}  // namespace qavlexo::dictionary
