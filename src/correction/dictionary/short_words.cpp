#include <algorithm>

#include "correction/dictionary/letter_codes.h"
#include "correction/dictionary/rewrite_table.h"
#include "correction/dictionary/word_repair.h"

namespace qavlexo::dictionary {
namespace {

struct ShortWordTable {
  LanguageId language;
  RewriteTable misreadings;  // whole words, matched with their case
};

// Italian has no row for 11: it is a number far more often than the article.
constexpr ShortWordTable kShortWordTables[] = {
    {LanguageId::kEnglish,
     u"0F>OF 0f>Of 0n>On 1n>In 1f>If 1t>It BV>By Bv>By Jt>It O1>Of Ol>Of T0>TO bv>by bV>by fo>to hc>he hy>by "
     u"hv>by ir>it js>is jt>it jn>in ln>In lt>It ls>Is lf>If o1>of ol>of t0>to A11>All AII>All AlI>All Bul>But "
     u"F0r>For Ncw>New Onc>One Tho>The Thc>The V0u>you VOU>you a1I>all a11>all alI>all aII>all a1l>all bul>but "
     u"f0r>for ihe>the lhe>the ncw>new ner>her nol>not onc>one thc>the tho>the v0u>you wNo>who"},
    {LanguageId::kFrench,
     u"1l>Il Bt>et Dù>où I1>Il Ll>Il er>et ei>et ia>la ie>le ja>la lc>le ll>Il té>ré 1es>les 11s>Ils Ies>les "
     u"IIs>Ils fîl>fil jls>ils luj>lui lls>Ils quî>qui quj>qui res>les sjn>sin"},
    {LanguageId::kGerman,
     u"1m>Im dn>an lm>Im 1ch>Ich 1st>Ist 1fr>Ifr Fnr>For Lam>kam Laj>Lai aui>auf aul>auf dit>die dcr>der "
     u"diB>die fnr>for jsL>ist lfr>Ifr lst>Ist laj>lai lch>Ich nui>nur zof>zog"},
    {LanguageId::kItalian,
     u"1l>Il 1N>IN II>Il dì>di jl>il j1>jl jn>in l1>Il lN>IN ll>Il sì>si vQ>vo ìl>il ìn>in chc>che coà>con "
     u"deì>dei fàx>fax jco>ico ncw>new poj>poi sja>sia sìa>sia"},
    {LanguageId::kSpanish, u"eon>con fúe>fue quc>que sjn>sin vía>via"},
    {LanguageId::kPortuguese, u"so>se foí>foi quo>que tâo>tão"},
    {LanguageId::kTurkish, u"KuJ>Kul iJe>ile ikı>iki kuJ>kul lyi>İyı"},
    {LanguageId::kRussian, u"еи>ей БЕ3>БЕЗ раэ>раз"},
};

// A short word in which a letter fell apart, or two ran together.
struct ShortWordRepair {
  LanguageId language;
  std::u16string_view word;
  int position, count;
  std::u16string_view replacement;
};

constexpr ShortWordRepair kShortWordRepairs[] = {
    {LanguageId::kEnglish, u"br", 0, 1, u"fo"},  {LanguageId::kEnglish, u"hfe", 0, 1, u"li"},
    {LanguageId::kGerman, u"ini", 1, 2, u"m"},   {LanguageId::kItalian, u"nla", 0, 2, u"m"},
    {LanguageId::kItalian, u"n1a", 0, 2, u"m"},  {LanguageId::kPortuguese, u"vna", 1, 1, u"il"},
    {LanguageId::kTurkish, u"hsa", 0, 1, u"kı"}, {LanguageId::kRussian, u"вь1", 1, 2, u"ы"}};

bool IsSmallLetter(char16_t code, LanguageId language) {
  return Lowered(code, language) == code && Raised(code, language) != code;
}

// Old type sets a long s wherever an s begins a word or stands inside one, and the classifiers read it as an f. A
// list whose language was so printed names the s among the look-alikes of the f, but the lattice tries look-alikes in
// longer words only. So a short word of small letters that is no word takes the stored word that an s gives in the
// place of an f inside it, never at its end, where no long s stands.
std::optional<Word> ReadLongSInside(const WordList& list, std::u16string_view word) {
  constexpr char16_t kLongSRead = u'f';
  constexpr char16_t kLetterS = u's';
  const LanguageId language = LanguageOf(list);
  const std::span<const char16_t> lookAlikes = FindKey16(list.keyIndex, kLongSRead);
  const auto isSmallLetter = [&](char16_t code) { return IsSmallLetter(code, language); };
  if (std::ranges::find(lookAlikes, kLetterS) == lookAlikes.end() || !std::ranges::all_of(word, isSmallLetter)) {
    return std::nullopt;
  }
  for (size_t position = 0; position + 1 < word.size(); ++position) {
    if (word[position] != kLongSRead) continue;
    const Word edited = Edited(word, position, 1, {&kLetterS, 1});
    if (IsStoredInLowerCase(list, TextOf(edited))) return edited;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Word> FixShortWord(const WordList& list, std::u16string_view word) {
  const auto table = std::ranges::find(kShortWordTables, LanguageOf(list), &ShortWordTable::language);
  if (table == std::end(kShortWordTables) || word.size() < 2) return std::nullopt;
  if (IsStoredInLowerCase(list, word)) return Edited(word, 0, 0, {});

  for (RewriteTable rows = table->misreadings; !rows.empty();) {
    if (const Rewrite row = TakeRewrite(rows); row.read == word) return Edited(row.meant, 0, 0, {});
  }
  for (const ShortWordRepair& repair : kShortWordRepairs) {
    if (repair.language == table->language && repair.word == word) {
      return Edited(word, repair.position, repair.count, repair.replacement);
    }
  }
  return ReadLongSInside(list, word);
}

}  // namespace qavlexo::dictionary
