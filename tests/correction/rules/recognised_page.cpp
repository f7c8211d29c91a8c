/*
 * Builds a page result from typeset text without any recognition, and runs the correction passes
 * on it. RecognisedPage selects the language and lays the lines one after another in the page's
 * pool. The passes then read that global language, so a page must be corrected before another
 * language is selected.
 */
#include "correction/rules/recognised_page.h"

#include <gtest/gtest.h>

#include "correction/correction.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

// The line needs at least one character other than a space, as nothing else stops the loop that
// drops spaces from its end.
void AddLine(PageResult& page, const TypesetLine& printed) {
  ResultLine& line = page.lines[page.lineCount++];
  BoxOf(line) = BoxOf(printed);
  line.chars = &page.pool[page.slotsUsed];
  line.kind = LineKind::kAlphabetic;
  for (const TypesetChar& glyph : printed.chars) {
    line.chars[line.charCount++] = {BoxOf(glyph), {ShapeCode(glyph.code)}, kClearWinner, 1};
  }
  while (line.chars[line.charCount - 1].codes[0] == u' ') line.chars[--line.charCount] = {};
  // Goes from right to left, so that in a run of spaces each takes its top and bottom from a
  // neighbour already set from the next letter.
  for (int i = line.charCount - 2; i > 0; --i) {
    const ResultChar& next = line.chars[i + 1];
    if (line.chars[i].codes[0] != u' ') continue;
    BoxOf(line.chars[i]) = MakeBoxRect(line.chars[i - 1].right, next.left, next.top, next.bottom);
  }
  // Leaves room for characters the passes insert: 10 characters get 24 slots, 40 get 61. The next
  // line starts behind the spare slots.
  line.capacity = int16_t(std::clamp(3 * line.charCount / 2 + 1, 24, kMaxCharsPerLine));
  page.slotsUsed += line.capacity;
}

void CorrectCaseAndLookAlikes(PageResult& page) {
  if (!IsCjk(g_languageId)) return PostProcessAlphabeticPage(page);
  EXPECT_TRUE(PostProcessCjkPage(page));
}

}  // namespace

char16_t ShapeCode(char16_t printed) {
  // The two strings pair by position, so I, at index 10 of the first, gives the l at index 10 of
  // the second. The assertion catches a difference in length, not in order.
  constexpr std::u16string_view kPrinted = u"cpsuvwxzOoIçîïôöùûüóćśźżşčžОоЗзвгджийклмнпстхцчшщъыьэюя";
  constexpr std::u16string_view kReported = u"CPSUVWXZ00lÇÎÏÔÖÙÛÜÓĆŚŹŻŞČŽ0033ВГДЖИЙКЛМНПСТХЦЧШЩЪЫЬЭЮЯ";
  static_assert(kPrinted.size() == kReported.size());
  const size_t index = kPrinted.find(printed);
  return index == kPrinted.npos ? printed : kReported[index];
}

std::vector<TypesetLine> Typeset(const std::string& markup, const TextStyle& style) {
  Picture unseen = BlankPicture(1, 1);
  return DrawText(unseen, 20, 20, markup, style);
}

std::unique_ptr<PageResult> RecognisedPage(LanguageId language, const std::vector<TypesetLine>& printed) {
  SelectLanguage(language);
  auto page = std::make_unique<PageResult>();
  for (const TypesetLine& line : printed) AddLine(*page, line);
  return page;
}

void CorrectByRules(PageResult& page) {
  // Korean is the one CJK language that goes through the spacing pass.
  if (!IsCjk(g_languageId) || IsKorean(g_languageId)) PostProcessSpacing(page);
  CorrectCaseAndLookAlikes(page);
}

std::u16string TextOf(const ResultLine& line) {
  std::u16string text;
  for (const ResultChar& glyph : Chars(line)) text += glyph.codes[0];
  return text;
}

// Checks the first line only; further printed lines just share its page.
void ExpectReadings(const std::vector<Reading>& readings, const TextStyle& style) {
  for (const Reading& reading : readings) {
    const auto page = RecognisedPage(reading.language, Typeset(reading.printed, style));
    const ResultLine& line = page->lines[0];
    ASSERT_LE(int(reading.reported.size()), line.charCount) << reading.printed;
    for (size_t i = 0; i < reading.reported.size(); ++i) {
      if (reading.reported[i] == u'~') continue;
      line.chars[i].codes[0] = reading.reported[i];
      line.chars[i].confidence = int16_t(reading.confidence);
    }
    CorrectCaseAndLookAlikes(*page);
    EXPECT_EQ(ToUtf8(TextOf(line)), reading.expected.substr(0, reading.expected.find('\n')));
    // A rule that shortens the line must also clear the slot behind its new end.
    EXPECT_EQ(line.chars[line.charCount].codes[0], 0) << reading.printed;
  }
}

}  // namespace qavlexo::test
