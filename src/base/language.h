#pragma once

#include <array>
#include <cstdint>

namespace qavlexo {

// What the stages branch on. The values are the languages' bits in the masks of the data files, and they are grouped
// by script.
enum class LanguageId : int16_t {
  kNone = -1,
  kEnglish = 0,
  kFrench = 1,
  kGerman = 2,
  kItalian = 3,
  kSpanish = 4,
  kPortuguese = 5,
  kTurkish = 6,
  kCzech = 10,
  kDanish = 11,
  kNorwegian = 12,
  kDutch = 13,
  kEstonian = 14,
  kFinnish = 15,
  kHungarian = 16,
  kLatvian = 18,
  kLithuanian = 19,
  kPolish = 20,
  kSwedish = 24,
  kUzbekLatin = 57,
  kRussian = 96,
  kUkrainian = 99,
  kKazakh = 101,
  kUzbekCyrillic = 108,
  kChineseSimplified = 121,
  kChineseTraditional = 122,
  kJapanese = 123,
  kKoreanHangul = 124,
  kKoreanMixed = 125,
};

constexpr bool IsLatin(LanguageId id) { return id >= LanguageId::kEnglish && id <= LanguageId::kUzbekLatin; }
constexpr bool IsCyrillic(LanguageId id) { return id >= LanguageId::kRussian && id <= LanguageId::kUzbekCyrillic; }
constexpr bool IsCjk(LanguageId id) { return id >= LanguageId::kChineseSimplified && id <= LanguageId::kKoreanMixed; }
constexpr bool IsKorean(LanguageId id) { return id == LanguageId::kKoreanHangul || id == LanguageId::kKoreanMixed; }
constexpr bool IsChinese(LanguageId id) {
  return id == LanguageId::kChineseSimplified || id == LanguageId::kChineseTraditional;
}

// Language `id` is bit id % 16 of word id / 16.
using LanguageMask = std::array<uint16_t, 8>;

constexpr void AddLanguage(LanguageMask& mask, LanguageId id) { mask[int(id) / 16] |= 1 << int(id) % 16; }
constexpr bool HasLanguage(const LanguageMask& mask, LanguageId id) { return mask[int(id) / 16] >> int(id) % 16 & 1; }

// The loaded language, and the set that filters the classifiers' candidates. Only SelectLanguage writes them.
extern LanguageId g_languageId;
extern LanguageMask g_languageMask;

// A CJK language enables English as well, for the Latin letters and digits in its text.
void SelectLanguage(LanguageId id);

}  // namespace qavlexo
