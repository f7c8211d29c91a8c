/*
 * Checks the correction of CJK pages, which settles look-alike characters by their neighbours and
 * small kana by their size. Most tests build a page from a string, with boxes laid out as in
 * print, correct it in place and compare the text. Others typeset a text and run the recogniser
 * first, so that the boxes have real proportions. The language is selected while the page is
 * built, so a page should be corrected before one of another language is made.
 */
#include <gtest/gtest.h>

#include "correction/cjk/kana_sizes.h"
#include "correction/correction.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

constexpr int kSize = 40;

ResultChar Glyph(char16_t code, BoxRect box) { return {box, {code}, kClearWinner, 1}; }

// Squares along one line or column; signs are as small and stand where they do in a line.
std::unique_ptr<PageResult> PageOf(LanguageId language, std::u16string_view codes, bool vertical = false) {
  // PostProcessCjkResult is given no language, so it has to be selected before the page is
  // corrected.
  SelectLanguage(language);
  auto page = std::make_unique<PageResult>();
  ResultLine& line = page->lines[page->lineCount++];
  // The line only points into the page's own pool, so the page must stay alive and in place while
  // its lines are used. Nothing checks the capacity, so a string may hold at most 64 glyphs.
  line = {.chars = page->pool.data(), .capacity = 64, .vertical = vertical, .kind = LineKind::kCjk};
  int x = 0;
  for (const char16_t code : codes) {
    const bool isHigh = code == u'\'';
    const bool isLow = code == u',' || code == u'.' || code == u'、' || code == u'。';
    const BoxRect box = MakeBoxRect(x, x + (isHigh || isLow ? 10 : kSize), isLow ? 28 : 0, isHigh ? 12 : kSize);
    // An underscore adds no glyph but still advances, which leaves a gap of 44 instead of 2
    // between its neighbours. A space in the string is a reported glyph like the others. In a
    // column each box is a full square, signs included.
    if (code != u'_') line.chars[line.charCount++] = Glyph(code, vertical ? MakeBoxRect(0, kSize, x, x + kSize) : box);
    const bool isHalfWidth = code == u'\'' || code == u',' || code == u' ';
    // A narrow sign advances 40 / 3 = 13, its 10 of ink and 3 of gap; the others advance 42.
    x += isHalfWidth ? kSize / 3 : kSize + 2;
  }
  BoxOf(line) = vertical ? MakeBoxRect(0, kSize, 0, x) : MakeBoxRect(0, x, 0, kSize);
  return page;
}

std::string Corrected(PageResult& page) {
  EXPECT_TRUE(PostProcessCjkResult(page));
  return ToUtf8(TextOf(page.lines[0]));
}

TEST(CjkPage, NeighboursSettleScriptsDashesAndMarks) {
  const struct {
    LanguageId language;
    // Reported and expected text may differ only in characters that look alike: the kanji 口
    // becomes the katakana ロ between katakana, and ロ becomes 口 between kanji.
    std::u16string_view reported;
    std::string expected;
    bool vertical = false;
  } cases[] = {
      {kJapanese, u"スぺイン", "スペイン"},
      {kJapanese, u"駅へ行く", "駅へ行く"},
      {kJapanese, u"あリがとう", "ありがとう"},
      {kJapanese, u"、りスト", "、リスト"},
      {kJapanese, u"プ口グラム", "プログラム"},
      {kJapanese, u"人ロ問題", "人口問題"},
      {kJapanese, u"そのカを", "その力を"},
      {kJapanese, u"電力ロス", "電力ロス"},
      {kJapanese, u"ビ-ル", "ビール"},
      {kJapanese, u"統-する", "統一する"},
      {kJapanese, u"図A一B型の", "図A-B型の"},
      {kJapanese, u"一般の、一つ", "ー般の、一つ"},
      {kJapanese, u"町は。一方、", "町は。一方、"},
      {kJapanese, u"わサです", "わけです"},
      {kJapanese, u"のサイズ", "のサイズ"},
      {kJapanese, u"本''“", "本〃〃"},
      {kJapanese, u"本.。.", "本..."},
      {kJapanese, u"、ぺ1ジ", "、ぺージ", true},
      {kJapanese, u"第1条", "第1条", true},
      {kChineseSimplified, u"统-国", "统一国"},
      {kChineseSimplified, u"人,他说:", "人，他说："},
      {kChineseSimplified, u"共1,000人", "共1,000人"},
      {kChineseSimplified, u"比:1", "比:1"},
      {kChineseSimplified, u"天地 玄黄宇宙_洪荒", "天地玄黄宇宙 洪荒"},
      {kChineseSimplified, u"天地玄黄宇宙。洪荒", "天地玄黄宇宙。洪荒"},
  };
  for (const auto& [language, reported, expected, vertical] : cases) {
    EXPECT_EQ(Corrected(*PageOf(language, reported, vertical)), expected);
  }
}

TEST(CjkPage, ATwinKeepsTheOldReadingAsItsSecondCandidate) {
  const auto page = PageOf(kJapanese, u"プ口グ");
  ResultChar& twin = page->lines[0].chars[1];
  twin.codes = {u'口', u'ロ', u'囗', u'日'};
  twin.candidateCount = 4;
  Corrected(*page);
  // ロ moves to the front, the old reading 口 comes second, the later copy of ロ goes and 日 drops
  // out. The view is built from a bare pointer, so it also needs a zero after the third code.
  EXPECT_EQ(std::u16string_view(twin.codes.data()), u"ロ口囗");
  EXPECT_EQ(twin.candidateCount, 3);
}

TEST(CjkPage, TheLastColumnDecidesAStrokeAtTheTopOfTheNext) {
  const auto page = PageOf(kJapanese, u"コ1ヒ", true);
  // Both columns share the glyphs of one pool: the first is cut to コ, and the second starts one
  // glyph later with the stroke. The katakana before the break is what makes that stroke a long
  // mark.
  page->lines[page->lineCount++] = page->lines[0];
  page->lines[0].charCount = page->lines[0].capacity = 1;
  page->lines[1].chars += 1;
  page->lines[1].charCount = 2;
  Corrected(*page);
  EXPECT_EQ(TextOf(page->lines[1]), u"ーヒ");
}

TEST(CjkPage, SmallKanaAreToldByTheirPrintedSize) {
  const std::string text = "ちょっと待って、三つずつきょうのニュースをチェックしよう。ファイルとシャツ";
  constexpr std::u16string_view kSmall = u"っょュェッァャ";
  for (const char* font : {"IPAMincho 10", "Noto Sans CJK JP 9", "Noto Serif CJK JP 11"}) {
    const auto page = RecognisedPage(kJapanese, Typeset(text, {.font = font, .language = "ja"}));
    page->lines[0].kind = LineKind::kCjk;
    // Each of these small kana stands one code before its large form, so adding the comparison's 1
    // enlarges it, っ to つ. Only the box still tells that it was small, while the true つ in the
    // text must stay large.
    for (ResultChar& glyph : Chars(page->lines[0])) glyph.codes[0] += kSmall.find(glyph.codes[0]) != kSmall.npos;
    EXPECT_EQ(Corrected(*page), text) << font;
  }
}

TEST(CjkPage, TheSizeTableNeedsAKnownPairOfSoundSizes) {
  using correction::TestKanaBigramSize;
  const BoxRect full{0, 40, 0, 40};
  EXPECT_FALSE(TestKanaBigramSize(Glyph(u'あ', full), Glyph(u'あ', full)));
  // A first kana of 28 against 40 passes for this pair, but not with ん after it. Equal boxes are
  // enough for ゆ and し, so the limit belongs to the pair and is not one ratio for all.
  EXPECT_TRUE(TestKanaBigramSize(Glyph(u'あ', {0, 28, 0, 28}), Glyph(u'あ', full)));
  EXPECT_FALSE(TestKanaBigramSize(Glyph(u'あ', {0, 28, 0, 28}), Glyph(u'ん', full)));
  EXPECT_TRUE(TestKanaBigramSize(Glyph(u'ゆ', full), Glyph(u'し', full)));
  EXPECT_FALSE(TestKanaBigramSize(Glyph(u'ゆ', full), Glyph(u'し', {0, 0, 0, 40})));
}

TEST(CjkPage, AnEnglishLineKeepsItsSpacesAndQuotes) {
  // Long lines take no break before a mark, so the quotes stand in a short one.
  for (const std::string text :
       {"Her father wrote the end and left the garden, finally.", "He wrote \"the end\" at last."}) {
    for (const LineKind kind : {LineKind::kAlphabetic, LineKind::kCjk}) {
      const auto page = RecognisedPage(kJapanese, Typeset(text));
      page->lines[0].kind = kind;
      // Taken before the correction, which changes the page in place. Comparing with this and not
      // with the typeset text keeps slips of the recogniser out of the test.
      const std::string recognised = ToUtf8(TextOf(page->lines[0]));
      EXPECT_EQ(Corrected(*page), recognised);
    }
  }
}

TEST(CjkPage, AnUnusableLineIsClearedAndThePageGoesOn) {
  const auto page = PageOf(kChineseSimplified, u"  中文");
  page->lineCount = 3;
  // Three copies of one line are then narrowed to different parts of the pool: the first to the
  // two spaces, the second to 中文, and the third to entries far behind the four that were filled.
  page->lines[2] = page->lines[1] = page->lines[0];
  page->lines[0].charCount = page->lines[0].capacity = 2;
  page->lines[1].chars += 2;
  page->lines[1].charCount = 2;
  page->lines[2].chars += 100;
  page->lines[2].vertical = true;
  // The first line ends up empty, yet the correction as a whole still succeeds, because another
  // line keeps its text.
  EXPECT_EQ(Corrected(*page), "");
  EXPECT_EQ(TextOf(page->lines[1]), u"中文");
  EXPECT_EQ(page->lines[2].charCount, 0);
  // With spaces alone on the page no text is left, and the correction reports failure.
  EXPECT_FALSE(PostProcessCjkResult(*PageOf(kJapanese, u"  ")));
}

}  // namespace
}  // namespace qavlexo::test
