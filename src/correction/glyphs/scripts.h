// Which script a code belongs to, and which the page is written in.
#pragma once

#include <concepts>

#include "base/language.h"
#include "correction/glyphs/code_set.h"
#include "correction/glyphs/cyrillic.h"

namespace qavlexo::correction {

template <std::same_as<LanguageId>... Ids>
bool PageIs(Ids... languages) {
  return ((g_languageId == languages) || ...);
}

inline bool IsCyrillicPage() { return IsCyrillic(g_languageId); }
inline bool IsCjkPage() { return IsCjk(g_languageId); }
inline bool IsKoreanPage() { return IsKorean(g_languageId); }
inline bool IsEnglishPage() { return PageIs(LanguageId::kEnglish); }
inline bool IsFrenchPage() { return PageIs(LanguageId::kFrench); }
inline bool IsSpanishPage() { return PageIs(LanguageId::kSpanish); }
inline bool IsTurkishPage() { return PageIs(LanguageId::kTurkish); }
inline bool IsRussianPage() { return PageIs(LanguageId::kRussian); }
inline bool PageHasCyrillicDottedI() { return PageIs(LanguageId::kUkrainian, LanguageId::kKazakh); }
inline bool PageHasYeru() { return PageIs(LanguageId::kRussian, LanguageId::kKazakh); }

// The letters as the page's own alphabet codes them: a Latin O in a Cyrillic word looks right and cannot be found.
inline char16_t CapitalOOfPage() { return IsCyrillicPage() ? cyrillic::kCapitalO : u'O'; }
inline char16_t CapitalIOfPage() { return PageHasCyrillicDottedI() ? cyrillic::kCapitalDottedI : u'I'; }

constexpr bool IsBetween(char16_t code, char16_t first, char16_t last) { return code >= first && code <= last; }

constexpr bool IsDigit(char16_t code) { return IsBetween(code, u'0', u'9'); }
constexpr bool IsAsciiLetter(char16_t code) { return IsBetween(code, u'A', u'Z') || IsBetween(code, u'a', u'z'); }

// Latin or Cyrillic.
constexpr bool IsLetter(char16_t code) {
  return IsAsciiLetter(code) || IsBetween(code, 0x00C0, 0x0294) || IsBetween(code, 0x0401, 0x04EF) ||
         IsBetween(code, 0x1EBC, 0x1EF9);
}
constexpr bool IsLetterOrDigit(char16_t code) { return IsLetter(code) || IsDigit(code); }

constexpr bool IsKanaOrIdeograph(char16_t code) {
  return IsBetween(code, 0x4E00, 0x9FA0) || IsBetween(code, 0x3041, 0x3093) || IsBetween(code, 0x30A1, 0x30F3) ||
         IsOneOf(code, u"ー々〆〒");
}

// The script of Korean pages.
constexpr bool IsHangulOrHanja(char16_t code) {
  return IsBetween(code, 0xAC00, 0xD79D) || IsBetween(code, 0x4E00, 0x9F95) || IsBetween(code, 0xF900, 0xFA0B);
}

constexpr bool IsCjkCharacter(char16_t code) { return IsKanaOrIdeograph(code) || IsHangulOrHanja(code); }

}  // namespace qavlexo::correction
