#include "correction/dictionary/letter_codes.h"
#include "correction/dictionary/split_merge_tables.h"
#include "correction/dictionary/word_repair.h"

namespace qavlexo::dictionary {
namespace {

constexpr int kLongestWord = 98;

// Later rows of the same glyph are not tried.
constexpr int kMostRowsPerGlyph = 10;

// Danish and Norwegian write the æ as a letter of its own, so in their words it is no tie. A capital that begins a
// word, as the G of an abbreviation, is the capital it reads as: ties stand among small letters.
bool IsLetterNotTie(std::u16string_view word, int position, LanguageId language) {
  const char16_t glyph = word[position];
  const char16_t small = Lowered(glyph, language);
  if (position == 0 && small != glyph) return true;
  return small == u'æ' && (language == LanguageId::kDanish || language == LanguageId::kNorwegian);
}

bool IsRuledOut(const Rewrite& row, LanguageId language) {
  return language == LanguageId::kTurkish && row.read == u"n" && row.meant == u"ri";
}

std::optional<Word> RewriteToStoredWord(const WordList& list, std::span<const Rewrite> table, std::u16string_view word,
                                        int position, int count) {
  int tried = 0;
  for (const Rewrite& row : LookupSplitMergeRows(table, word.substr(position, count))) {
    if (IsRuledOut(row, LanguageOf(list))) continue;
    const Word rewritten = Edited(word, position, count, row.meant);
    if (IsStoredInLowerCase(list, TextOf(rewritten))) return rewritten;
    if (++tried == kMostRowsPerGlyph) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Word> FixWordBySplitOrMerge(const WordList& list, std::u16string_view word,
                                          std::span<const ResultChar> recognised) {
  const int length = word.size();
  if (length > kLongestWord) return std::nullopt;
  for (int position = 0; position < length; ++position) {
    if (!IsReplaceable(recognised[position])) continue;
    if (auto split = RewriteToStoredWord(list, kSplits, word, position, 1)) return split;
  }
  // The pieces of a broken letter can each be read with confidence.
  for (int position = 0; position + 1 < length; ++position) {
    if (auto merged = RewriteToStoredWord(list, kMerges, word, position, 2)) return merged;
  }
  return SplitTiedLetters(list, word, recognised);
}

std::optional<Word> SplitTiedLetters(const WordList& list, std::u16string_view word,
                                     std::span<const ResultChar> recognised) {
  const LanguageId language = LanguageOf(list);
  for (int position = 0; position < std::ssize(word); ++position) {
    if (!IsReplaceable(recognised[position]) || IsLetterNotTie(word, position, language)) continue;
    if (auto split = RewriteToStoredWord(list, kTiedLetterSplits, word, position, 1)) return split;
  }
  return std::nullopt;
}

}  // namespace qavlexo::dictionary
