#include <gtest/gtest.h>

#include "layout/analysed_page.h"
#include "layout/lines/marks.h"
#include "layout/lines/segmentation.h"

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

// Close heavy type: the line below reaches up to the feet of the line above, whose box ends before its last word. That
// word's stop stands on its baseline, close over a letter below as an accent would: it stays out of the line below,
// while an accent there with no letter beside it is taken in.
TEST(Marks, TheStopOfAWordLeftBesideTheLineAboveIsNoAccentOfTheLineBelow) {
  constexpr int kTextHeight = 16;
  const auto box = MakeInclusiveBox;
  for (const bool lastWord : {true, false}) {
    std::vector<RegionRecord> components;
    for (int x = 10; x < 200; x += 20) components.push_back({box(x, x + 14, 10, 25)});
    for (int x = 10; x < 300; x += 20) components.push_back({box(x, x + 14, 26, 50)});
    if (lastWord) components.push_back({box(220, 234, 12, 25)});
    components.push_back({box(238, 245, 19, 25)});
    std::vector<LayoutRegion> lines{MakeLayoutRegion(box(10, 204, 10, 25), LayoutRegionKind::kHorizontalText, 0),
                                    MakeLayoutRegion(box(10, 304, 24, 50), LayoutRegionKind::kHorizontalText, 0)};
    TakeInMarks(components, kTextHeight, lines);
    EXPECT_EQ(lines[1].top, lastWord ? 24 : 19) << lastWord;
    EXPECT_EQ(lines[0].right, 204) << lastWord;
  }
}

}  // namespace
}  // namespace qavlexo::test
