/*
 * Turns short marked strings into word lists and recognised pages, runs the dictionary correction
 * on them and turns the result back into a string. ExpectCorrections chains these steps, while
 * other tests call them singly to reach the page or the file in between.
 */
#include "correction/dictionary/fixtures.h"

#include <gtest/gtest.h>

#include "correction/correction.h"
#include "knowledge/text_files.h"
#include "platform/unicode.h"
#include "support/result_lines.h"

namespace qavlexo::test {

ListContents List(LanguageId language, const std::string& words, knowledge::Alternatives lookAlikes,
                  knowledge::Alternatives confusions) {
  const std::u16string text = ToUtf16(words);
  // The fields are views into the local text, so the returned list must hold copies of them.
  const std::vector<std::u16string_view> fields = knowledge::Fields(text);
  return {language, {fields.begin(), fields.end()}, lookAlikes, confusions};
}

std::string KnowledgeOf(const std::vector<ListContents>& lists) { return knowledge::MakeKnowledgeFile(lists); }

dictionary::WordList FirstListOf(const std::string& file) {
  std::span<const std::byte> bytes = BytesOf(file);
  return dictionary::ParseWordListBlock(bytes).value();
}

std::unique_ptr<PageResult> PageOf(const std::string& text, int doubtful) {
  auto page = std::make_unique<PageResult>();
  // Named because the views in the loops below point into it.
  const std::u16string wide = ToUtf16(text);
  int zone = 0;
  for (const std::u16string_view lines : knowledge::Split<char16_t>(wide, u"\f")) {
    for (const std::u16string_view line : knowledge::Lines(lines)) AddResultLine(*page, line, zone, doubtful);
    ++zone;
  }
  return page;
}

std::unique_ptr<CorrectedPage> Correct(const std::string& knowledge, PageResult& page) {
  auto corrected = std::make_unique<CorrectedPage>();
  for (int index = 0, used = 0; index < page.lineCount; ++index) {
    const int count = page.lines[index].charCount;
    // A line of 7 characters gets room for 12, one of 8 gets 40 / 4 + 1 = 11, and one of 10 gets
    // 13. The slices lie end to end in the page's own pool, so a plain copy of the page would
    // still point into the old one.
    const int room = count < 8 ? 12 : std::min(5 * count / 4 + 1, kMaxCharsPerLine);
    corrected->lines[index] = {.chars = &corrected->pool.at(used), .capacity = int16_t(room)};
    used += room;
  }
  // Three megabytes are too much for many stacks. Being static, the buffer is shared by all calls
  // and keeps the bytes of the last one, so calls must not overlap.
  static std::array<std::byte, 3 << 20> scratch;
  // ASSERT_TRUE cannot stand in a function that returns a value.
  EXPECT_TRUE(CorrectPageWithDictionary(BytesOf(knowledge), page, scratch, *corrected));
  EXPECT_EQ(corrected->lineCount, page.lineCount);
  return corrected;
}

std::string TextOf(const CorrectedPage& page) {
  std::u16string text;
  for (int index = 0; index < page.lineCount; ++index) {
    if (index > 0) text += page.lines[index].zoneIndex == page.lines[index - 1].zoneIndex ? u'\n' : u'\f';
    for (const CorrectedChar& character : Chars(page.lines[index])) text += character.code;
  }
  return ToUtf8(text);
}

void ExpectCorrections(const std::vector<ListContents>& lists, const std::vector<Correction>& corrections) {
  const std::string knowledge = KnowledgeOf(lists);
  // A failure leaves only this helper; the calling test goes on.
  ASSERT_TRUE(ValidateKnowledge(BytesOf(knowledge)));
  for (const auto& [recognised, expected, doubtful] : corrections) {
    EXPECT_EQ(TextOf(*Correct(knowledge, *PageOf(recognised, doubtful))), expected) << recognised << ' ' << doubtful;
  }
}

}  // namespace qavlexo::test
