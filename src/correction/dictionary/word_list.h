// A word list of a knowledge file, and the look-ups in it. docs/data.md describes the file.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "correction/dictionary/letter_codes.h"

namespace qavlexo::dictionary {

// No line has room for a longer word.
constexpr int kMaxWordLength = 256;
constexpr int kMaxAlternativesPerKey = 255;

// Lists of a lower type, down to 0, hold one-byte codes; all others UTF-16.
constexpr int kFirstWideListType = 120;

struct WordListHeader {
  int32_t type;  // a LanguageId
  int32_t minLength;
  int32_t maxLength;
  int32_t groupCount;  // a group is the words of one length that share their first character
  int32_t poolSize;
};

struct GroupRange {
  int16_t first, count;
};

struct AlternativeRun {
  uint16_t offset, count;
};

// For a recognised character, the characters that it may really be.
struct AlternativeTable {
  uint32_t mostPerKey;
  uint32_t keyWidth;
  std::span<const char16_t> keys;  // ascending
  std::span<const char16_t> alternatives;
  std::span<const AlternativeRun> runs;  // one for each key
};

// The characters of the words, as one-byte codes or as UTF-16.
template <class Unit>
struct WordStore {
  std::span<const Unit> firstCharacters;  // of each group, ascending within a length
  std::span<const Unit> pool;             // the words without their first character, ascending within a group
};

// A view into the knowledge file. Alphabetic words are stored in lower case.
struct WordList : WordListHeader {
  std::span<const GroupRange> groupsByLength;  // from minLength on
  std::span<const int16_t> wordCounts;
  std::span<const int32_t> poolOffsets;
  WordStore<uint8_t> narrow;
  WordStore<char16_t> wide;
  AlternativeTable keyIndex;    // look-alikes that are tried at any confidence
  AlternativeTable confusions;  // the first sub-table: tried for doubtful characters only
};

constexpr bool IsWide(const WordListHeader& list) { return list.type < 0 || list.type >= kFirstWideListType; }
constexpr LanguageId LanguageOf(const WordListHeader& list) {
  return list.type == int16_t(list.type) ? LanguageId(list.type) : LanguageId::kNone;
}

// Takes one block off the front of `bytes`, which are aligned to 4. Tests only that its sections fit.
std::optional<WordList> ParseWordListBlock(std::span<const std::byte>& bytes);

// Whether its indexes stay inside their sections. The look-ups rely on that.
[[nodiscard]] bool IsSound(const WordList& list);

// The longest start that `word` shares with a stored word of its length.
int MatchWord(const WordList& list, std::u16string_view word);

inline bool IsStored(const WordList& list, std::u16string_view word) {
  return !word.empty() && MatchWord(list, word) == std::ssize(word);
}

bool IsStoredInLowerCase(const WordList& list, std::u16string_view word);

// The alternatives of `key`, as a part of the table's array. It has a null data() when there is no such key.
std::span<const char16_t> FindKey16(const AlternativeTable& table, char16_t key);

// Walks the words of one length in a one-byte list, in the order they are stored.
struct WordCursor {
  int length;
  int group, endGroup;
  int nextWord;
  uint8_t first;        // the current word's first code
  const uint8_t* rest;  // and its other length - 1 codes
};

WordCursor StartOfLength(const WordList& list, int length);
[[nodiscard]] bool NextWordOfLength(const WordList& list, WordCursor& cursor);

// Passes over the remaining words that start like the current one.
inline void SkipGroup(const WordList& list, WordCursor& cursor) { cursor.nextWord = list.wordCounts[cursor.group]; }

}  // namespace qavlexo::dictionary
