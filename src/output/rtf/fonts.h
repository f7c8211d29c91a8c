// The fonts that a document names, and the controls that set text in them.
#pragma once

#include "output/rtf/rtf_page.h"

namespace qavlexo {

constexpr std::string_view kRtfFontTable =
    R"({\fonttbl{\f1\fcharset2 Symbol;}{\f00\fcharset0 SimSun;}{\f01\fcharset0 PMingLiU;})"
    R"({\f02\fcharset0 MS PMincho;}{\f03\fcharset0 Batang;}{\f04\fcharset0 Times New Roman;})"
    R"({\f05\fcharset0 Arial Narrow;}{\f06\fcharset0 Arial;}{\f16\fcharset177 Times New Roman;})"
    R"({\f26\fcharset177 Arial;}{\f23\fcharset161 Arial;}{\f30\fcharset0 Courier New;}})";

// Numbers in that table.
enum class RtfFont {
  kSimSun = 0,
  kPMingLiU = 1,
  kMsPMincho = 2,
  kBatang = 3,
  kTimesNewRoman = 4,
  kArialNarrow = 5,
  kArial = 6,
  kLatinInCjk = 16,
};

RtfFont SelectRtfFont(LanguageId language);

// The argument of \lang.
int GetRtfLanguageCode(LanguageId language);

// The size, in half points, of text that has no letter to go by.
int RtfSizeOfExtent(int pixels, const RtfPage& page);

// Also ends italics. The scale is that of the characters' widths, in percent.
void AppendFontControl(std::string& text, RtfFont font, int halfPoints, int scale);

void AppendUnicodeEscape(std::string& text, char16_t code);

}  // namespace qavlexo
