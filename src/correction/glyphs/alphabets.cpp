// What each language adds to A to Z, and the case pairs of equal shape.

#include "correction/glyphs/scripts.h"
#include "correction/glyphs/shape_classes.h"

namespace qavlexo::correction {
namespace {

// `capitals` is consulted only for codes from 0x80 up, while `specialLetters` may hold plain
// letters too, as the i of Spanish.
struct Alphabet {
  LanguageId language;
  CodeSet capitals;
  CodeSet specialLetters;
};

// Ё is U+0401, outside the range А..Я of U+0410 to U+042F, so it is listed by itself.
constexpr CodeSet kCyrillicCapitals = MakeCodeSet(u"Ё А..Я ҐҒҚҢҮҰҲҺӘӨ");

constexpr Alphabet kAlphabets[] = {
    {LanguageId::kFrench, MakeCodeSet(u"ÀÂÆÇÈÉÊËÎÏÔÙÛÜ"), MakeCodeSet(u"ÇÎÏÔÙÛÜ")},
    {LanguageId::kGerman, MakeCodeSet(u"ÄËÖÜ"), MakeCodeSet(u"ÖÜöü")},
    {LanguageId::kItalian, MakeCodeSet(u"ÀÈÉÌÒÓÙ"), MakeCodeSet(u"ÌÒÓÙìòóù")},
    {LanguageId::kSpanish, MakeCodeSet(u"ÁÉÍÑÓÚÜ"), MakeCodeSet(u"i¡ÍÓÚÜíóúü")},
    {LanguageId::kPortuguese, MakeCodeSet(u"ÀÁÂÃÇÉÊÍÓÕÚÜ"), MakeCodeSet(u"ÇÍÓÔÕÚÜçíóõúü")},
    {LanguageId::kTurkish, MakeCodeSet(u"ÇÖÜĞİŞ"), MakeCodeSet(u"ÇÖÜçöüİıŞş")},
    {LanguageId::kCzech, MakeCodeSet(u"ÁÉÍÓÚÝČĎĚŇŘŠŤŮŽ"), MakeCodeSet(u"ÍÓÚÝíóúýČčŠšŮůŽž")},
    {LanguageId::kDanish, MakeCodeSet(u"ÁÉÍ"), MakeCodeSet(u"Øø")},
    {LanguageId::kNorwegian, MakeCodeSet(u"ÁÉÍ"), MakeCodeSet(u"Øø")},
    {LanguageId::kEstonian, MakeCodeSet(u"ÄÕÖÜŠŽ"), MakeCodeSet(u"ÕÖÜõöüŠšŽž")},
    {LanguageId::kFinnish, MakeCodeSet(u"ÄÅÖŠŽ"), MakeCodeSet(u"ÖöŠšŽž")},
    {LanguageId::kHungarian, MakeCodeSet(u"ÁÉÍÓÖÚÜŐŰ"), MakeCodeSet(u"ÍÓÖÚÜíóöúüŐőŰű")},
    {LanguageId::kLatvian, MakeCodeSet(u"ĀČĒĢĪĶĻŅŖŠŪŽ"), MakeCodeSet(u"ČčĪīļŠšŪūŽž")},
    {LanguageId::kLithuanian, MakeCodeSet(u"ĄČĖĘĮŠŪŲŽ"), MakeCodeSet(u"ČčĮįŠšŪūŲųŽž")},
    {LanguageId::kPolish, MakeCodeSet(u"ÓĄĆĘŁŃŚŹŻ"), MakeCodeSet(u"ÓóĆćŚśŹźŻż")},
    {LanguageId::kSwedish, MakeCodeSet(u"ÄÅÖ"), MakeCodeSet(u"Öö")},
    {LanguageId::kRussian, kCyrillicCapitals, MakeCodeSet(u"ВГД Ж..Я вгд ж..я")},
    {LanguageId::kUkrainian, kCyrillicCapitals, MakeCodeSet(u"ЇДЙЦЩдйцщїҐґ")},
    {LanguageId::kKazakh, kCyrillicCapitals, MakeCodeSet(u"ДЙЦЩдйцщҚқҢң")},
    {LanguageId::kUzbekCyrillic, kCyrillicCapitals, MakeCodeSet(u"ЁЎДЙЦдйцёўҚқҲҳ")},
};

// Both sets are empty, so on a page of no listed language only A to Z count as capitals.
constexpr Alphabet kPlainAlphabet{};

// Looked up afresh on each call, so the answer follows the page's language. The first matching row
// wins.
const Alphabet& AlphabetOfPage() {
  for (const Alphabet& alphabet : kAlphabets) {
    if (PageIs(alphabet.language)) return alphabet;
  }
  return kPlainAlphabet;
}

struct CaseRow {
  std::u16string_view from, to;
};

using CaseMap = std::array<char16_t, CodeSet::kLimit>;

// Each code starts as its own partner, so one that no row lists maps to itself. A `to` shorter
// than its `from` makes at() throw, which stops compilation.
consteval CaseMap MakeCaseMap(std::initializer_list<CaseRow> rows) {
  CaseMap map{};
  for (size_t code = 0; code < map.size(); ++code) map[code] = char16_t(code);
  for (const CaseRow& row : rows) {
    for (size_t i = 0; i < row.from.size(); ++i) map[row.from[i]] = row.to.at(i);
  }
  return map;
}

// Holds no A or B, which therefore stay capital. The Latin O is absent because ToLowerSameShape
// handles it before the look-up.
constexpr CaseMap kToSmall = MakeCaseMap({
    {u"CPSUVWXZ", u"cpsuvwxz"},
    {u"ÇÌÍÎÏÒÓÔÕÖØÙÚÛÜÝ", u"çìíîïòóôõöøùúûüý"},
    {u"ĆČĪĮĶŐŚŞŠŪŮŰŲŹŻŽ", u"ćčīįķőśşšūůűųźżž"},
    {u"БВГДЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", u"бвгджзийклмнопрстуфхцчшщъыьэюя"},
    {u"ЄЇЎҐҒҚҢҮҰҲҺӘӨ", u"єїўґғқңүұҳһәө"},
});

// Not the inverse of kToSmall: Ø is lowered to ø, but ø is not raised.
constexpr CaseMap kToCapital = MakeCaseMap({
    {u"copsuvwxz", u"COPSUVWXZ"},
    {u"çìíîïòóôõöùúûüćş", u"ÇÌÍÎÏÒÓÔÕÖÙÚÛÜĆŞ"},
    {u"бвгджзийклмнопрстуфхцчшщъыьэюя", u"БВГДЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    {u"єіїўґғқңүұҳһәө", u"ЄІЇЎҐҒҚҢҮҰҲҺӘӨ"},
});

// The map ends at CodeSet::kLimit, and a code beyond it comes back unchanged.
constexpr char16_t Mapped(const CaseMap& map, char16_t code) { return code < map.size() ? map[code] : code; }

}  // namespace

// Above ASCII the answer depends on the page: Ä is a capital on a German page but not on a French
// one.
bool IsUpperLetter(char16_t code) {
  return code < 0x80 ? IsBetween(code, u'A', u'Z') : IsIn(code, AlphabetOfPage().capitals);
}

// Narrower than the language's alphabet: on a German page ö passes and ä does not.
bool IsLanguageLetter(char16_t code) { return IsIn(code, AlphabetOfPage().specialLetters); }

// Digits turn into letters here: 0 becomes o, and on a Cyrillic page 3 becomes з. A caller that
// wants to keep a number must not pass its digits.
char16_t ToLowerSameShape(char16_t code) {
  if (code == u'0' || code == u'O') return IsCyrillicPage() ? cyrillic::kSmallO : u'o';
  if (code == u'3' && IsCyrillicPage()) return cyrillic::kSmallZe;
  return Mapped(kToSmall, code);
}

// Digits stay digits here, so a 0 is not raised to O.
char16_t ToUpperSameShape(char16_t code) { return Mapped(kToCapital, code); }

}  // namespace qavlexo::correction
