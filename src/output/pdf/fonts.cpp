/*
 * Chooses, loads and encodes for the fonts of a PDF page. The language decides everything: CJK
 * text is converted to a code page and shown in a font known by name, other text goes as UTF-8 to
 * the embedded font. The fonts must be loaded before one is selected, and the Unicode map is
 * attached last, once the characters shown are known.
 */
#include "output/pdf/fonts.h"

#include "output/code_pages.h"
#include "output/font_tables.h"
#include "platform/unicode.h"

namespace qavlexo {
namespace {

constexpr char kTextFontFile[] = "PTS55F.ttf";

struct FontChoice {
  const char* name;
  const char* horizontalEncoding;
  const char* verticalEncoding;
};

// The encoding must agree with the bytes that EncodePdfText makes for the same language. The
// endings H and V stand for horizontal and vertical writing; UTF-8 serves both.
constexpr FontChoice ChooseFont(LanguageId language) {
  switch (language) {
    case LanguageId::kChineseSimplified:
      return {"SimSun,Bold", "GBK-EUC-H", "GBK-EUC-V"};
    case LanguageId::kChineseTraditional:
      return {"MingLiU,Bold", "ETen-B5-H", "ETen-B5-V"};
    case LanguageId::kJapanese:
      return {"MS-Mincho", "90ms-RKSJ-H", "90ms-RKSJ-V"};
    case LanguageId::kKoreanHangul:
    case LanguageId::kKoreanMixed:
      return {"DotumChe", "KSCms-UHC-H", "KSCms-UHC-HW-V"};
    default:
      return {"PTSans-Regular", "UTF-8", "UTF-8"};
  }
}

void LoadCjkPdfFonts(HPDF_Doc library) {
  for (const auto use : {HPDF_UseCNSEncodings, HPDF_UseCNSFonts, HPDF_UseCNTEncodings, HPDF_UseCNTFonts,
                         HPDF_UseJPEncodings, HPDF_UseJPFonts, HPDF_UseKREncodings, HPDF_UseKRFonts}) {
    use(library);
  }
}

// Always four digits, the highest first: 0x0416 gives <0416>.
std::string HexString(char16_t code) {
  std::string digits = "<";
  for (int shift = 12; shift >= 0; shift -= 4) digits += "0123456789ABCDEF"[code >> shift & 15];
  return digits + ">";
}

// The embedded font's codes are UTF-16 already. They are listed one by one, as not every reader gets ranges right.
std::string MakeToUnicodeMap(const std::set<char16_t>& codes) {
  // The CMap format allows no more entries in one section, so 250 codes make sections of 100, 100
  // and 50.
  constexpr size_t kMaxSectionLength = 100;
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Runs on from one section to the next, in step with the count of those done.
  auto code = codes.begin();
  for (size_t done = 0; done < codes.size(); done += kMaxSectionLength) {
    const size_t count = std::min(codes.size() - done, kMaxSectionLength);
    map += std::to_string(count) + " beginbfchar\n";
    for (size_t i = 0; i < count; ++i, ++code) map += HexString(*code) + ' ' + HexString(*code) + '\n';
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

WriterStatus CheckPdfTextFont(const std::string& dataFolder) {
  // Read for the status alone and then dropped; the library loads the file itself.
  std::string bytes;
  return ReadFontFile(dataFolder + kTextFontFile, bytes);
}

bool LoadPdfFonts(const PdfPage& page, const std::string& dataFolder) {
  LoadCjkPdfFonts(page.library.get());
  HPDF_UseUTFEncodings(page.library.get());
  // The library returns the font's name, or null on failure, which becomes the result.
  return HPDF_LoadTTFontFromFile(page.library.get(), (dataFolder + kTextFontFile).c_str(), /*embedding=*/HPDF_TRUE);
}

HPDF_Font SelectPdfFont(const PdfPage& page, LanguageId language, bool vertical) {
  const FontChoice choice = ChooseFont(language);
  return HPDF_GetFont(page.library.get(), choice.name, vertical ? choice.verticalEncoding : choice.horizontalEncoding);
}

std::optional<std::string> EncodePdfText(std::u16string_view text, LanguageId language) {
  return IsCjk(language) ? ConvertToCodePage(text, *CodePageOf(language)) : ToUtf8(text);
}

// The map that the library makes for itself is malformed.
bool MapGlyphsToUnicode(const PdfPage& page, LanguageId language, const std::set<char16_t>& shown) {
  // Nothing to map is a success: CJK fonts are not embedded, and without shown characters the map
  // would be empty.
  if (IsCjk(language) || shown.empty()) return true;
  // The direction does not matter, as this font has the same encoding for both, so the library
  // returns the font that the text used.
  const HPDF_Font font = SelectPdfFont(page, language, false);
  return font && ReplaceToUnicodeMap(font, MakeToUnicodeMap(shown));
}

}  // namespace qavlexo
