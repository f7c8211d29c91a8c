/*
 * Finds a stored word of the same length that differs from the one read in at most one letter. The
 * word is first turned into the list's own letter codes, then compared with each stored word of
 * its length. An exact match ends the search at once; otherwise the near matches compete by how
 * likely the confusion is, and the winner's letter is put into the word.
 */
#include "correction/dictionary/rewrite_table.h"
#include "correction/dictionary/word_repair.h"

namespace qavlexo::dictionary {
namespace {

// For a small letter, those it is mistaken for, the likeliest first.
constexpr auto kConfusions = ListRewrites<68>(
    u"a>àâbdeoóòögpq b>pgoóòö c>eçgoóòö d>oóòöpg e>coèéêëàâ f>tıijl g>qa h>bk i>îïljft j>iılîïf k>h l>ıiîïjft "
    u"m>n n>m o>óòöepq p>qoóòö q>poóòö r>nıiljtf s>f t>rfkıil u>vùûüyw v>uyùûüw w>vuyùûü y>ÿvu z>f "
    u"à>aâbdeoóòögpq â>aàbdeoóòögpq ç>ceoôg è>éêëàâoóòö é>èêëàâoóòö ê>èéëàâoóòö ë>èéêàâoóòö î>ıiïljf ï>ıiîljf "
    u"ò>óôöopq ó>òôöopq ô>óòöopq ö>ôóòopq ù>ûüuyw û>ùüuyw ü>ùûuyw ÿ>yvûüu ı>lit "
    // Cyrillic
    u"а>обрсеё б>осю в>зн г>пт д>ийпшщм е>соё ж>мх з>эв и>ймн й>имн л>пйинм м>йинлп н>йилмп о>сбр п>лйинм р>об "
    u"с>оюб ч>я ш>щ щ>ш ъ>ьы ы>ъь ь>ъы э>з я>ч");

// ConfusionRank finds its row by binary search, which needs the rows in order.
static_assert(std::ranges::is_sorted(kConfusions, {}, &Rewrite::read));

constexpr int kUnranked = 0x7FFF;

// For a c that was read, e has rank 1 and o rank 4. A pair that the table lacks ranks last but
// still counts as a match.
int ConfusionRank(char16_t read, char16_t meant) {
  const auto row = std::ranges::equal_range(kConfusions, std::u16string_view(&read, 1), {}, &Rewrite::read);
  const size_t index = row.empty() ? std::u16string_view::npos : row[0].meant.find(meant);
  return index == std::u16string_view::npos ? kUnranked : index + 1;
}

struct NearMatch {
  int position;
  char16_t letter;
  int rank;
  int confidence;
};

// Both comparisons are strict, so on a full tie the stored word met first stays.
bool IsBetter(const NearMatch& match, const NearMatch& kept) {
  return match.rank < kept.rank || (match.rank == kept.rank && match.confidence > kept.confidence);
}

// Negative, so that neither can be taken for a position.
constexpr int kSameWord = -1;
constexpr int kOtherWord = -2;

uint8_t StoredCode(const WordCursor& stored, int position) {
  return position == 0 ? stored.first : stored.rest[position - 1];
}

// The only position where the two differ, if the character there may be replaced.
int FindDifference(const WordCursor& stored, const uint8_t* query, std::span<const ResultChar> recognised) {
  int difference = kSameWord;
  for (int position = 0; position < stored.length; ++position) {
    if (StoredCode(stored, position) == query[position]) continue;
    // Gives up at a second difference, or at a first one where the character must stay as read.
    if (difference != kSameWord || !IsReplaceable(recognised[position])) return kOtherWord;
    difference = position;
  }
  return difference;
}

}  // namespace

std::optional<Word> MatchWordFuzzy(const WordList& list, std::u16string_view word,
                                   std::span<const ResultChar> recognised) {
  const LanguageId language = LanguageOf(list);
  std::array<uint8_t, kMaxWordLength> query;
  // The word must not be longer than kMaxWordLength, the size of `query`.
  std::ranges::transform(word, query.begin(), [&](char16_t letter) { return MapDictCode(Lowered(letter, language)); });

  std::optional<NearMatch> best;
  for (WordCursor stored = StartOfLength(list, word.size()); NextWordOfLength(list, stored);) {
    // When the first character must stay, no word in a group with another first letter can match.
    if (stored.first != query[0] && !IsReplaceable(recognised[0])) SkipGroup(list, stored);
    const int position = FindDifference(stored, query.data(), recognised);
    if (position == kSameWord) return Edited(word, 0, 0, {});
    if (position == kOtherWord) continue;
    const std::optional<char16_t> letter = UnmapDictCode(StoredCode(stored, position), language);
    if (!letter) continue;
    const NearMatch match{position, *letter, ConfusionRank(Lowered(word[position], language), *letter),
                          recognised[position].confidence};
    if (!best || IsBetter(match, *best)) best = match;
  }
  if (!best) return std::nullopt;
  return Edited(word, best->position, 1, {&best->letter, 1});
}

}  // namespace qavlexo::dictionary
