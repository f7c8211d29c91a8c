// The fonts of a PDF page. Latin and Cyrillic text embeds the glyphs that it uses; CJK text only names its font.
#pragma once

#include <set>

#include "output/output.h"
#include "output/pdf/page_objects.h"

namespace qavlexo {

// Whether the text font of the data folder can be embedded. The library takes a damaged font without complaint, and
// then writes the bytes that its table directory claims, however many that may be.
WriterStatus CheckPdfTextFont(const std::string& dataFolder);

[[nodiscard]] bool LoadPdfFonts(const PdfPage& page, const std::string& dataFolder);

// Null on failure.
HPDF_Font SelectPdfFont(const PdfPage& page, LanguageId language, bool vertical);

// The text as the language's font takes it, less the characters that it has no code for. Empty on failure.
std::optional<std::string> EncodePdfText(std::u16string_view text, LanguageId language);

// Lets readers search and copy the characters that were shown in the embedded font. Called once, after all text.
[[nodiscard]] bool MapGlyphsToUnicode(const PdfPage& page, LanguageId language, const std::set<char16_t>& shown);

}  // namespace qavlexo
