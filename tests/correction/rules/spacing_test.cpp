#include <gtest/gtest.h>

#include "correction/correction.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

std::string Respaced(PageResult& page) {
  PostProcessSpacing(page);
  return ToUtf8(TextOf(page.lines[0]));
}

// The same shapes with the printed spaces.
void ExpectSpacesAsPrinted(LanguageId language, const std::string& text, const std::string& font) {
  const auto page = RecognisedPage(language, Typeset(text, {.font = font}));
  const std::string printed = ToUtf8(TextOf(page->lines[0]));
  EXPECT_EQ(Respaced(*page), printed) << font;
}

TEST(Spacing, FindsTheBreaksOfShortLines) {
  for (const char* text : {"Contents", "Annual report", "Total 10 200 3,000", "a"}) {
    ExpectSpacesAsPrinted(kEnglish, text, "Liberation Serif 12");
    ExpectSpacesAsPrinted(kEnglish, text, "Liberation Sans 9");
  }
}

TEST(Spacing, KeepsTheSpaceBeforeAnOpeningMark) {
  ExpectSpacesAsPrinted(kEnglish,
                        "The result (see page 42) was clear - and it cost $40, or “about” half the total [3].",
                        "DejaVu Sans 11");
}

TEST(Spacing, SpacesALongKoreanLineThatEndsInIdeographs) {
  ExpectSpacesAsPrinted(kKoreanMixed, "오늘 우리는 학교에서 새로운 것을 많은 학생과 함께 공부하고 돌아온 다음 大韓",
                        "UnBatang 12");
}

TEST(Spacing, GivesASpaceTheGapAndTheHeightOfTheNextCharacter) {
  const auto page = RecognisedPage(kEnglish, Typeset("the game"));
  ASSERT_EQ(Respaced(*page), "the game");
  const ResultChar* chars = page->lines[0].chars;
  EXPECT_EQ(BoxOf(chars[3]), MakeBoxRect(chars[2].right, chars[4].left, chars[4].top, chars[4].bottom));
  EXPECT_EQ(chars[8].codes[0], 0);
}

TEST(Spacing, StopsWhenTheSlotsRunOut) {
  const auto page = RecognisedPage(kEnglish, Typeset("the men had left"));
  page->lines[0].capacity = 16;
  EXPECT_EQ(Respaced(*page), "the men hadleft");
}

TEST(Spacing, LeavesALineOfSpacesAlone) {
  const auto page = RecognisedPage(kEnglish, Typeset("ab"));
  for (ResultChar& glyph : Chars(page->lines[0])) glyph.codes[0] = u' ';
  EXPECT_EQ(Respaced(*page), "  ");
}

}  // namespace
}  // namespace qavlexo::test
