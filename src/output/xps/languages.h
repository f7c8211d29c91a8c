// The language tag that an XPS page declares, and the font of the data folder that it embeds.
#pragma once

#include <algorithm>
#include <string_view>

#include "base/language.h"

namespace qavlexo {

struct XpsLanguage {
  LanguageId id;
  std::string_view tag;
  std::string_view fontFile = "PTS55F.ttf";
};

// Some tags name odd regions. Readers do not mind, and hosts may look for them.
constexpr XpsLanguage kXpsLanguages[] = {
    {LanguageId::kEnglish, "en-US"},
    {LanguageId::kFrench, "fr-FX"},
    {LanguageId::kGerman, "de-DE"},
    {LanguageId::kItalian, "it-IT"},
    {LanguageId::kSpanish, "es-ES"},
    {LanguageId::kPortuguese, "pt-PT"},
    {LanguageId::kTurkish, "tr-TR"},
    {LanguageId::kCzech, "cs-CS"},
    {LanguageId::kDanish, "da-DK"},
    {LanguageId::kNorwegian, "no-NO"},
    {LanguageId::kDutch, "nl-SX"},
    {LanguageId::kEstonian, "et-EE"},
    {LanguageId::kFinnish, "fi-FI"},
    {LanguageId::kHungarian, "hu-HU"},
    {LanguageId::kLatvian, "lv-LV"},
    {LanguageId::kLithuanian, "lt-LT"},
    {LanguageId::kPolish, "pl-PL"},
    {LanguageId::kSwedish, "sv-SE"},
    {LanguageId::kRussian, "ru-RU"},
    {LanguageId::kUkrainian, "uk-UA"},
    {LanguageId::kKazakh, "kk-KZ"},
    {LanguageId::kUzbekCyrillic, "uz-UZ"},
    {LanguageId::kChineseTraditional, "zh-TW", "mingliu.ttf"},
    {LanguageId::kChineseSimplified, "zh-CN", "simsun.ttf"},
    {LanguageId::kJapanese, "ja-JP", "msmincho.ttf"},
    {LanguageId::kKoreanHangul, "ko-KA", "batang.ttf"},
    {LanguageId::kKoreanMixed, "ko-KA", "batang.ttf"},
};

constexpr XpsLanguage FindXpsLanguage(LanguageId id) {
  const auto found = std::ranges::find(kXpsLanguages, id, &XpsLanguage::id);
  return found == std::end(kXpsLanguages) ? XpsLanguage{id, "und"} : *found;
}

}  // namespace qavlexo
