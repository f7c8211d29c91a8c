#include <gtest/gtest.h>

#include "correction/correction.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

// Specks and the strokes of handwriting between the lines of an old page read as lines of marks. Such a line holds no
// text and is emptied, while a rule of dashes or stars between sections, one sign alone as in a row of a table, and
// marks beside a word or a figure stay as they are.
TEST(AlphabeticPage, EmptiesALineOfNothingButMarks) {
  const auto page = RecognisedPage(LanguageId::kEnglish,
                                   Typeset("the rain fell\n.' ;\n------\n***\n, /\n%\n)\nsee (2), p. 4\n\"no\"", {}));
  ASSERT_EQ(page->lineCount, 9);
  CorrectByRules(*page);
  std::vector<std::string> lines;
  for (const ResultLine& line : Lines(*page)) lines.push_back(ToUtf8(TextOf(line)));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"the rain fell", "", "------", "***", "", "%", "", "see (2), p. 4", "\"no\""}));
}

}  // namespace
}  // namespace qavlexo::test
