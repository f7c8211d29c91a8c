/*
 * Translates between letters and their one-byte dictionary codes, and between capitals and small
 * letters, by lookup in tables that are filled at compile time from short lists of ranges. Latin
 * and Cyrillic letters overlap in their codes, so coding needs no language while decoding does.
 * The order of the Latin ranges and the base of the Cyrillic ones fix the code of each letter: a
 * change there would no longer fit word lists stored with the old codes.
 */
#include "correction/dictionary/letter_codes.h"

#include <array>

namespace qavlexo::dictionary {
namespace {

struct CodeRange {
  char16_t first, last;
};

// In this order they take the codes that the ASCII letters leave free.
constexpr CodeRange kFurtherLatinLetters[] = {
    {0x00A1, 0x00A1}, {0x00BF, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x0113}, {0x0116, 0x011B}, {0x011E, 0x0123},
    {0x0126, 0x012B}, {0x012E, 0x0131}, {0x0136, 0x0137}, {0x0139, 0x013E}, {0x0141, 0x0148}, {0x014A, 0x014D},
    {0x0150, 0x015B}, {0x015E, 0x0161}, {0x0164, 0x0165}, {0x0168, 0x016B}, {0x016E, 0x017E}, {0x018F, 0x018F},
    {0x0218, 0x021B}, {0x0259, 0x0259}, {0x0294, 0x0294}, {0x1EBC, 0x1EBD}, {0x1EF8, 0x1EF9}};

// Base of the Cyrillic codes. The highest letter, U+04EF, gets 0xEE, which stays below
// kNoLetterCode.
constexpr char16_t kFirstCyrillicLetter = 0x0401;
constexpr CodeRange kCyrillicLetters[] = {{0x0401, 0x040C}, {0x040E, 0x044F}, {0x0451, 0x045C}, {0x045E, 0x045F},
                                          {0x0490, 0x0493}, {0x0496, 0x0497}, {0x049A, 0x049B}, {0x04A2, 0x04A3},
                                          {0x04AE, 0x04B3}, {0x04B6, 0x04B7}, {0x04BA, 0x04BB}, {0x04D8, 0x04D9},
                                          {0x04E2, 0x04E3}, {0x04E8, 0x04E9}, {0x04EE, 0x04EF}};

// Capitals whose small letters lie `distance` further on. At a distance of 1 the two cases alternate.
struct CaseRange {
  // Both ends are capitals and belong to the range.
  char16_t first, last;
  // Negative for U+0178, whose small letter U+00FF comes before it.
  int distance;
};

constexpr CaseRange kCapitals[] = {{u'A', u'Z', 0x20},     {0x00C0, 0x00D6, 0x20},
                                   {0x00D8, 0x00DE, 0x20}, {0x0100, 0x0112, 1},
                                   {0x0116, 0x011A, 1},    {0x011E, 0x0122, 1},
                                   {0x0126, 0x012A, 1},    {0x012E, 0x0130, 1},
                                   {0x0136, 0x0136, 1},    {0x0139, 0x013D, 1},
                                   {0x0141, 0x0147, 1},    {0x014A, 0x014C, 1},
                                   {0x0150, 0x015A, 1},    {0x015E, 0x0160, 1},
                                   {0x0164, 0x0164, 1},    {0x0168, 0x016A, 1},
                                   {0x016E, 0x0176, 1},    {0x0178, 0x0178, 0x00FF - 0x0178},
                                   {0x0179, 0x017D, 1},    {0x018F, 0x018F, 0x0259 - 0x018F},
                                   {0x0218, 0x021A, 1},    {0x0401, 0x040C, 0x50},
                                   {0x040E, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
                                   {0x0490, 0x0492, 1},    {0x0496, 0x0496, 1},
                                   {0x049A, 0x049A, 1},    {0x04A2, 0x04A2, 1},
                                   {0x04AE, 0x04B2, 1},    {0x04B6, 0x04B6, 1},
                                   {0x04BA, 0x04BA, 1},    {0x04D8, 0x04D8, 1},
                                   {0x04E2, 0x04E2, 1},    {0x04E8, 0x04E8, 1},
                                   {0x04EE, 0x04EE, 1},    {0x1EBC, 0x1EBC, 1},
                                   {0x1EF8, 0x1EF8, 1}};

// One past the highest letter in the ranges, U+1EF9. The tables are indexed by letter, so a range
// beyond this would fail to compile.
constexpr char16_t kLetterLimit = 0x1EFA;

struct LetterTables {
  std::array<uint8_t, kLetterLimit> codes;
  std::array<char16_t, 256> latinLetters, cyrillicLetters;  // 0 for a code that is not in use
  std::array<char16_t, kLetterLimit> lower, upper;          // 0 without a partner
};

constexpr void AddCodes(LetterTables& tables) {
  // Zero will not do for a letter without a code, because U+00A1 and U+0401 have the code 0.
  tables.codes.fill(kNoLetterCode);
  const auto add = [&](auto& letters, char16_t letter, int code) {
    tables.codes[letter] = uint8_t(code);
    letters[code] = letter;
  };
  for (const CodeRange range : {CodeRange{u'A', u'Z'}, CodeRange{u'a', u'z'}}) {
    // ASCII letters are their own codes, 65 to 90 and 97 to 122.
    for (char16_t letter = range.first; letter <= range.last; ++letter) add(tables.latinLetters, letter, letter);
  }
  int code = 0;
  for (const CodeRange range : kFurtherLatinLetters) {
    for (char16_t letter = range.first; letter <= range.last; ++letter) {
      add(tables.latinLetters, letter, code);
      // Jumps over both ASCII cases and the six codes between them: U+0100 gets 64 and U+0101 gets
      // 123. The 176 letters end at 233, below kNoLetterCode.
      code = code + 1 == 'A' ? 'z' + 1 : code + 1;
    }
  }
  for (const CodeRange range : kCyrillicLetters) {
    for (char16_t letter = range.first; letter <= range.last; ++letter) {
      add(tables.cyrillicLetters, letter, letter - kFirstCyrillicLetter);
    }
  }
}

constexpr void AddCasePairs(LetterTables& tables) {
  for (const CaseRange range : kCapitals) {
    // Where the cases alternate, every second letter is a capital: U+0100 pairs with U+0101, then
    // U+0102 with U+0103. Steps of 1 would take small letters for capitals.
    for (char16_t capital = range.first; capital <= range.last; capital += range.distance == 1 ? 2 : 1) {
      tables.lower[capital] = char16_t(capital + range.distance);
      tables.upper[capital + range.distance] = capital;
    }
  }
}

constexpr LetterTables kTables = [] {
  // The zeros from this initialisation are what marks unused codes and missing partners.
  LetterTables tables{};
  AddCodes(tables);
  AddCasePairs(tables);
  return tables;
}();

}  // namespace

uint8_t MapDictCode(char16_t letter) { return letter < kLetterLimit ? kTables.codes[letter] : kNoLetterCode; }

std::optional<char16_t> UnmapDictCode(uint8_t code, LanguageId language) {
  // Goes by the order of the languages: those written in Cyrillic must not come before kRussian.
  // Code 65 is A in the Latin table and U+0442 in the Cyrillic one. kNoLetterCode is unused in
  // both and gives nullopt.
  const char16_t letter = (language >= LanguageId::kRussian ? kTables.cyrillicLetters : kTables.latinLetters)[code];
  return letter != 0 ? std::optional(letter) : std::nullopt;
}

char16_t FoldCase(LetterCase wanted, char16_t letter, LanguageId language) {
  const bool lowering = wanted == LetterCase::kLower;
  if (language == LanguageId::kTurkish) {
    if (letter == u'I' || letter == u'ı') return lowering ? u'ı' : u'I';
    if (letter == u'İ' || letter == u'i') return lowering ? u'i' : u'İ';
  }
  const char16_t partner = letter < kLetterLimit ? (lowering ? kTables.lower : kTables.upper)[letter] : 0;
  return partner != 0 ? partner : letter;
}

}  // namespace qavlexo::dictionary
