/*
 * Packs word lists and their tables of alternatives into the bytes of one knowledge file. Each
 * list's words are turned into stored characters, gathered by length, sorted, thinned where a
 * group is too big and appended as arrays, followed by the list's tables. The Put functions append
 * to one string, so the order of their calls is the layout of the file. The total length goes into
 * the first four bytes at the end.
 */
#include "knowledge/knowledge_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "base/arithmetic.h"
#include "base/language_files.h"
#include "correction/dictionary/split_merge_tables.h"
#include "correction/dictionary/word_list.h"

namespace qavlexo::knowledge {
namespace {

using namespace dictionary;

// The words of one length, one after another, as the list stores their characters.
using PackedWords = std::u16string;

// What the header's arrays and the tables may take beside the words.
constexpr size_t kTableReserve = 16'384;

// Words are stored without their first character, which their group holds once. car, cat and dog
// give the first characters "cd", the counts 2 and 1, the pool "aratog" and the offsets 0 and 4.
// firstCharacters, wordCounts and poolOffsets have one entry for each group and must grow
// together.
struct WordArrays {
  std::vector<GroupRange> groupsByLength;
  std::u16string firstCharacters;
  std::vector<int16_t> wordCounts;
  std::vector<int32_t> poolOffsets;
  std::u16string pool;
  size_t wordCount = 0;
};

// Copies the elements as they lie in memory, then pads with zero bytes so that the next array
// starts at a multiple of four.
template <class Array>
void PutArray(std::string& file, const Array& array) {
  const auto bytes = std::as_bytes(std::span(array));
  for (const std::byte byte : bytes) file += char(byte);
  file.resize(RoundUp(file.size(), 4));
}

template <class... Numbers>
void PutNumbers(std::string& file, Numbers... numbers) {
  PutArray(file, std::array{uint32_t(numbers)...});
}

void PutCharacters(std::string& file, const std::u16string& characters, LanguageId language) {
  if (IsCjk(language)) return PutArray(file, characters);
  // Narrows each letter to one byte, so the letters must already be the codes that PackByLength
  // puts in their place.
  PutArray(file, std::vector<uint8_t>(characters.begin(), characters.end()));
}

// The index is the word length. A word with a letter that has no code is dropped whole, as is one
// longer than kMaxWordLength.
std::vector<PackedWords> PackByLength(const ListContents& list) {
  std::vector<PackedWords> byLength(kMaxWordLength + 1);
  for (std::u16string word : list.words) {
    if (!IsCjk(list.language)) {
      for (char16_t& letter : word) letter = MapDictCode(Lowered(letter, list.language));
      if (word.find(kNoLetterCode) != word.npos) continue;
    }
    if (word.size() < byLength.size()) byLength[word.size()] += word;
  }
  return byLength;
}

// The views point into `packed`, which must outlive them. Duplicates are usual here, as words that
// differed only in case have become equal.
std::vector<std::u16string_view> SortedWords(std::u16string_view packed, size_t length) {
  std::vector<std::u16string_view> words;
  for (size_t start = 0; start < packed.size(); start += length) words.push_back(packed.substr(start, length));
  std::ranges::stable_sort(words);
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// What correction may make of a word that was read as it is: a character put in the place of another, or two letters
// taken for the pieces of one. All is in the characters that the list stores.
struct Rivals {
  std::unordered_map<char16_t, std::u16string> replacements;
  std::unordered_map<std::u16string, std::u16string> merges;  // by the two letters, what they may be
  std::unordered_set<std::u16string_view> words;              // of every length
};

// The word views point into `byLength`, so it must stay unchanged while the result is in use.
Rivals RivalsOf(const ListContents& list, const std::vector<PackedWords>& byLength) {
  const auto stored = [&](char16_t letter) {
    return IsCjk(list.language) ? letter : char16_t(MapDictCode(Lowered(letter, list.language)));
  };
  Rivals rivals;
  for (const Alternatives* alternatives : {&list.lookAlikes, &list.confusions}) {
    for (const auto& [key, letters] : *alternatives) {
      for (const char16_t letter : letters) {
        // Pairs that differ only in case become the same stored character and could not turn a
        // word into another one.
        if (stored(letter) != kNoLetterCode && stored(letter) != stored(key)) {
          rivals.replacements[stored(key)] += stored(letter);
        }
      }
    }
  }
  for (const Rewrite& merge : kMerges) {
    const std::u16string read{stored(merge.read[0]), stored(merge.read[1])};
    if (read.find(char16_t(kNoLetterCode)) == read.npos && stored(merge.meant[0]) != kNoLetterCode) {
      rivals.merges[read] += stored(merge.meant[0]);
    }
  }
  for (size_t length = 1; length < byLength.size(); ++length) {
    for (size_t start = 0; start < byLength[length].size(); start += length) {
      rivals.words.insert(std::u16string_view(byLength[length]).substr(start, length));
    }
  }
  return rivals;
}

// Tries one change at a time and asks whether the result is another listed word. A merge makes the
// word one character shorter, which is why Rivals holds the words of every length.
bool IsEndangered(std::u16string_view word, const Rivals& rivals) {
  std::u16string variant(word);
  for (size_t at = 0; at < word.size(); ++at) {
    if (const auto row = rivals.replacements.find(word[at]); row != rivals.replacements.end()) {
      for (const char16_t letter : row->second) {
        variant[at] = letter;
        if (rivals.words.contains(variant)) return true;
      }
      // Restored so that the next position is tried on the word as it was read.
      variant[at] = word[at];
    }
    const auto merge =
        at + 1 < word.size() ? rivals.merges.find(std::u16string(word.substr(at, 2))) : rivals.merges.end();
    if (merge == rivals.merges.end()) continue;
    for (const char16_t letter : merge->second) {
      if (rivals.words.contains(std::u16string(word).replace(at, 2, 1, letter))) return true;
    }
  }
  return false;
}

// A group holds at most INT16_MAX words. Where one length and first character have more, the group keeps every word
// that a look-alike, a confusion or a merge would take for another, and leaves out the last of the others. A word left
// out may still be repaired into a stored one through a doubtful letter, with any letter in its place.
std::vector<std::u16string_view> FitGroups(std::span<const std::u16string_view> words, const Rivals& rivals) {
  // Needs sorted words, so that those with one first character lie together, and keeps their
  // order.
  std::vector<bool> isEndangered;
  for (const std::u16string_view word : words) isEndangered.push_back(IsEndangered(word, rivals));
  std::vector<std::u16string_view> fitted;
  for (size_t group = 0, end; group < words.size(); group = end) {
    for (end = group; end < words.size() && words[end][0] == words[group][0];) ++end;
    // The places left once the endangered words have theirs. Of 40,000 words with 3,000
    // endangered, 29,767 others stay and the last 7,233 go. If the endangered alone exceed the
    // limit, this is negative, no others stay, and AddLength then refuses the length.
    ptrdiff_t spare = INT16_MAX - std::count(isEndangered.begin() + group, isEndangered.begin() + end, true);
    for (size_t at = group; at < end; ++at) {
      if (isEndangered[at] || spare-- > 0) fitted.push_back(words[at]);
    }
  }
  return fitted;
}

// False when a count outgrows its 16 bits.
bool AddLength(WordArrays& arrays, std::span<const std::u16string_view> words) {
  // Added even for a length without words, so that the entries still follow the lengths one by
  // one.
  GroupRange& groups = arrays.groupsByLength.emplace_back(int16_t(arrays.wordCounts.size()));
  for (const std::u16string_view word : words) {
    // The test for a count of 0 matters because the last first character may belong to the
    // previous length, or there may be none yet.
    if (groups.count == 0 || word[0] != arrays.firstCharacters.back()) {
      if (arrays.wordCounts.size() == INT16_MAX) return false;
      ++groups.count;
      arrays.firstCharacters += word[0];
      arrays.wordCounts.push_back(0);
      arrays.poolOffsets.push_back(int32_t(arrays.pool.size()));
    }
    if (arrays.wordCounts.back() == INT16_MAX) return false;
    ++arrays.wordCounts.back();
    arrays.pool += word.substr(1);
  }
  arrays.wordCount += words.size();
  return true;
}

// Leaves out the header and groupsByLength, which kTableReserve allows for.
size_t BytesOf(const WordArrays& arrays, LanguageId language) {
  return (arrays.firstCharacters.size() + arrays.pool.size()) * (IsCjk(language) ? 2 : 1) +
         arrays.wordCounts.size() * (sizeof(int16_t) + sizeof(int32_t));
}

size_t PutWords(std::string& file, const ListContents& list) {
  std::vector<PackedWords> byLength = PackByLength(list);
  while (!byLength.empty() && byLength.back().empty()) byLength.pop_back();
  size_t minLength = 1;
  while (minLength < byLength.size() && byLength[minLength].empty()) ++minLength;

  const Rivals rivals = RivalsOf(list, byLength);
  WordArrays arrays;
  for (size_t length = minLength; length < byLength.size(); ++length) {
    // Tried on a copy, since AddLength may give up with the arrays half filled. The first length
    // that fails ends the loop, so the stored lengths have no gap.
    WordArrays longer = arrays;
    if (!AddLength(longer, FitGroups(SortedWords(byLength[length], length), rivals))) break;
    if (file.size() + BytesOf(longer, list.language) + kTableReserve > kMaxKnowledgeBytes) break;
    arrays = std::move(longer);
  }
  // The third number is the greatest length stored. If lengths 2 to 14 fit, there are 13 entries
  // and 2 + 13 - 1 = 14. Without any words the range is written as 1 to 0.
  PutNumbers(file, int(list.language), minLength, minLength + arrays.groupsByLength.size() - 1,
             arrays.wordCounts.size(), arrays.pool.size());
  PutArray(file, arrays.groupsByLength);
  PutCharacters(file, arrays.firstCharacters, list.language);
  PutArray(file, arrays.wordCounts);
  PutArray(file, arrays.poolOffsets);
  PutCharacters(file, arrays.pool, list.language);
  return arrays.wordCount;
}

struct TableArrays {
  std::u16string keys, alternatives;
  std::vector<AlternativeRun> runs;
  size_t mostPerKey = 0;
};

// Keys with the same alternatives share them.
TableArrays ArraysOf(const Alternatives& table) {
  TableArrays arrays;
  for (const auto& [key, alternatives] : table) {
    // A set that occurs anywhere in the pool is reused, even as a piece of a longer one: after
    // "ab", the set "b" adds nothing and becomes the run at offset 1 of length 1.
    if (arrays.alternatives.find(alternatives) == alternatives.npos) arrays.alternatives += alternatives;
    arrays.keys += key;
    arrays.runs.push_back({uint16_t(arrays.alternatives.find(alternatives)), uint16_t(alternatives.size())});
    arrays.mostPerKey = std::max(arrays.mostPerKey, alternatives.size());
  }
  return arrays;
}

void PutKeyIndex(std::string& file, const Alternatives& table) {
  if (table.empty()) return PutNumbers(file, 0);
  TableArrays arrays = ArraysOf(table);
  // This layout stores no size for the alternatives: their array is as long as that of the keys. A
  // shorter pool is filled up with zeros, and a longer one cannot be written.
  if (arrays.alternatives.size() > table.size()) throw std::runtime_error("more look-alikes than keys");
  arrays.alternatives.resize(table.size());
  PutNumbers(file, table.size(), arrays.mostPerKey);
  PutArray(file, arrays.alternatives);
  PutArray(file, arrays.keys);
  PutArray(file, arrays.runs);
}

void PutSubTable(std::string& file, const Alternatives& table) {
  if (table.empty()) return PutNumbers(file, 0);
  const TableArrays arrays = ArraysOf(table);
  constexpr int kKeyWidth = 1, kPoolColumns = 1;
  // Here the size of the pool is written too, so it may exceed the number of keys.
  PutNumbers(file, table.size(), arrays.alternatives.size(), arrays.mostPerKey, kKeyWidth, kPoolColumns);
  PutArray(file, arrays.keys);
  PutArray(file, arrays.alternatives);
  PutArray(file, arrays.runs);
}

}  // namespace

std::string MakeKnowledgeFile(std::span<const ListContents> lists, size_t* wordCount) {
  std::string file;
  size_t stored = 0;
  for (const ListContents& list : lists) {
    // The first of these zeros holds the place of the file's length, which is known only after the
    // last block; those of later lists stay 0.
    PutNumbers(file, 0);
    stored += PutWords(file, list);
    PutKeyIndex(file, list.lookAlikes);
    PutSubTable(file, list.confusions);
    if (!IsCjk(list.language)) PutNumbers(file, 0, 0);  // two more sub-tables, both empty
  }
  const uint32_t length = file.size();
  // Needs at least one list, whose leading number is overwritten here.
  std::memcpy(file.data(), &length, sizeof length);
  if (wordCount) *wordCount = stored;
  return file;
}

}  // namespace qavlexo::knowledge
