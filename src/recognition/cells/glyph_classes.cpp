/*
 * Sorts recognised codes into shape classes by looking them up in lists of characters. Each class
 * is a GlyphClass with one list for all pages and further lists for a script or a language, and
 * IsInClass picks the lists that apply. The loaded language is read anew on each call, so the same
 * code can change class when another language is loaded. Classes overlap, and a code may belong to
 * several.
 */
#include "recognition/cells/glyph_classes.h"

#include <string_view>

#include "base/language.h"
#include "base/strings.h"

namespace qavlexo {
namespace {

// The members of a class on every page, and those that a script or a language adds.
struct GlyphClass {
  // A list that a class does not name stays empty and adds nothing.
  std::u16string_view everywhere;
  std::u16string_view unlessCyrillic;
  std::u16string_view latin;
  std::u16string_view french;
  std::u16string_view spanish;
  std::u16string_view turkish;
  std::u16string_view cyrillic;  // its letters are Cyrillic ones, whatever they look like
  std::u16string_view cjk;
};

// Has no list for every page, because the scripts share too little: a plain comma is small
// punctuation on Latin and Cyrillic pages, but not on CJK ones.
constexpr GlyphClass kSmallPunct = {
    .latin = u"\"',-.:;^_`“„",
    .cyrillic = u"\"',-.:;^_`“„’",
    .cjk = u"‘’“”、。，",
};

constexpr GlyphClass kSymbols = {
    .everywhere = u"!#$%&()*+/<=>?@[\\]{|}~¡£©«®»¿€￥",
    .cjk = u"「」（）",
};

constexpr GlyphClass kCapHeight = {
    .everywhere = u"!$%&()246789ADEFGIJLNPQRYdfhijk",
    .unlessCyrillic = u"3BHKMb",
    .latin = u"ÀÁÂÃÄÅÆÈÉÊËÑß",
    .french = u"ŒŸ",
    .spanish = u"¡¿",
    .turkish = u"Ğğ",
    .cyrillic = u"ЁАБЕУб",
};

constexpr GlyphClass kDescender = {
    .everywhere = u"gpqy",
    .cyrillic = u"у",
};

constexpr GlyphClass kXHeight = {
    .everywhere = u"acemnorstuvwxz",
    .latin = u"æıœ",
    .cyrillic = u"авгдежзиклмнопстхчшъыьэюяё",
};

// Shares '0', 'C', 'S' and others with kRound, as these shapes occur at both heights. Such a code
// is believable for a tall cell and for a low one.
constexpr GlyphClass kTall = {
    .everywhere = u"!#$%&()/0123456789?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]bdfghijklpqty",
    .latin = u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåçèéêëìíîïðñòóôõöùúûüýþÿ",
    .french = u"ŒŸ",
    .spanish = u"¡¿",
    .turkish = u"ĞğİŞş",
    .cyrillic = u"ЁАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯбдйруфщё",
};

constexpr GlyphClass kWide = {
    .everywhere = u"0AGMOWm",
    .latin = u"ÒÓÔÕÖ",
    .french = u"ÆæŒœ",
    .turkish = u"Ğ",
    .cyrillic = u"ЖМОФШЩмшщ",
};

constexpr GlyphClass kRound = {
    .everywhere = u"0CSUVWXZacemnorstuvwxz«»",
    .latin = u"ÑÒÓÔÕÖÙÚÛÜàáâãäåæçèéêëıœ",
    .cyrillic = u"3ВГДЖЗИЙКЛМНОПСТХЦЧШЩЪЫЬЭЮЯаеё",
};

// Without a Cyrillic list, a Cyrillic page trusts just the five letters of the common list.
constexpr GlyphClass kTrustedSmall = {
    .everywhere = u"inrst",
    .latin = u"ìíîï",
};

bool IsInClass(char16_t code, const GlyphClass& members) {
  const LanguageId language = g_languageId;
  if (IsOneOf(code, members.everywhere)) return true;
  // Cyrillic ends the search here, so the lists below, unlessCyrillic included, are never asked on
  // such a page. A Latin letter counts there only through the common list or the Cyrillic one.
  if (IsCyrillic(language)) return IsOneOf(code, members.cyrillic);
  return IsOneOf(code, members.unlessCyrillic) || (IsLatin(language) && IsOneOf(code, members.latin)) ||
         (language == LanguageId::kFrench && IsOneOf(code, members.french)) ||
         (language == LanguageId::kSpanish && IsOneOf(code, members.spanish)) ||
         (language == LanguageId::kTurkish && IsOneOf(code, members.turkish)) ||
         (IsCjk(language) && IsOneOf(code, members.cjk));
}

}  // namespace

bool IsSmallPunct(char16_t code) { return IsInClass(code, kSmallPunct); }
// Small punctuation is part of this wider class, so a code added to kSmallPunct needs no second
// entry in kSymbols.
bool IsPunctOrSymbol(char16_t code) { return IsSmallPunct(code) || IsInClass(code, kSymbols); }
bool IsCapHeightGlyph(char16_t code) { return IsInClass(code, kCapHeight); }
bool IsDescenderGlyph(char16_t code) { return IsInClass(code, kDescender); }
bool IsXHeightGlyph(char16_t code) { return IsInClass(code, kXHeight); }
bool IsTallGlyph(char16_t code) { return IsInClass(code, kTall); }
bool IsWideGlyph(char16_t code) { return IsInClass(code, kWide); }
bool IsRoundGlyph(char16_t code) { return IsInClass(code, kRound); }
bool IsTrustedSmallLetter(char16_t code) { return IsInClass(code, kTrustedSmall); }
// The one class here that does not depend on the loaded language.
bool IsThinGlyphCode(char16_t code) { return IsOneOf(code, u"\r!()/1:IJ\\fijl「"); }

}  // namespace qavlexo
