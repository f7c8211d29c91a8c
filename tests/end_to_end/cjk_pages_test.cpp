/*
 * Draws short Chinese, Japanese and Korean pages that end in an English line, reads each back in
 * its own language and compares the result with the text drawn. Both sides go through the same
 * folding of wide marks before their accuracy is taken, while spaces are counted in the raw text.
 * Each table row pairs a language with the font region and tag that draw it.
 */
#include <algorithm>

#include "base/strings.h"
#include "end_to_end/host.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

using CjkPages = Host;

constexpr const char* kEnglishLine = "The weather was warm and the road was long.";

struct CjkPage {
  EngineLanguage language;
  const char* region;
  const char* tag;
  std::string text;  // line by line, as it is set
};

const CjkPage kPages[] = {
    {QAVLEXO_LANGUAGE_CHINESE_SIMPLIFIED, "SC", "zh-cn",
     "四川的小村庄在河的北面，门前有一片竹林。\n2024年3月28日，他们顺利来到这里，心情很好。\n"
     "孩子们问：山那边是什么？老人说那是大海！\n"},
    {QAVLEXO_LANGUAGE_CHINESE_TRADITIONAL, "TC", "zh-tw",
     "四川的小村莊在河的北面，門前有一片竹林。\n2024年3月28日，他們順利來到這裡，心情很好。\n"
     "孩子們問：山那邊是什麼？老人說那是大海！\n"},
    {QAVLEXO_LANGUAGE_JAPANESE, "JP", "ja",
     "小さい川のそばには、古いホテルが立っています。\n2024年3月28日に、私はチョコレートを買った。\n"
     "子どもたちは「ちょっと待って」と言いました。\n"},
    {QAVLEXO_LANGUAGE_KOREAN_HANGUL, "KR", "ko",
     "아이가 마을에 와서 개나리 이야기를 했다.\n2024년 3월 28일에 우리는 바다에 갔다.\n"
     "이 배는 언제 떠나는가? 내일 아침에 떠난다.\n"},
    {QAVLEXO_LANGUAGE_KOREAN_MIXED, "KR", "ko",
     "小川 마을의 아이들은 自由와 權利를 배운다.\n2024年 3月 28日에 우리는 學校에 갔다.\n"
     "이 배는 언제 떠나는가? 내일 아침에 떠난다.\n"},
};

// Which width of these marks a page gets depends on where the face sets them.
std::string WithNarrowMarks(const std::string& text) {
  std::u16string narrow = ToUtf16(text);
  std::erase(narrow, u'\uFEFF');
  for (char16_t& code : narrow) {
    // Wide and ASCII marks lie a fixed 0xFEE0 apart: U+FF0C less 0xFEE0 is U+002C, the plain
    // comma.
    if (IsOneOf(code, u"，：？！")) code -= u'！' - u'!';
  }
  return ToUtf8(narrow);
}

int SpacesBefore(const std::string& text, const char* end) {
  // If the marker was misread, find gives npos and the whole text is counted, with the eight
  // spaces of the English line.
  return std::ranges::count(text.substr(0, text.find(end)), ' ');
}

TEST_F(CjkPages, EachLanguageReadsItsPageAndKeepsItsSpacing) {
  for (const CjkPage& page : kPages) {
    for (const std::string face : {"Noto Sans CJK ", "Noto Serif CJK "}) {
      const std::string truth = page.text + kEnglishLine;
      const TextStyle style = {.font = face + page.region + " 11", .language = page.tag};
      const std::string text = Read(ParagraphPage(truth, style), page.language);
      SCOPED_TRACE(style.font + ":\n" + text);
      // Some characters of the first line come apart, and a Korean piece read alone stands between spaces.
      EXPECT_GE(TextAccuracy(WithNarrowMarks(truth), WithNarrowMarks(text)), 93);
      // The Chinese and Japanese pages have no space before "The", so a single one read there
      // fails.
      EXPECT_NEAR(SpacesBefore(text, "The"), SpacesBefore(truth, "The"), page.region == std::string("KR") ? 2 : 0);
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
