#include "knowledge/knowledge_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/arithmetic.h"
#include "base/language_files.h"
#include "correction/dictionary/word_list.h"

namespace qavlexo::knowledge {
namespace {

using namespace dictionary;

// The words of one length, one after another, as the list stores their characters.
using PackedWords = std::u16string;

// What the header's arrays and the tables may take beside the words.
constexpr size_t kTableReserve = 16'384;

struct WordArrays {
  std::vector<GroupRange> groupsByLength;
  std::u16string firstCharacters;
  std::vector<int16_t> wordCounts;
  std::vector<int32_t> poolOffsets;
  std::u16string pool;
  size_t wordCount = 0;
};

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
  PutArray(file, std::vector<uint8_t>(characters.begin(), characters.end()));
}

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

std::vector<std::u16string_view> SortedWords(std::u16string_view packed, size_t length) {
  std::vector<std::u16string_view> words;
  for (size_t start = 0; start < packed.size(); start += length) words.push_back(packed.substr(start, length));
  std::ranges::stable_sort(words);
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// False when a count outgrows its 16 bits.
bool AddLength(WordArrays& arrays, std::span<const std::u16string_view> words) {
  GroupRange& groups = arrays.groupsByLength.emplace_back(int16_t(arrays.wordCounts.size()));
  for (const std::u16string_view word : words) {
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

size_t BytesOf(const WordArrays& arrays, LanguageId language) {
  return (arrays.firstCharacters.size() + arrays.pool.size()) * (IsCjk(language) ? 2 : 1) +
         arrays.wordCounts.size() * (sizeof(int16_t) + sizeof(int32_t));
}

size_t PutWords(std::string& file, const ListContents& list) {
  std::vector<PackedWords> byLength = PackByLength(list);
  while (!byLength.empty() && byLength.back().empty()) byLength.pop_back();
  size_t minLength = 1;
  while (minLength < byLength.size() && byLength[minLength].empty()) ++minLength;

  WordArrays arrays;
  for (size_t length = minLength; length < byLength.size(); ++length) {
    WordArrays longer = arrays;
    if (!AddLength(longer, SortedWords(byLength[length], length))) break;
    if (file.size() + BytesOf(longer, list.language) + kTableReserve > kMaxKnowledgeBytes) break;
    arrays = std::move(longer);
  }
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
    PutNumbers(file, 0);
    stored += PutWords(file, list);
    PutKeyIndex(file, list.lookAlikes);
    PutSubTable(file, list.confusions);
    if (!IsCjk(list.language)) PutNumbers(file, 0, 0);  // two more sub-tables, both empty
  }
  const uint32_t length = file.size();
  std::memcpy(file.data(), &length, sizeof length);
  if (wordCount) *wordCount = stored;
  return file;
}

}  // namespace qavlexo::knowledge
