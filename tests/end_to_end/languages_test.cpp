#include "end_to_end/host.h"
#include "support/prose.h"

namespace qavlexo::test {
namespace {

using Languages = Host;

TEST_F(Languages, EveryAlphabeticOneReadsItsPage) {
  for (const Prose& prose : AlphabeticProse()) {
    for (const char* font : {"Liberation Serif 12", "DejaVu Sans 10"}) {
      const std::string text = Read(ParagraphPage(prose.text, {.font = font, .language = prose.tag}), prose.language);
      EXPECT_GE(TextAccuracy(prose.text, text), 98) << prose.tag << " in " << font << ":\n" << text;
    }
  }
}

// The comma under Ģ, Ķ and Ņ stands apart from its letter, below the baseline: the line must take it in, and the cell
// of the letter must keep it.
TEST_F(Languages, LatvianCapitalsKeepTheirCommas) {
  const std::string text = "Vakarā Ņina un Ģirts gāja mājās.\n\nMēs redzējām Ķemeru parku.";
  for (const char* font : {"Carlito 11", "Liberation Sans 11"}) {
    const std::string read = Read(ParagraphPage(text, {.font = font, .language = "lv"}), QAVLEXO_LANGUAGE_LATVIAN);
    for (const char* word : {"Ņina", "Ģirts", "Ķemeru"}) EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
  }
}

}  // namespace
}  // namespace qavlexo::test
