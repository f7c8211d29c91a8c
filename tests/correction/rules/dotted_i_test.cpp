// The long dot of a typed i read as an acute, on typescripts whose acute rises above the ascenders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "correction/correction.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

// Typed Czech, full of both letters: i in "bydlili", "při", "učily", í in "jarní", "sníh", "písmena".
constexpr const char* kTypescript =
    "Bydlili jsme při řece nad vesnicí\n"
    "a v jarní době tam tál sníh brzy;\n"
    "děti chodily polní cestou do školy,\n"
    "kde se učily psát a číst písmena\n"
    "a večer psaly dopisy babičce domů.";

// The words whose i the classifier took for an acute, by line.
const std::vector<std::vector<std::string>> kMisread = {
    {"Bydlili", "při"}, {}, {"děti", "chodily"}, {"učily"}, {"babičce"}};

// The doubtful readings of a stem with a long mark: the capital of the pair, or a 1 whose dot ran into the head serif
// with that capital and then the i behind it.
const std::u16string kReadAsAcute = u"Íi";
const std::u16string kReadAsOne = u"1Íi";

void ReadDoubtful(ResultChar& glyph, std::u16string_view codes) {
  glyph.codes = {};
  std::ranges::copy(codes, glyph.codes.begin());
  glyph.candidateCount = int16_t(codes.size());
  glyph.confidence = 30;
}

// Codes the page as read: every printed í as the capital of its pair with confidence, but for that of `doubtfulAcute`,
// and the i of the listed words, as `doubtful`.
void ReadAsTypescript(PageResult& page, const std::vector<TypesetLine>& printed, const std::string& doubtfulAcute,
                      std::u16string_view doubtful) {
  for (int l = 0; l < page.lineCount; ++l) {
    ResultLine& line = page.lines[l];
    const std::u16string text = ToUtf16(printed[l].text);
    for (int i = 0; i < line.charCount; ++i) {
      if (text[i] == u'í') line.chars[i] = {BoxOf(line.chars[i]), {u'Í', u'i'}, 90, 2};
    }
    const size_t doubtfulWord = doubtfulAcute.empty() ? std::u16string::npos : text.find(ToUtf16(doubtfulAcute));
    if (doubtfulWord != std::u16string::npos) ReadDoubtful(line.chars[text.find(u'í', doubtfulWord)], doubtful);
    for (const std::string& word : kMisread[l]) {
      const size_t start = text.find(ToUtf16(word));
      ASSERT_NE(start, std::u16string::npos);
      for (size_t i = start; i < start + ToUtf16(word).size(); ++i) {
        if (text[i] == u'i') ReadDoubtful(line.chars[i], doubtful);
      }
    }
  }
}

std::string Corrected(const TextStyle& style, const std::string& doubtfulAcute = "", int ideographicLine = -1,
                      std::u16string_view doubtful = kReadAsAcute) {
  const std::vector<TypesetLine> printed = Typeset(kTypescript, style);
  const auto page = RecognisedPage(LanguageId::kCzech, printed);
  ReadAsTypescript(*page, printed, doubtfulAcute, doubtful);
  if (ideographicLine >= 0) page->lines[ideographicLine].kind = LineKind::kCjk;
  CorrectByRules(*page);
  std::string text;
  for (const ResultLine& line : Lines(*page)) text += ToUtf8(TextOf(line)) + '\n';
  text.pop_back();
  return text;
}

// A typewriter face whose acute stands clear above b, d, h, k and l, at three sizes and resolutions: the doubtful Í
// no taller than those letters are the typed i, and a doubtful one that rises above them is still an í. In the
// smallest the tall letters of one line come out a pixel taller than elsewhere, and its doubtful í, no lower than
// the sure one beside it, stays.
TEST(DottedI, TypedIReadAsAcuteIsI) {
  for (const TextStyle& style :
       {TextStyle{.font = "GNUTypewriter 12"}, TextStyle{.font = "GNUTypewriter 11", .dpi = 240},
        TextStyle{.font = "GNUTypewriter 10", .dpi = 200}}) {
    for (const std::u16string& doubtful : {kReadAsAcute, kReadAsOne}) {
      EXPECT_EQ(Corrected(style, "sníh", -1, doubtful), kTypescript) << style.font << " read as " << ToUtf8(doubtful);
    }
  }
}

// A line of an ideographic zone on the page is left as it was read, as by the other alphabetic passes; the
// typewritten lines around it are still mended.
TEST(DottedI, IdeographicZoneLineIsLeftAlone) {
  const std::string read = Corrected({.font = "GNUTypewriter 12"}, "", 2);
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> split(1);
    for (char c : read) {
      if (c == '\n') {
        split.emplace_back();
      } else {
        split.back().push_back(c);
      }
    }
    return split;
  }();
  ASSERT_EQ(lines.size(), 5u) << read;
  EXPECT_EQ(lines[0], "Bydlili jsme při řece nad vesnicí");
  EXPECT_EQ(lines[2].find("děti"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find("chodily"), std::string::npos) << lines[2];
}

// Where the acute ends about where the ascenders do, as in print and in some typewriter faces, the height tells
// nothing, and a doubtful í is kept.
TEST(DottedI, AcuteAtAscenderHeightIsKept) {
  for (const char* font : {"Courier Prime 12", "Liberation Serif 12", "Liberation Sans 11"}) {
    for (const std::u16string& doubtful : {kReadAsAcute, kReadAsOne}) {
      const std::string read = Corrected({.font = font}, "sníh", -1, doubtful);
      EXPECT_NE(read.find("sníh"), std::string::npos) << font << " read as " << ToUtf8(doubtful) << ": " << read;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
