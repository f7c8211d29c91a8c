#include "correction/dictionary/word_repair.h"

#include <algorithm>

#include "base/arithmetic.h"

namespace qavlexo::dictionary {
namespace {

constexpr int kShortestLongWord = 4;
constexpr int kLongestRepairedWord = 100;

std::optional<Word> SearchLongWord(const WordList& list, std::u16string_view word) {
  if (word.size() > kLongestRepairedWord || IsStoredInLowerCase(list, word)) return std::nullopt;
  constexpr std::u16string_view kBrokenM = u"iil";
  for (size_t at = word.find(kBrokenM); at != word.npos; at = word.find(kBrokenM, at + 1)) {
    const Word joined = Edited(word, at, kBrokenM.size(), u"m");
    if (IsStoredInLowerCase(list, TextOf(joined))) return joined;
  }
  if (LanguageOf(list) == LanguageId::kTurkish && word[0] == u'l') {
    const Word dotted = Edited(word, 0, 1, u"İ");
    if (IsStoredInLowerCase(list, TextOf(dotted))) return dotted;
  }
  return std::nullopt;
}

// Old type ties a c to the e after it, and the pair reads as the ligature it looks like. A word with that ligature
// which is no word, and which is one with the two letters in its place, was set with the tie. A word of the
// ligature's own is never stored with "ce" in its place, as no language writes it so.
std::optional<Word> UntieCe(const WordList& list, std::u16string_view word) {
  constexpr std::u16string_view kTies = u"œŒ";
  const size_t at = word.find_first_of(kTies);
  if (at == word.npos || word.find_first_of(kTies, at + 1) != word.npos || IsStoredInLowerCase(list, word)) {
    return std::nullopt;
  }
  const Word untied = Edited(word, at, 1, word[at] == kTies[0] ? u"ce" : u"Ce");
  return IsStoredInLowerCase(list, TextOf(untied)) ? std::optional(untied) : std::nullopt;
}

// The shares are single-precision on purpose: 3 of 15 lies above a fifth.
bool HasFewEnoughCapitalsForAName(int capitals, int length) {
  if (length < 8) return capitals <= 2;
  if (length < 15) return capitals <= 3;
  return float(capitals) / float(length) <= 0.2;
}

std::optional<LetterCase> PrevailingCase(int capitals, int length) {
  const float share = float(capitals) / float(length);
  if (length >= 15 ? capitals <= 4 : share <= 0.25f) return LetterCase::kLower;
  const bool mostlyCapitals = length >= 15            ? length - capitals <= 4
                              : InRange(length, 5, 7) ? share > 0.75f
                                                      : share >= 0.75f;
  return mostlyCapitals ? std::optional(LetterCase::kUpper) : std::nullopt;
}

}  // namespace

Word Edited(std::u16string_view word, int position, int count, std::u16string_view replacement) {
  Word edited;
  for (const std::u16string_view piece : {word.substr(0, position), replacement, word.substr(position + count)}) {
    edited.length += piece.copy(edited.codes.data() + edited.length, kMaxWordLength - edited.length);
  }
  edited.edit = {position, count, int(replacement.size())};
  return edited;
}

std::optional<Word> CorrectWordByLength(const WordList& list, std::u16string_view word,
                                        std::span<const ResultChar> recognised) {
  if (auto untied = UntieCe(list, word)) return untied;
  if (word.size() < kShortestLongWord) {
    // "les", "des" and "que" lose their last two letters to one tie as often as longer words do.
    if (auto fixed = FixShortWord(list, word)) return fixed;
    return SplitTiedLetters(list, word, recognised);
  }
  if (auto repaired = FixWordBySplitOrMerge(list, word, recognised)) return repaired;
  if (auto repaired = MatchWordFuzzy(list, word, recognised)) return repaired;
  return SearchLongWord(list, word);
}

void NormalizeWordCase(std::span<char16_t> word, LanguageId language) {
  const int length = word.size();
  if (!InRange(length, kShortestLongWord, kLongestRepairedWord)) return;
  const auto isCapital = [language](char16_t letter) { return Lowered(letter, language) != letter; };
  const int capitals = std::ranges::count_if(word, isCapital);
  const bool capitalised = isCapital(word[0]) && HasFewEnoughCapitalsForAName(capitals, length);
  const std::optional<LetterCase> wanted = capitalised ? LetterCase::kLower : PrevailingCase(capitals, length);
  if (!wanted) return;
  for (char16_t& letter : word.subspan(capitalised ? 1 : 0)) letter = FoldCase(*wanted, letter, language);
}

}  // namespace qavlexo::dictionary
