// Pages set in old faces and printed as old books were: italic whose thin arches break, under ink that a dark
// threshold has eaten into.
#include <gmock/gmock.h>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

using OldPrint = Host;

Picture InkedPage(const std::string& text, const std::string& font) {
  Picture page = BlankPicture(1800, 700);
  DrawText(page, 100, 100, text, {.font = font, .lineSpacing = 1.6});
  return Convert(page, "-blur 0x1 -threshold 52% -blur 0x0.5");
}

// The arches of an italic 'm' are thin where they leave a stroke, and there the ink breaks: the first or the last
// stroke stands apart, leaning towards the rest, and each 'm' came out as "ln", "in" or "nl".
TEST_F(OldPrint, AnItalicMKeepsItsStrokes) {
  const struct {
    const char* text;
    EngineLanguage language;
  } pages[] = {
      {"Demain matin nous irons chez le meunier\nqui moud le blé de tout le hameau.", QAVLEXO_LANGUAGE_FRENCH},
      {"The summer came to the mill at home,\nand my mother made some jam for them.", QAVLEXO_LANGUAGE_ENGLISH},
  };
  for (const char* font : {"P052 Italic 13", "TeX Gyre Pagella Italic 13"}) {
    for (const auto& [text, language] : pages) {
      const std::string read = Read(InkedPage(text, font), language);
      EXPECT_GE(TextAccuracy(text, read), 85) << font << ": " << read;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
