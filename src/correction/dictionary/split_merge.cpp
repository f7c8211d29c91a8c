#include "correction/dictionary/letter_codes.h"
#include "correction/dictionary/split_merge_tables.h"
#include "correction/dictionary/word_repair.h"

namespace qavlexo::dictionary {
namespace {

constexpr int kLongestWord = 98;

// Later rows of the same glyph are not tried.
constexpr int kMostRowsPerGlyph = 10;

// The ties are those of old French type, whose long s only the French list reads, and of the spread ink of French
// pages. In other languages the æ and œ are letters of their own or of names and borrowed words ("præst" is no
// "presst", "Cæsar" no "cessar"), and the glyphs stand for no tie the pages there have shown.
bool ReadsTiedLetters(LanguageId language) { return language == LanguageId::kFrench; }

// A capital that begins a word, as the G of an abbreviation, is the capital it reads as: ties stand among small
// letters.
bool IsLetterNotTie(std::u16string_view word, int position, LanguageId language) {
  return position == 0 && Lowered(word[position], language) != word[position];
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
  if (!ReadsTiedLetters(language)) return std::nullopt;
  for (int position = 0; position < std::ssize(word); ++position) {
    if (!IsReplaceable(recognised[position]) || IsLetterNotTie(word, position, language)) continue;
    if (auto split = RewriteToStoredWord(list, kTiedLetterSplits, word, position, 1)) return split;
  }
  return std::nullopt;
}

}  // namespace qavlexo::dictionary
