// UTF-16 text as bytes. For UTF-8 there is ToUtf8 in platform/unicode.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/language.h"

namespace qavlexo {

// The values are the Windows numbers.
enum class CodePage {
  kShiftJis = 932,
  kGbk = 936,
  kUhc = 949,
  kBig5 = 950,
  kCentralEuropean = 1250,
  kCyrillic = 1251,
  kWestern = 1252,
  kTurkish = 1254,
  kBaltic = 1257,
};

// Empty for LanguageId::kNone only.
std::optional<CodePage> CodePageOf(LanguageId language);

// A character that the code page lacks is dropped; one that it has twice gets the higher code. Empty when the system
// has no converter for the code page.
std::optional<std::string> ConvertToCodePage(std::u16string_view text, CodePage codePage);

// High byte first, and low byte first.
std::string SwapUtf16Bytes(std::u16string_view text);
std::string CopyUtf16Le(std::u16string_view text);

}  // namespace qavlexo
