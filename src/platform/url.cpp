/*
 * Escapes byte by byte, so that "é" in UTF-8 becomes "%C3%A9", and a "%" already in the path
 * becomes "%25".
 */
#include "platform/url.h"

namespace qavlexo {

std::string PercentEncode(std::string_view path) {
  constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  // Unsigned, so that the shift of a byte from 0x80 up stays within the 16 digits.
  for (const unsigned char byte : path) {
    if (kPlain.find(byte) != kPlain.npos) {
      encoded += byte;
    } else {
      encoded += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
  }
  return encoded;
}

}  // namespace qavlexo
