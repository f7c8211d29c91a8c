// The one-byte code in which alphabetic word lists are stored, and the case pairs of its letters.
#pragma once

#include <cstdint>
#include <optional>

#include "base/language.h"

namespace qavlexo::dictionary {

// What a query holds for a character without a code. No stored word has it.
constexpr uint8_t kNoLetterCode = 0xF0;

// Latin and Cyrillic letters share the codes, and 0 is a letter like any other.
uint8_t MapDictCode(char16_t letter);
std::optional<char16_t> UnmapDictCode(uint8_t code, LanguageId language);

enum class LetterCase { kLower, kUpper };

// A character without a partner comes back unchanged.
char16_t FoldCase(LetterCase wanted, char16_t letter, LanguageId language);

inline char16_t Lowered(char16_t letter, LanguageId language) { return FoldCase(LetterCase::kLower, letter, language); }
inline char16_t Raised(char16_t letter, LanguageId language) { return FoldCase(LetterCase::kUpper, letter, language); }

inline bool IsDictionaryLetter(char16_t code, LanguageId language) {
  return MapDictCode(Lowered(code, language)) != kNoLetterCode;
}

}  // namespace qavlexo::dictionary
