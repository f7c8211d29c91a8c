#include <gtest/gtest.h>

#include "layout/analysed_page.h"

namespace qavlexo::test {
namespace {

TEST(Marks, AtTheEndsOfALineAndOnItsLettersLieInsideIt) {
  Picture page = BlankPicture(kA4Width, kA4Height);
  const std::string text = SampleText(60) + "\nas was seen.\n- one more,\nÜber uns...\nou même ça;\n" + SampleText(40);
  const std::vector<TypesetLine> lines = DrawText(page, 250, 250, text, {.font = "Liberation Serif 11", .width = 1900});
  const std::vector<LayoutRegion> found = AnalysePage(page).regions;
  ASSERT_EQ(found.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(Contains(found[i], lines[i])) << lines[i].text;
}

// In these faces the comma stands a few rows below the capital, and apart from the line.
TEST(Marks, UnderCapitalsLieInsideTheirLine) {
  for (const char* font : {"Carlito 11", "DejaVu Sans 10"}) {
    Picture page = BlankPicture(kA4Width, kA4Height);
    const std::string text = SampleText(60) + "\nĢirts un Ņina no Ķemeriem\nĻoti labi, Ģirt\n" + SampleText(40);
    const std::vector<TypesetLine> lines = DrawText(page, 250, 250, text, {.font = font, .width = 1900});
    const std::vector<LayoutRegion> found = AnalysePage(page).regions;
    ASSERT_EQ(found.size(), lines.size()) << font;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(Contains(found[i], lines[i])) << font << ": " << lines[i].text;
  }
}

}  // namespace
}  // namespace qavlexo::test
