/*
 * Checks how dictionary correction treats Chinese, Japanese and Korean text, alone and beside a
 * second word list. Each test passes small lists and rows of marked input to ExpectCorrections,
 * which corrects a fresh page for each row and compares the text. Many rows pin what must stay as
 * read.
 */
#include <gtest/gtest.h>

#include "correction/dictionary/fixtures.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

std::string Repeated(const std::string& text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

TEST(CjkDictionary, ReadsChineseAsItsCheapestWords) {
  // At confidence 49 the doubtful 申 stays although 中国 is in the list; the default of 40 lets it
  // change. The 囗 has confidence 65 and no other candidate, so it needs the look-alike pair to
  // become 口.
  ExpectCorrections({List(kChineseSimplified, "中国 人民 入口 中华人民共和国 国家", {{u'囗', u"口"}})},
                    {
                        {"[申中]国的[入人]民", "中国的人民"},
                        {"[申中]国", "申国", 49},
                        {"的入囗。", "的入口。"},
                        {"在中华[入人]民共[利和]国", "在中华人民共和国"},
                        // A Latin letter or a new zone ends a word; a line end does not.
                        {"[申中]A国", "申A国"},
                        {"[申中]\n国\f[入人]\f民", "中\n国\f入\f民"},
                        // A word that is read without doubt keeps its characters.
                        {"的[申中]国家", "的申国家"},
                    });
}

TEST(CjkDictionary, RereadsAWordThatAFullRunCutShort) {
  // 24 * 2 + 1 = 49 characters come first, so the doubtful one is the fiftieth and the rest of its
  // word is on the next line.
  const std::string lead = Repeated("人民", 24) + "。";
  ExpectCorrections({List(kChineseSimplified, "中国 人民")}, {{lead + "[申中]\n国人民", lead + "中\n国人民"}});
}

TEST(CjkDictionary, TakesJapaneseWordsFromFourCharacters) {
  ExpectCorrections({List(kJapanese, "カメラ カレンダー")}, {{"[力カ]メラと[力カ]レンダ[一ー]", "力メラとカレンダー"}});
}

TEST(CjkDictionary, LooksKoreanWordsUpWhole) {
  // 한국 inside the unlisted 한국어 does not count, and unlike in Chinese a line end breaks the word.
  ExpectCorrections({List(kKoreanHangul, "한국 대한민국")}, {
                                                                {"[힌한]국 (대[힌한]민[극국])", "한국 (대한민국)"},
                                                                {"[힌한][극국] [힌한]국어", "힌극 힌국어"},
                                                                {"[힌한]\n국", "힌\n국"},
                                                            });
}

TEST(TwoLists, AddEnglishToACjkLanguage) {
  const ListContents english = List(kEnglish, "time");
  // Beside Chinese, tirne is mended only on a line of its own; beside Korean, also within the
  // line.
  ExpectCorrections({List(kChineseSimplified, "中国"), english}, {{"在[申中]国 tirne\ntirne", "在中国 tirne\ntime"}});
  ExpectCorrections({english, List(kKoreanHangul, "한국")}, {{"[힌한]국 tirne", "한국 time"}});
}

TEST(Dictionary, LosesNothingOfAVeryFullPage) {
  const ListContents english = List(kEnglish, "time"), chinese = List(kChineseSimplified, "中国");
  // The last line has no newline, so this makes 100 lines; 30 pieces of four characters give
  // 12,000 characters.
  const auto page = [](const std::string& piece, int count) {
    const std::string line = Repeated(piece, count);
    return Repeated(line + '\n', 99) + line;
  };
  const Correction chinesePage{page("[申中]国。，", 30), page("中国。，", 30)};
  ExpectCorrections({chinese}, {chinesePage});
  ExpectCorrections({chinese, english}, {chinesePage});
  ExpectCorrections({english, List(kFrench, "monde")}, {{page("rnonde,", 15), page("monde,", 15)}});
}

}  // namespace
}  // namespace qavlexo::test
