/*
 * Tells what a letter's shape gives away by looking its code up in constant sets. Most classes
 * pair a Latin set with a Cyrillic one, and a code belongs when either holds it, whatever the
 * page's language. Only the two questions about twins in the other case also consult that
 * language, through IsTwinOnThisPage.
 */
#include "correction/glyphs/shape_classes.h"

#include "correction/glyphs/scripts.h"

namespace qavlexo::correction {
namespace {

struct Shape {
  CodeSet latin;
  CodeSet cyrillic;
};

constexpr bool Has(const Shape& shape, char16_t code) { return IsIn(code, shape.latin) || IsIn(code, shape.cyrillic); }

constexpr Shape kSameShapeCapitals{
    .latin = MakeCodeSet(u"01 COPSUVWXZ clopsuvwxz Ç Ì..Ï Ò..Ö Ø..Ý øý ĆćČčĪīĮįıŐőŚśŞŠšŪū Ů..ų Ź..ž"),
    .cyrillic = MakeCodeSet(u"ЄІЇЎ ВГД Ж..Я єіїў Ґ..ғ ҚқҢң Ү..ҳ ҺһӘәӨө")};

// Close to kSameShapeCapitals but not equal to it: K and the small ж are only here, while 1, l and
// ı are only there.
constexpr Shape kCaseAmbiguous{
    .latin = MakeCodeSet(u"0 CKOPSUVWXZ copsuvwxz Ç Ì..Ï Ò..Ö Ø..Ý ç ì..ï ò..ö ø..ý ĆćČčĪīĮįŐőŚś Ş..š Ūū Ů..ų Ź..ž"),
    .cyrillic = MakeCodeSet(u"ЄІЇЎ ВГД Ж..Я вгд ж..я єіїў Ґ..ғ ҚқҢң Ү..ҳ ҺһӘәӨө")};

// Small à, è, ñ and ń are missing though their capitals are in; kAccentedSmall holds them, so both
// tests are needed to cover the two cases.
constexpr Shape kAccentAbove{
    .latin = MakeCodeSet(u"À..Å È..Ï Ñ..Ö Ù..Ý ì..ï ò..ö ù..ý ĆćČčĖĚĪīİŃŇŐőŘŚśŠšŤŪū Ů..ű Ÿ..ž"),
    .cyrillic = MakeCodeSet(u"ЁЇЎЙйёїў")};

constexpr Shape kHookBelow{.latin = MakeCodeSet(u"ÇçĄąĘęĢģĮįĶķĻļŅņŖŗŞşŲų"), .cyrillic = MakeCodeSet(u"ДЦЩдцщҚқҢңҲҳ")};

constexpr Shape kTall{.latin = MakeCodeSet(u"A..Z bdfhkl À..Ë ÑØÝßå ĀāĆć Č..ď ĒēĖėĚěĞĪī Ł..ń ŐőŒŚśŞŠšŪū Ů..ű Ÿ..ž"),
                      .cyrillic = MakeCodeSet(u"Ё..Я бйфёії ҐґҒҮҰҺһӘӨ")};

// Small i, j and t are in neither this set nor kTall, so a letter that is not tall need not be of
// x-height.
constexpr Shape kXHeight{.latin = MakeCodeSet(u"acemnorsuvwxz æøıœ"),
                         .cyrillic = MakeCodeSet(u"авг е..и к..п стхчш ъ..я єғә")};

constexpr Shape kRoundXHeight{.latin = MakeCodeSet(u"aemnræœ"), .cyrillic = MakeCodeSet(u"ае")};

constexpr Shape kAboveAndBelow{.latin = MakeCodeSet(u"()@ jýĘĢģĮįĶķŖ"), .cyrillic = MakeCodeSet(u"ДФЦЩфўҚҢҲ")};

constexpr Shape kDescenders{.latin = MakeCodeSet(u"gpqyąęŗų"), .cyrillic = MakeCodeSet(u"руфцщқңүұҳ")};

// Neither descender set contains the other: p is only in kDescenders, while j, ¡, ¿ and д are only
// here.
constexpr Shape kDescendersAlt{.latin = MakeCodeSet(u"gjqy¡¿ÿąęğŗ"), .cyrillic = MakeCodeSet(u"дцщ")};

constexpr Shape kPLikeCapitals{.latin = MakeCodeSet(u"P"), .cyrillic = MakeCodeSet(u"РУДҚҮҰ")};

constexpr CodeSet kAccentedSmall = MakeCodeSet(u"àáâãåèéêñěńň");

constexpr CodeSet kLatinPunctuation = MakeCodeSet(u"!\" '../ :..? []^_`{}~«»");
constexpr std::u16string_view kOtherPunctuation = u"‘’“”、。！，？";

// The order is the result of LatinOnlyLetterIndex: d gives 1 and L gives 2, so an insertion shifts
// every later index.
constexpr std::u16string_view kLatinOnlyLetters = u"jdLJFfGghRrSsZztQqD";

// Twins in one alphabet only: the Turkish i and İ, and the 3 that stands for both cases of the Cyrillic ze.
bool IsTwinOnThisPage(char16_t code) {
  return (IsTurkishPage() && (code == u'i' || code == u'İ')) || (IsCyrillicPage() && code == u'3');
}

}  // namespace

// Just one of the two lists is consulted, so a new mark belongs in the one on its side of the
// limit.
bool IsPunctuation(char16_t code) {
  return code < CodeSet::kLimit ? IsIn(code, kLatinPunctuation) : IsOneOf(code, kOtherPunctuation);
}

bool IsSameShapeCapital(char16_t code) { return Has(kSameShapeCapitals, code) || IsTwinOnThisPage(code); }
bool IsCaseAmbiguous(char16_t code) { return Has(kCaseAmbiguous, code) || IsTwinOnThisPage(code); }
bool HasAccentAbove(char16_t code) { return Has(kAccentAbove, code); }
bool HasHookBelow(char16_t code) { return Has(kHookBelow, code); }
bool IsTallLetter(char16_t code) { return Has(kTall, code); }
bool IsXHeightLetter(char16_t code) { return Has(kXHeight, code); }
bool IsRoundXHeightLetter(char16_t code) { return Has(kRoundXHeight, code); }
bool IsAboveAndBelow(char16_t code) { return Has(kAboveAndBelow, code); }
bool IsDescenderLetter(char16_t code) { return Has(kDescenders, code); }
bool IsDescenderLetterAlt(char16_t code) { return Has(kDescendersAlt, code); }
bool IsAccentedSmall(char16_t code) { return IsIn(code, kAccentedSmall); }
bool IsPLikeCapital(char16_t code) { return Has(kPLikeCapitals, code); }

int LatinOnlyLetterIndex(char16_t code) {
  const size_t index = kLatinOnlyLetters.find(code);
  return index == kLatinOnlyLetters.npos ? 0 : int(index);
}

}  // namespace qavlexo::correction
