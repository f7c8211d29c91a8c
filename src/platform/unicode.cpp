/*
 * Converts between UTF-8 and UTF-16 through one char32_t code at a time. Towards UTF-16, each step
 * takes at least one byte off the front of a view, so the loop ends; towards UTF-8, the loop looks
 * one unit ahead for the second half of a pair.
 */
#include "platform/unicode.h"

#include <bit>
#include <cstdint>

namespace qavlexo {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogateOf(char32_t range, char32_t code) { return (code & ~0x3FFu) == range; }

// `text` must not be empty.
char32_t TakeUtf8Char(std::string_view& text) {
  const uint8_t lead = text.front();
  const int length = std::countl_one(lead);
  text.remove_prefix(1);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;
  char32_t code = lead & 0x7F >> length;
  for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
    // The byte that breaks the sequence is not taken, so the next call reads it as a lead: E2 41
    // gives U+FFFD and then "A".
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
  }
  return code <= 0x10FFFF ? code : kReplacement;
}

}  // namespace

void EncodeUtf8Char(std::string& destination, char32_t code) {
  constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  // U+20AC needs two trailing bytes and becomes E2 82 AC.
  const int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < kFirstSupplementary ? 2 : 3;
  destination += char(kLeadBits[trailing] | code >> 6 * trailing);
  for (int i = trailing - 1; i >= 0; --i) destination += char(0x80 | (code >> 6 * i & 0x3F));
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (IsSurrogateOf(kHighSurrogates, code) && i + 1 < text.size() && IsSurrogateOf(kLowSurrogates, text[i + 1])) {
      // Steps past the low half as well: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = kFirstSupplementary + ((code - kHighSurrogates) << 10) + (text[++i] - kLowSurrogates);
    }
    EncodeUtf8Char(bytes, code);
  }
  return bytes;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t code = TakeUtf8Char(text);
    if (code < kFirstSupplementary) {
      units += char16_t(code);
    } else {
      units += char16_t(kHighSurrogates + ((code - kFirstSupplementary) >> 10));
      // 0x10000 has no bits among the low ten, so it need not be subtracted here.
      units += char16_t(kLowSurrogates + (code & 0x3FF));
    }
  }
  return units;
}

}  // namespace qavlexo
