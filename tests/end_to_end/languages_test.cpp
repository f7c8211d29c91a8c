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

}  // namespace
}  // namespace qavlexo::test
