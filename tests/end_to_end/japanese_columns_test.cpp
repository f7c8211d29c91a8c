/*
 * Draws Japanese text, mostly in vertical columns, and compares what the engine reads with the
 * source. Breaks are taken out of both sides for columns, because a column ends where the page
 * makes it end and not where the source has a newline. The one horizontal test keeps its breaks,
 * since it is about a line of its own.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

using JapaneseColumns = Host;

// With gaps that tempt layout to cut a column, and paragraphs that end in a very short one.
const std::string kStory =
    "ある日の午後、私は図書館の二階で一冊の本を見つけた。表紙には「小さな川の物語」と書かれていて、ページをめくると、"
    "ちょっと不思議な言葉が並んでいた。\n"
    "三月二十八日、彼女はコーヒーカップを置いて「もう一度、いっしょに行きましょう」と言った。\n"
    "はい。\n"
    "記録の一つ一つが、きょうのニュースやメッセージのように思えてくる。\n";

// Removing single bytes is sound in UTF-8, where no byte of a longer character equals a line
// break.
std::string WithoutBreaks(std::string text) {
  std::erase_if(text, [](char byte) { return byte == '\n' || byte == '\r'; });
  return text;
}

TEST_F(JapaneseColumns, AreReadWholeFromTheRightWithTheirSmallKanaAndPunctuation) {
  for (const auto& [font, spacing] : {std::pair("IPAMincho 11", 1.5), {"Noto Sans CJK JP 10", 1.1}}) {
    Picture page = BlankPicture(1400, 2200);
    // The first column starts near the right edge and the rest follow to its left. For vertical
    // text the width is the column's length: 2000 from row 100 ends at 2100 of 2200.
    DrawText(page, 1300, 100, kStory + kStory,
             {.font = font, .width = 2000, .lineSpacing = spacing, .vertical = true, .language = "ja"});
    const std::string text = WithoutBreaks(Read(page, QAVLEXO_LANGUAGE_JAPANESE));
    SCOPED_TRACE(font + ("\n" + text));
    // 川 and 言 may come apart into strokes.
    EXPECT_GE(TextAccuracy(WithoutBreaks(kStory + kStory), text), 94);
    EXPECT_EQ(std::ranges::count(text, ' '), 0);
    // The last phrase runs across two paragraph ends, so it fails if the very short column is lost
    // or read out of turn.
    for (const char* phrase : {"いっしょ", "コーヒーカップ", "「もう一度、", "。はい。記録"}) {
      EXPECT_THAT(text, testing::HasSubstr(phrase));
    }
  }
}

// In a thin face the strokes of 一, 二 and 三 are one or two rows high.
TEST_F(JapaneseColumns, KeepTheirThinFlatStrokes) {
  Picture page = BlankPicture(1400, 2200);
  DrawText(page, 1300, 100, "十一月二十二日、二人は三つの一番大きい山を見た。三十一人が一度に来た。",
           {.font = "Noto Sans CJK JP Thin 10", .width = 2000, .lineSpacing = 1.5, .vertical = true, .language = "ja"});
  const std::string text = WithoutBreaks(Read(page, QAVLEXO_LANGUAGE_JAPANESE));
  for (const char* phrase : {"二十二日", "二人は三つの一番", "三十一人が一度"})
    EXPECT_THAT(text, testing::HasSubstr(phrase));
}

TEST_F(JapaneseColumns, TiersAreReadOneAfterTheOther) {
  // Stops before the first newline, so each tier is one unbroken run of columns.
  const std::string upper = kStory.substr(0, kStory.find('\n'));
  const std::string lower =
      "翌週の土曜日、私たちは特急列車に乗った。窓の外には青い海が広がり、船がゆっくりと進んでいく。";
  Picture page = BlankPicture(1000, 2400);
  const TextStyle style{
      .font = "Noto Sans CJK JP 12", .width = 1000, .lineSpacing = 1.1, .vertical = true, .language = "ja"};
  DrawText(page, 900, 100, upper + upper, style);
  // The upper tier ends by row 1100, which leaves a band of 100 blank rows. Columns read straight
  // through it would mix the two texts.
  DrawText(page, 900, 1200, lower + lower + lower, style);
  const std::string text = WithoutBreaks(Read(page, QAVLEXO_LANGUAGE_JAPANESE));
  EXPECT_GE(TextAccuracy(upper + upper + lower + lower + lower, text), 97) << text;
}

TEST_F(JapaneseColumns, AWordAloneOnItsLineIsNoPicture) {
  const TextStyle style{.font = "Noto Serif CJK JP 14", .width = 2000, .lineSpacing = 1.1, .language = "ja"};
  const std::string text = Read(ParagraphPage(kStory + "た。\n" + kStory, style), QAVLEXO_LANGUAGE_JAPANESE);
  // The newline in front shows that the word came out as text at the start of its own line.
  EXPECT_THAT(text, testing::HasSubstr("\nた。"));
}

}  // namespace
}  // namespace qavlexo::test
