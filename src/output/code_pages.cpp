/*
 * Turns UTF-16 text into the bytes of a Windows code page, or into UTF-16 bytes of either order.
 * For a code page, iconv decodes each candidate code once, and the results are stored in reverse,
 * from character to code. One such table is kept in a global, so calls that stay with one code
 * page build it once, while calls that alternate build it anew each time.
 */
#include "output/code_pages.h"

#include <iconv.h>

#include "base/arithmetic.h"

namespace qavlexo {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;

// The code of each character beyond ASCII in the code page used last; 0 for none.
struct ReverseTable {
  // Empty until the first build, so that it differs from whatever code page is asked for first.
  std::optional<CodePage> codePage;
  std::array<uint16_t, 0x10000> codes;
};
ReverseTable g_reverseTable;

// Relies on the numbers: the two-byte pages run up to 950, the single-byte ones start at 1250.
bool IsDoubleByte(CodePage codePage) { return codePage <= CodePage::kBig5; }

bool IsPrivateUse(char16_t character) { return InRange(character, 0xE000, 0xF8FF); }

// Vendors disagree on what these codes mean.
bool IsDisputed(uint16_t code, CodePage codePage) {
  return codePage == CodePage::kBig5 && InRange(code, 0xC6A1, 0xC7FC);
}

// 0 unless the one or two bytes of `code` are exactly one character.
char16_t Decode(iconv_t decoder, uint16_t code) {
  char bytes[] = {char(code >> 8), char(code)};
  size_t bytesLeft = code > 0xFF ? 2 : 1;
  char* next = std::end(bytes) - bytesLeft;
  uint8_t unit[2];
  size_t room = sizeof unit;
  char* free = reinterpret_cast<char*>(unit);
  // Room for one UTF-16 unit is all the converter gets. Two characters, or one that takes a
  // surrogate pair, would need four bytes and fail.
  const bool decoded = iconv(decoder, &next, &bytesLeft, &free, &room) != size_t(-1) && room == 0;
  return decoded ? unit[0] << 8 | unit[1] : 0;
}

// Adds what the loop over two-byte codes, which starts at 0x8140, does not reach. For Shift-JIS,
// 0xB1 belongs to 0xFF61 + 0x10 = 0xFF71.
void AddSingleByteCodes(CodePage codePage, ReverseTable& table) {
  constexpr char16_t kEuro = 0x20AC;
  constexpr char16_t kFirstHalfWidthKatakana = 0xFF61;
  if (codePage == CodePage::kGbk) table.codes[kEuro] = 0x80;
  if (codePage != CodePage::kShiftJis) return;
  for (int code = 0xA1; code <= 0xDF; ++code) table.codes[kFirstHalfWidthKatakana + code - 0xA1] = code;
}

// The system's converter is only asked to decode: its encoder picks other codes for characters that have two.
bool BuildReverseTable(CodePage codePage, ReverseTable& table) {
  const iconv_t decoder = iconv_open("UTF-16BE", ("CP" + std::to_string(int(codePage))).c_str());
  // Returns before the table is touched, so the previous one stays valid together with its code
  // page.
  if (decoder == iconv_t(-1)) return false;
  table.codes.fill(0);
  const auto [first, last] = IsDoubleByte(codePage) ? std::pair(0x8140, 0xFEFE) : std::pair(0x80, 0xFF);
  // Codes must rise here: a later one overwrites an earlier one for the same character.
  for (int code = first; code <= last; ++code) {
    const char16_t character = Decode(decoder, code);
    if (character != 0 && !IsPrivateUse(character) && !IsDisputed(code, codePage)) table.codes[character] = code;
  }
  iconv_close(decoder);
  AddSingleByteCodes(codePage, table);
  table.codePage = codePage;
  return true;
}

}  // namespace

std::optional<CodePage> CodePageOf(LanguageId language) {
  using enum LanguageId;
  switch (language) {
    case kChineseSimplified:
      return CodePage::kGbk;
    case kChineseTraditional:
      return CodePage::kBig5;
    case kJapanese:
      return CodePage::kShiftJis;
    case kKoreanHangul:
    case kKoreanMixed:
      return CodePage::kUhc;
    case kCzech:
    case kHungarian:
    case kPolish:
      return CodePage::kCentralEuropean;
    case kTurkish:
    case kUzbekLatin:
      return CodePage::kTurkish;
    case kEstonian:
    case kLatvian:
    case kLithuanian:
      return CodePage::kBaltic;
    case kNone:
      return std::nullopt;
    default:
      return IsCyrillic(language) ? CodePage::kCyrillic : CodePage::kWestern;
  }
}

std::optional<std::string> ConvertToCodePage(std::u16string_view text, CodePage codePage) {
  if (g_reverseTable.codePage != codePage && !BuildReverseTable(codePage, g_reverseTable)) return std::nullopt;
  std::string bytes;
  for (const char16_t character : text) {
    // Each unit is looked up by itself. Surrogates have no entry, so a character beyond the first
    // 65536 is dropped whole.
    const uint16_t code = character < kFirstNonAscii ? character : g_reverseTable.codes[character];
    if (code > 0xFF) bytes += char(code >> 8);
    // Code 0 means a missing character, except for the null character, which is written as a zero
    // byte.
    if (code != 0 || character == 0) bytes += char(code);
  }
  return bytes;
}

std::string SwapUtf16Bytes(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) bytes += {char(unit >> 8), char(unit)};
  return bytes;
}

std::string CopyUtf16Le(std::u16string_view text) {
  std::string bytes;
  // Shifts instead of a memory copy make the result independent of the machine's byte order.
  for (const char16_t unit : text) bytes += {char(unit), char(unit >> 8)};
  return bytes;
}

}  // namespace qavlexo
