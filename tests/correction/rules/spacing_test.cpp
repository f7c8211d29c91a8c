#include <gtest/gtest.h>

#include <algorithm>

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

// Figures are set at one pitch, so a narrow 1 stands inside a wide bearing, and a decimal point between two figures
// inside a wide bearing of its own. Neither is a word break, while a true space beside a 1 stays one.
TEST(Spacing, KeepsTheFiguresOfANumberTogether) {
  for (const char* font : {"Clear Sans 10", "Clear Sans 12", "DejaVu Serif 12", "Doulos SIL 10", "Liberation Sans 10",
                           "Go 12", "Vollkorn 12", "Nimbus Sans 9", "Nimbus Sans 10"}) {
    for (const char* text :
         {"Height 10", "Spent $161.17", "Sent 12/07/19 at 10:41 for 100,090.00", "Shelf 1 11 10 1 1",
          "Bond 160,000.00 Coupon 2.1500", "Cost per unit 1.46 and 61.09 or 11.71", "Unit 1.46 or 1.71 net"}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// A serif 1 has the foot and the flag of an l, and the classifier often reports it so; the spaces are found before
// the look-alikes settle it. Its wide bearings must not split the figures of a cell, while a true space beside a
// word's l, or between a word and a figure, stays.
TEST(Spacing, KeepsTheFiguresTogetherWhereTheOnesReadAsStrokes) {
  const auto respacedWithOnesAsStrokes = [](const std::string& text, const TextStyle& style) {
    const auto page = RecognisedPage(kEnglish, Typeset(text, style));
    for (ResultChar& glyph : Chars(page->lines[0])) {
      if (glyph.codes[0] == u'1') glyph = {BoxOf(glyph), {u'l'}, 40, 1};
    }
    return Respaced(*page);
  };
  const auto asStrokes = [](std::string text) {
    std::ranges::replace(text, '1', 'l');
    return text;
  };
  for (const TextStyle& style :
       {TextStyle{.font = "Nimbus Roman 10", .dpi = 200}, TextStyle{.font = "Nimbus Roman 9", .dpi = 240},
        TextStyle{.font = "Nimbus Roman 11", .dpi = 300}}) {
    for (const char* text : {"1,318.1", "4,217.3", "11.8", "(71.6)", "1,061.6", "301.1", "19.1"}) {
      EXPECT_EQ(respacedWithOnesAsStrokes(text, style), asStrokes(text)) << style.font << " at " << style.dpi;
    }
  }
  for (const char* text : {"Tall 11", "Hill 7.1", "Bill 21.1 and 17"}) {
    EXPECT_EQ(respacedWithOnesAsStrokes(text, {.font = "Nimbus Roman 10", .dpi = 200}), asStrokes(text));
  }
}

// In a short line the gap behind the decimal point stands out, the more so in front of a 1, which lacks some of the
// width of a figure. A number that ends a sentence keeps its space after the full stop, and so does each number of a
// list after its comma, also where a 1 stands on both sides.
TEST(Spacing, KeepsTheFiguresAfterADecimalPointTogether) {
  for (const char* font : {"Carlito 10", "Clear Sans 10", "DejaVu Sans 9", "Liberation Mono 10", "Liberation Sans 9",
                           "Vollkorn 10", "Vollkorn 12"}) {
    for (const char* text :
         {"Rate 6.1500", "Net 4.17 kg", "Held on 9.1.2024", "Sold in 2019. 14 left", "Steps 1, 1, 2, 3, 5 and 8"}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// Office sans faces set i, j and l with wide bearings, so the gap in front of such a letter measures nearly a third
// of a space after it. The space must stay, and so must the letters of "still", "fill" and "Mali" stay together.
TEST(Spacing, KeepsTheSpaceAfterANarrowLetter) {
  for (const char* font : {"Carlito 11", "Carlito 12", "DejaVu Sans 10", "DejaVu Sans 12", "Clear Sans 11",
                           "Liberation Sans 12", "Liberation Serif 12"}) {
    for (const char* text :
         {"The small mill shall be sold in full soon", "The council will file a formal appeal",
          "a mini taxi and a local deli in Mali is still open", "filled in April 2011 with 21 people"}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// A sure punctuation mark ends no word, but a bracket or a currency sign opens one.
TEST(Spacing, StartsAWordAtAnOpeningMarkButNotAtAClosingOne) {
  for (const char* font : {"Clear Sans 10", "Carlito 12", "DejaVu Serif 10", "Liberation Sans 10", "Vollkorn 12"}) {
    for (const char* text :
         {"The board paid $720 thousand (in bonds) for [part] of it.", "Sales (units): up, again; and so forth."}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// The statistics leave out gaps of 240 pixels or more, which are far too wide to lie inside a word, as between the
// titles of a table's head. Even letters around them must not make the line look evenly spaced.
TEST(Spacing, BreaksAtGapsBeyondTheStatistics) {
  const std::string wide(30, ' ');
  for (const char* font : {"Liberation Sans 10", "DejaVu Sans 9"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("Product" + wide + "Quantity" + wide + "Price", {.font = font}));
    const ResultLine& line = page->lines[0];
    const ResultChar& quantity = *std::ranges::find(Chars(line), u'Q', [](auto& glyph) { return glyph.codes[0]; });
    ASSERT_GE(quantity.left - line.chars[6].right, 240) << font;
    std::string printed = ToUtf8(TextOf(line));
    printed.erase(std::ranges::unique(printed, [](char a, char b) { return a == ' ' && b == ' '; }).begin(),
                  printed.end());
    EXPECT_EQ(Respaced(*page), printed) << font;
  }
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
