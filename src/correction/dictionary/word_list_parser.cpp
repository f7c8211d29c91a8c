/*
 * Turns one block of the knowledge file into a WordList whose spans point into the caller's bytes,
 * which must outlive it. A Reader takes the sections strictly in file order and remembers the
 * first failure, so the parse functions run straight through and ParseWordListBlock tests once at
 * the end. IsSound is a separate second step that checks the indexes found in those sections.
 */
#include <algorithm>

#include "base/arithmetic.h"
#include "correction/dictionary/word_list.h"

namespace qavlexo::dictionary {
namespace {

// Once something has not fitted, all that is taken is empty or 0.
struct Reader {
  std::span<const std::byte> bytes;
  bool failed;
};

// Every array is padded to a multiple of 4 bytes.
template <class T>
std::span<const T> TakeArray(Reader& reader, uint64_t count) {
  // Dividing the room avoids an overflow in count * sizeof(T), and a negative count, converted to
  // unsigned, is far too large to fit. Rounding the room down leaves space for the padding: of 10
  // bytes 8 are usable, and three char16_t take all 8.
  const size_t room = RoundDown(reader.bytes.size(), 4);
  reader.failed = reader.failed || count > room / sizeof(T);
  if (reader.failed) return {};
  const std::span array(reinterpret_cast<const T*>(reader.bytes.data()), count);
  reader.bytes = reader.bytes.subspan(RoundUp(array.size_bytes(), 4));
  return array;
}

template <class T>
T Take(Reader& reader) {
  const std::span<const T> one = TakeArray<T>(reader, 1);
  return one.empty() ? T{} : one[0];
}

template <class Unit>
void ParseWords(Reader& reader, WordList& list, WordStore<Unit>& store) {
  // Worked out in 64 bits so that extreme lengths cannot overflow. A maxLength one below minLength
  // gives an empty array; anything lower turns into a huge count and fails.
  list.groupsByLength = TakeArray<GroupRange>(reader, int64_t{list.maxLength} - list.minLength + 1);
  store.firstCharacters = TakeArray<Unit>(reader, list.groupCount);
  list.wordCounts = TakeArray<int16_t>(reader, list.groupCount);
  list.poolOffsets = TakeArray<int32_t>(reader, list.groupCount);
  store.pool = TakeArray<Unit>(reader, list.poolSize);
}

WordList ParseWordListHeader(Reader& reader) {
  WordList list{Take<WordListHeader>(reader)};
  if (IsWide(list)) {
    ParseWords(reader, list, list.wide);
  } else {
    ParseWords(reader, list, list.narrow);
  }
  return list;
}

// A count of 0 is the whole table, with no further fields to take. Here the alternatives come
// before the keys, unlike in the sub-tables.
AlternativeTable ParseKeyIndex(Reader& reader) {
  const auto keyCount = Take<uint32_t>(reader);
  if (keyCount == 0) return {};
  AlternativeTable table{.mostPerKey = Take<uint32_t>(reader), .keyWidth = 1};
  table.alternatives = TakeArray<char16_t>(reader, keyCount);
  table.keys = TakeArray<char16_t>(reader, keyCount);
  table.runs = TakeArray<AlternativeRun>(reader, keyCount);
  return table;
}

AlternativeTable ParseSubTable(Reader& reader) {
  const uint64_t keyCount = Take<uint32_t>(reader);
  if (keyCount == 0) return {};
  const uint64_t poolRows = Take<uint32_t>(reader);
  // The braces evaluate from left to right, which matches the order of the two fields in the file.
  AlternativeTable table{.mostPerKey = Take<uint32_t>(reader), .keyWidth = Take<uint32_t>(reader)};
  const uint64_t poolColumns = Take<uint32_t>(reader);
  // Both factors come from 32-bit fields, so the 64-bit product cannot wrap.
  table.keys = TakeArray<char16_t>(reader, keyCount * table.keyWidth);
  table.alternatives = TakeArray<char16_t>(reader, poolRows * poolColumns);
  table.runs = TakeArray<AlternativeRun>(reader, keyCount);
  return table;
}

bool IsSound(const AlternativeTable& table) {
  return table.mostPerKey <= kMaxAlternativesPerKey && std::ranges::all_of(table.runs, [&](AlternativeRun run) {
           return run.count <= table.mostPerKey && run.offset + run.count <= std::ssize(table.alternatives);
         });
}

bool HasSoundGroups(const WordList& list, int length) {
  const GroupRange groups = list.groupsByLength[length - list.minLength];
  if (groups.count == 0) return true;
  // A count above groupCount makes the upper bound negative, so no `first` passes.
  if (groups.count < 0 || !InRange(groups.first, 0, list.groupCount - groups.count)) return false;
  for (int group = groups.first; group < groups.first + groups.count; ++group) {
    const int words = list.wordCounts[group];
    // The pool leaves out first characters: 10 words of length 4 take 30 units, so in a pool of
    // 100 their offset is at most 70. NextWordOfLength depends on there being at least one word.
    if (words < 1 || !InRange(list.poolOffsets[group], 0, list.poolSize - words * (length - 1))) return false;
  }
  return true;
}

}  // namespace

std::optional<WordList> ParseWordListBlock(std::span<const std::byte>& bytes) {
  // Misaligned bytes count as a failure from the start, because the arrays are read in place.
  Reader reader{bytes, reinterpret_cast<uintptr_t>(bytes.data()) % 4 != 0};
  Take<uint32_t>(reader);  // the file's length in the first block
  WordList list = ParseWordListHeader(reader);
  list.keyIndex = ParseKeyIndex(reader);
  list.confusions = ParseSubTable(reader);
  if (!IsWide(list)) {
    // Two more sub-tables, which nothing consults.
    ParseSubTable(reader);
    // Still taken, so that `bytes` ends up at the start of the next block.
    ParseSubTable(reader);
  }
  if (reader.failed) return std::nullopt;
  // Moved on only after success; a failed parse leaves the caller's span as it was.
  bytes = reader.bytes;
  return list;
}

bool IsSound(const WordList& list) {
  const bool hasLengths = !list.groupsByLength.empty();
  // A word needs a first character, so lengths start at 1. Only a list without any lengths may
  // have a minimum of 0.
  if (list.minLength < (hasLengths ? 1 : 0) || list.maxLength > kMaxWordLength) return false;
  for (int length = list.minLength; length <= list.maxLength; ++length) {
    if (!HasSoundGroups(list, length)) return false;
  }
  return IsSound(list.keyIndex) && IsSound(list.confusions);
}

}  // namespace qavlexo::dictionary
