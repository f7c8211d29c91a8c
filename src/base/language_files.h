// The languages of the interface and the data files that each of them needs.
#pragma once

#include <array>
#include <string_view>

#include "base/language.h"

namespace qavlexo {

constexpr std::string_view kAlnumFileName = "parameters_alp.dat";
constexpr std::string_view kSymbolFileName = "parameters_sym.dat";
// In bytes, four short of 4 MiB. The table gives no size for a knowledge file, so this is the one
// figure here that concerns its length.
constexpr size_t kMaxKnowledgeBytes = 4'194'300;

// A file together with the byte count stated for it in the table.
struct SizedFile {
  std::string_view name;
  size_t size;
};

// One row for each code: code n is element n - 1, so code 6 is element 5, English. Inserting,
// removing or moving a row shifts the codes behind it. The id is not a unique key, since
// Portuguese fills the rows of codes 11 and 12 with the same file; a search by id stops at the
// first of them and cannot tell which code was meant.
struct LanguageFiles {
  LanguageId id;
  std::string_view knowledge;
  // A row that names only its id and knowledge file has these two value-initialised, with an empty
  // name and size 0. Look at the name before using either.
  SizedFile templates;  // these two for the CJK languages only
  SizedFile classifier;
};

// In the order of the EngineLanguage codes, from 1.
constexpr std::array<LanguageFiles, 29> kLanguageFiles{{
    {LanguageId::kChineseSimplified,
     "knowledge_chinese_S.dat",
     {"templates_chn_simp.dat", 1'934'788},
     {"classifier_chn_simp.dat", 579'108}},
    {LanguageId::kChineseTraditional,
     "knowledge_chinese_T.dat",
     {"templates_chn_trad.dat", 2'027'788},
     {"classifier_chn_trad.dat", 580'264}},
    {LanguageId::kJapanese,
     "knowledge_japanese.dat",
     {"templates_jpn.dat", 1'656'068},
     {"classifier_jpn.dat", 523'756}},
    {LanguageId::kKoreanHangul,
     "knowledge_korean.dat",
     {"templates_kor_hangul.dat", 451'972},
     {"classifier_kor_hangul.dat", 281'588}},
    {LanguageId::kKoreanMixed,
     "knowledge_korean_mixed.dat",
     {"templates_kor_mixed.dat", 2'007'940},
     {"classifier_kor_mixed.dat", 592'640}},
    {LanguageId::kEnglish, "knowledge_english.dat"},
    {LanguageId::kFrench, "knowledge_french.dat"},
    {LanguageId::kGerman, "knowledge_german.dat"},
    {LanguageId::kItalian, "knowledge_italian.dat"},
    {LanguageId::kSpanish, "knowledge_spanish.dat"},
    {LanguageId::kPortuguese, "knowledge_portuguese.dat"},
    {LanguageId::kPortuguese, "knowledge_portuguese.dat"},
    {LanguageId::kDutch, "knowledge_dutch.dat"},
    {LanguageId::kDanish, "knowledge_danish.dat"},
    {LanguageId::kNorwegian, "knowledge_norwegian.dat"},
    {LanguageId::kFinnish, "knowledge_finnish.dat"},
    {LanguageId::kSwedish, "knowledge_swedish.dat"},
    {LanguageId::kEstonian, "knowledge_estonian.dat"},
    {LanguageId::kHungarian, "knowledge_hungarian.dat"},
    {LanguageId::kLatvian, "knowledge_latvian.dat"},
    {LanguageId::kLithuanian, "knowledge_lithuanian.dat"},
    {LanguageId::kPolish, "knowledge_polish.dat"},
    {LanguageId::kTurkish, "knowledge_turkish.dat"},
    {LanguageId::kCzech, "knowledge_czech.dat"},
    {LanguageId::kRussian, "knowledge_russian.dat"},
    {LanguageId::kUkrainian, "knowledge_ukrainian.dat"},
    {LanguageId::kKazakh, "knowledge_kazakh.dat"},
    {LanguageId::kUzbekLatin, "knowledge_uzbek_lat.dat"},
    {LanguageId::kUzbekCyrillic, "knowledge_uzbek_cyr.dat"},
}};

}  // namespace qavlexo
