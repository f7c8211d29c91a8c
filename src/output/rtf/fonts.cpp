/*
 * Maps a language to its RTF code and font through one table, and writes the controls that choose
 * font, size and width for the text that follows. Nothing is kept between calls.
 */
#include "output/rtf/fonts.h"

#include "output/markup.h"

namespace qavlexo {
namespace {

struct RtfLanguage {
  LanguageId id;
  int code;
  RtfFont font = RtfFont::kArial;
};

using enum LanguageId;
constexpr RtfLanguage kLanguages[] = {
    {kEnglish, 1033, RtfFont::kTimesNewRoman},
    {kFrench, 1036},
    {kGerman, 1031},
    {kItalian, 1040},
    {kSpanish, 1034},
    {kPortuguese, 1046},
    {kTurkish, 1055},
    {kCzech, 1029},
    {kDanish, 1030},
    {kNorwegian, 2068, RtfFont::kArialNarrow},
    {kDutch, 2067, RtfFont::kArialNarrow},
    {kEstonian, 1061},
    {kFinnish, 1035},
    {kHungarian, 1038},
    {kLatvian, 1062},
    {kLithuanian, 1063},
    {kPolish, 1045},
    {kSwedish, 1053},
    {kUzbekLatin, 1091},
    {kRussian, 1049},
    {kUkrainian, 1058},
    {kKazakh, 1087},
    {kUzbekCyrillic, 1091},
    {kChineseSimplified, 2052, RtfFont::kSimSun},
    {kChineseTraditional, 1028, RtfFont::kPMingLiU},
    {kJapanese, 1041, RtfFont::kMsPMincho},
    {kKoreanHangul, 1042, RtfFont::kBatang},
    {kKoreanMixed, 1042, RtfFont::kBatang},
};

// A language that is not in the table gets code 0 and, from the member's default, Arial, so
// neither lookup can fail.
RtfLanguage FindLanguage(LanguageId id) {
  const auto language = std::ranges::find(kLanguages, id, &RtfLanguage::id);
  return language != std::end(kLanguages) ? *language : RtfLanguage{id, 0};
}

}  // namespace

RtfFont SelectRtfFont(LanguageId language) { return FindLanguage(language).font; }

int GetRtfLanguageCode(LanguageId language) { return FindLanguage(language).code; }

// The fraction is dropped before doubling, so the result is always even: 11.9 becomes 11 and then
// 22.
int RtfSizeOfExtent(int pixels, const RtfPage& page) { return int(PixelsToEm(pixels, page.resolution)) * 2; }

void AppendFontControl(std::string& text, RtfFont font, int halfPoints, int scale) {
  // Numbers below 10 get a leading zero to match the spelling in kRtfFontTable: kArial gives \f06
  // and kLatinInCjk gives \f16.
  AppendMarkup(text, int(font) < 10 ? "\\f0" : "\\f", int(font), " \\fs", halfPoints, " \\charscalex", scale, "\\i0");
}

// The last "u" is what a reader without Unicode shows instead.
void AppendUnicodeEscape(std::string& text, char16_t code) { AppendMarkup(text, "\\u", int{code}, "u"); }

}  // namespace qavlexo
