/*
 * Answers what is known about a letter from a table sorted by code and built at compile time.
 * BuildCharAttrTable enters the letters of kLetters with their script and case, sorts them, then
 * adds the bits of kShapes; LookupCharAttr finds a code by binary search. IsConfusableGlyph adds a
 * short list of its own and one rule that depends on the loaded language.
 */
#include "recognition/cells/char_attributes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/language.h"
#include "base/strings.h"

namespace qavlexo {
namespace {

struct AttrMembers {
  uint16_t flags;
  std::u16string_view codes;
};

// Every listed code stands here once. The apostrophe counts as a Cyrillic letter because Ukrainian words hold it.
constexpr AttrMembers kLetters[] = {
    {kAttrLatin | kAttrCapital,
     u"ABCDEFGHIJKLMNOPQRSTUVWXYZ¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞĀĂĄĆĈĊČĎĐĒĖĘĚĞĠĢĦĨĪĮİĶĹĻĽŁŃŅŇŊŌŐŒŔŖŘŚŞŠŤŨŪŮŰŲŴŶŸŹŻŽ"
     u"ƏȘȚẼỸ"},
    {kAttrLatin | kAttrSmall,
     u"abcdefghijklmnopqrstuvwxyz¡àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿāăąćĉċčďđēėęěğġģħĩīįıķĺļľłńņňŋōőœŕŗřśşšťũūůűųŵŷźżž"
     u"șțəẽỹ"},
    {kAttrLatin, u"ßʔ"},
    {kAttrCyrillic | kAttrCapital, u"ЁЂЃЄЅІЇЈЉЊЋЌЎЏАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐҒҖҚҢҮҰҲҶҺӘӢӨӮ"},
    {kAttrCyrillic | kAttrSmall, u"абвгдежзийклмнопрстуфхцчшщъыьэюяёђѓєѕіїјљњћќўџґғҗқңүұҳҷһәӣөӯ"},
    {kAttrCyrillic, u"’"},
};

// Latin members first, then the Cyrillic ones.
constexpr AttrMembers kShapes[] = {
    {kAttrNarrowStem, u"Iil¡ÌÍÎÏìíîïĨĩĪīĮįİıĺļľł"},
    {kAttrNarrowStem, u"ІЇіїҐґ"},
    {kAttrSignAbove,
     u"ij¡¿ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåèéêëìíîïñòóôõöùúûüýÿĀāĂăĆćĈĉĊċČčĎĒēĖėĚěĞğĠġĨĩĪīįİĹĺŃńŇňŌōŐőŔŕŚśŠšŤŨũŪūŮů"
     u"ŰűŴŵŶŷŸŹźŻżŽžẼẽỸỹ"},
    {kAttrSignAbove, u"ЁЃЇЙйёѓіїјӢӣӮӯ"},
    {kAttrSignBelow, u"ÇçĄąĘęĮįĶķŅņŞşŲųȘșȚț"},
    {kAttrSignBelow, u"Џџ"},
    {kAttrSignUpperRight, u"ďĽľ"},
    {kAttrSignUpperRight, u"Ґґ"},
    {kAttrDescenderTail, u"ДЦЩдцщҖҗҚқҢңҲҳҶҷ"},
    {kAttrSameShapeInBothCases,
     u"CKOPSUVWXZckopsuvwxzÇÒÓÔÕÖØÙÚÛÜÞçòóôõöøùúûüþĆćĈĉĊċČčĨĩĪīĶķŌōŐŚśŞşŠšŨũŪūŮůŰűŲųŴŵŶŷŹźŻżŽžƏȘșə"},
    {kAttrSameShapeInBothCases,
     u"ЃЄЅЇЉЊЌЎЏВГДЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯвгджзийклмнопрстуфхцчшщъыьэюяѓєѕїљњќўџҐґҒғҖҗҚқҢңҮүҰұҲҳҶҷҺһӘәӢӣӨөӮӯ"},
    {kAttrSpecial, u"¡¿ßʔ’"},
};

struct CharAttrEntry {
  char16_t code;
  uint16_t flags;
};

using CharAttrTable = std::array<CharAttrEntry, 349>;

constexpr CharAttrTable BuildCharAttrTable() {
  CharAttrTable table{};
  size_t count = 0;
  for (const AttrMembers& letters : kLetters) {
    for (const char16_t code : letters.codes) table.at(count++) = {code, letters.flags};
  }
  // The sort must stand between the two loops: letters are entered in list order, and the binary
  // search below needs ascending codes.
  std::ranges::sort(table, {}, &CharAttrEntry::code);
  for (const AttrMembers& shape : kShapes) {
    for (const char16_t code : shape.codes) {
      // A code in kShapes must also stand in kLetters, or its bits land on the next higher letter.
      // Bits from several shapes add up: 'i' ends with 1 + 256 + 4 + 8 = 269.
      std::ranges::lower_bound(table, code, {}, &CharAttrEntry::code)->flags |= shape.flags;
    }
  }
  return table;
}

constexpr CharAttrTable kCharAttrTable = BuildCharAttrTable();
// 'A' is the lowest listed code, and unfilled entries would keep code 0 and sort before it. One
// letter too many makes at() throw, which also stops the build, so the array size has to follow
// the lists.
static_assert(kCharAttrTable.front().code == u'A', "the table is larger than the lists of letters");

}  // namespace

uint16_t LookupCharAttr(char16_t code) {
  const auto entry = std::ranges::lower_bound(kCharAttrTable, code, {}, &CharAttrEntry::code);
  // The search stops at the first code that is not lower, so the code must be compared: '5' lands
  // on 'A' and gets kAttrNotListed alone.
  return entry != kCharAttrTable.end() && entry->code == code ? entry->flags : uint16_t{kAttrNotListed};
}

bool IsConfusableGlyph(char16_t code) {
  constexpr char16_t kCyrillicEs = u'\u0421';  // С
  // The Cyrillic letter looks just like the Latin C in the list, but counts only while a Cyrillic
  // language is loaded.
  return IsOneOf(code, u"(05CQSfgijr") || IsNarrowStem(code) || (IsCyrillic(g_languageId) && code == kCyrillicEs);
}

}  // namespace qavlexo
