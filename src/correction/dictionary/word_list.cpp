/*
 * Looks words up in a parsed list by two binary searches, first for the group with the word's
 * length and first character, then inside that group. MatchWord picks the one-byte or the UTF-16
 * store and reports how much of the word is shared, from which whole matches are told. The cursor
 * functions walk the one-byte store in order instead. All of them index the sections unchecked and
 * so need a list that has passed IsSound.
 */
#include "correction/dictionary/word_list.h"

#include <algorithm>
#include <array>

#include "base/arithmetic.h"

namespace qavlexo::dictionary {
namespace {

bool HasLength(const WordList& list, int64_t length) { return InRange(length, list.minLength, list.maxLength); }

GroupRange GroupsOfLength(const WordList& list, int64_t length) {
  const GroupRange groups = HasLength(list, length) ? list.groupsByLength[length - list.minLength] : GroupRange{};
  return groups.count > 0 ? groups : GroupRange{};
}

// The last probes of a failed search include the word's neighbours in sorted order, and no other
// word shares a longer start. Among "card", "care" and "cast", "cart" meets "care" and then
// "cast", and the result is 3. The word must not be empty.
template <class Unit>
int LongestSharedStart(const WordList& list, const WordStore<Unit>& store, std::span<const Unit> word) {
  const GroupRange groups = GroupsOfLength(list, word.size());
  const std::span<const Unit> firsts = store.firstCharacters.subspan(groups.first, groups.count);
  const auto found = std::ranges::lower_bound(firsts, word[0]);
  if (found == firsts.end() || *found != word[0]) return 0;

  const int group = groups.first + (found - firsts.begin());
  const std::span<const Unit> rest = word.subspan(1);
  int mostShared = 0;
  for (int low = 0, high = list.wordCounts[group] - 1; low <= high;) {
    const int middle = (low + high) / 2;
    const auto probe = store.pool.subspan(list.poolOffsets[group] + middle * rest.size(), rest.size());
    const auto [wanted, stored] = std::ranges::mismatch(rest, probe);
    mostShared = std::max<int>(mostShared, wanted - rest.begin());
    // Tested before the comparison below, which would otherwise read past the end. One-letter
    // words, whose rest is empty, also leave here.
    if (wanted == rest.end()) break;
    if (*wanted < *stored) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return mostShared + 1;
}

int MatchWord8(const WordList& list, std::u16string_view word) {
  std::array<uint8_t, kMaxWordLength> codes;
  const std::span<uint8_t> query = std::span(codes).first(word.size());
  std::ranges::transform(word, query.begin(), MapDictCode);
  // Letters from the first one without a code on cannot count as shared. If the third of five has
  // none, the result is at most 2, so such a word is never taken as stored.
  const auto firstUncoded = std::ranges::find(query, kNoLetterCode);
  std::fill(firstUncoded, query.end(), kNoLetterCode);
  return std::min<int>(LongestSharedStart<uint8_t>(list, list.narrow, query), firstUncoded - query.begin());
}

int MatchWord16(const WordList& list, std::u16string_view word) {
  return LongestSharedStart<char16_t>(list, list.wide, word);
}

}  // namespace

int MatchWord(const WordList& list, std::u16string_view word) {
  if (!HasLength(list, word.size())) return 0;
  return IsWide(list) ? MatchWord16(list, word) : MatchWord8(list, word);
}

bool IsStoredInLowerCase(const WordList& list, std::u16string_view word) {
  // Keeps the word within the buffer below, since a sound list has no length above kMaxWordLength.
  if (!HasLength(list, word.size())) return false;
  std::array<char16_t, kMaxWordLength> lowered;
  std::ranges::transform(word, lowered.begin(), [&](char16_t letter) { return Lowered(letter, LanguageOf(list)); });
  return IsStored(list, {lowered.data(), word.size()});
}

std::span<const char16_t> FindKey16(const AlternativeTable& table, char16_t key) {
  if (table.keyWidth != 1) return {};
  const auto found = std::ranges::lower_bound(table.keys, key);
  if (found == table.keys.end() || *found != key) return {};
  const AlternativeRun run = table.runs[found - table.keys.begin()];
  return table.alternatives.subspan(run.offset, run.count);
}

// The cursor stands before the first word, so NextWordOfLength must succeed before `first` and
// `rest` are read. A UTF-16 list, or a length without words, gives a cursor that ends at once.
WordCursor StartOfLength(const WordList& list, int length) {
  const GroupRange groups = IsWide(list) ? GroupRange{} : GroupsOfLength(list, length);
  return {length, groups.first, groups.first + groups.count};
}

bool NextWordOfLength(const WordList& list, WordCursor& cursor) {
  // One step is enough because a sound list has no empty group. SkipGroup relies on this test too:
  // it sets `nextWord` to the count, and the next call moves on.
  if (cursor.group < cursor.endGroup && cursor.nextWord == list.wordCounts[cursor.group]) {
    ++cursor.group;
    cursor.nextWord = 0;
  }
  if (cursor.group == cursor.endGroup) return false;
  cursor.first = list.narrow.firstCharacters[cursor.group];
  cursor.rest = list.narrow.pool.data() + list.poolOffsets[cursor.group] + cursor.nextWord++ * (cursor.length - 1);
  return true;
}

}  // namespace qavlexo::dictionary
