#include "output/font_size.h"

#include <gtest/gtest.h>

#include "output/rtf/char_scale.h"
#include "output/sample_page.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

TEST(FontSize, DependsOnLetterLanguageAndFormat) {
  // PDF sizes are in points, three quarters of the CSS pixels of HTML and XPS, before the factors are applied.
  const struct {
    char16_t code;
    LanguageId language;
    int width, height;
    int html, pdf, rtf;
  } cases[] = {
      {u'H', kEnglish, 30, 40, 20, 14, 26},
      {u'H', kFrench, 30, 40, 18, 13, 26},
      {u'7', kEnglish, 30, 101, 50, 37, 65},  // the last height of a band
      {u'7', kEnglish, 30, 102, 50, 37, 65},  // the first of the next, whose factor is smaller
      {u'é', kFrench, 30, 40, 15, 11, 21},
      {u'Ж', kRussian, 30, 40, 19, 15, 24},
      {u'і', kUkrainian, 30, 40, 21, 15, 27},
      {u'ї', kUkrainian, 30, 40, 14, 15, 20},  // PDF alone sizes it as the same letter without its dots
      {u'中', kChineseSimplified, 40, 40, 14, 11, 20},
      {u'中', kJapanese, 40, 40, 13, 10, 20},
      {u'中', kKoreanMixed, 40, 40, 11, 8, 17},
      {u'一', kJapanese, 30, 10, 11, 8, 15},  // flat, so measured by its width
      {u'Б', kRussian, 30, 10, 4, 8, 15},
      {u'x', kEnglish, 30, 0, 1, 1, 1},  // a plain Latin letter never is
  };
  for (const auto& [code, language, width, height, html, pdf, rtf] : cases) {
    const PageTextChar character{MakePageRect(5, 5, 5 + width, 5 + height), code};
    EXPECT_EQ(EstimateFontSizeHtml(character, language, 300), html) << int{code} << ' ' << height;
    EXPECT_EQ(EstimateFontSizeXps(character, language, 300), html) << int{code} << ' ' << height;
    EXPECT_EQ(EstimateFontSizePdf(character, language, 300), pdf) << int{code} << ' ' << height;
    EXPECT_EQ(EstimateFontSizeRtf(character, language, 300), rtf) << int{code} << ' ' << height;
  }
}

TEST(FontSize, PunctuationIsToldFromLetters) {
  for (const char16_t code : std::u16string_view(u" !#[~’、，")) EXPECT_TRUE(IsUnicodePunctuation(code)) << int{code};
  for (const char16_t code : std::u16string_view(u"Az09¡¿一")) EXPECT_FALSE(IsUnicodePunctuation(code)) << int{code};
}

TEST(CharScale, FollowsTheProportionsOfTheLetters) {
  const struct {
    std::string text;
    int width, height, scale;
    bool condensed;
  } cases[] = {
      {"B", 10, 25, 68, false},     {"B", 20, 10, 100, false},      {"B", 0, 10, 100, false},
      {"lllll", 5, 30, 100, false}, {"mmmmmm", 10, 12, 77, true},   {"mmmmmm", 10, 8, 100, false},
      {"ЖЖ", 10, 12, 100, true},    {"ЖЖ....", 10, 12, 100, false}, {"Bw.", 10, 12, 106, false},
  };
  for (const auto& [text, width, height, scale, condensed] : cases) {
    SamplePage page(8, 8);
    const PageTextLine& line = AddGridBlock(page, 0, 0, text, {width, height}).lines[0];
    EXPECT_EQ(GetRtfLineCharScale(line), scale) << text;
    EXPECT_EQ(IsRtfLineCondensed(line), condensed) << text;
  }
}

}  // namespace
}  // namespace qavlexo::test
