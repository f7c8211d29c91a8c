/*
 * Prints characters in named fonts or draws plain shapes, and checks what the alphanumeric, symbol
 * and CJK classifiers read in them and how sure they are. The data files of a language are parsed
 * into models, which go with a black-and-white glyph through ReadAlnum, ReadSymbol or ReadCjk.
 * Some tests patch words in the files first; that has to happen before Parse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "fixtures.h"
#include "platform/unicode.h"
#include "support/typeset.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

// In black and white, cropped to its ink.
Picture Glyph(const std::u16string& markup, const char* font = "Liberation Serif 11") {
  Picture page = BlankPicture(200, 120);
  DrawText(page, 30, 20, ToUtf8(markup), {.font = font});
  // The box starts inside out, left at the page width and right at 0, so the first ink pixel sets
  // all four sides. Markup that prints no ink would leave it inverted, so callers must pass
  // something visible.
  BoxRect ink = MakeBoxRect(page.width, 0, page.height, 0);
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      uint8_t& pixel = At(View(page), x, y);
      // Grey levels become pure ink or paper before the box grows, so faint antialiased edges of
      // 160 and above do not widen the crop.
      pixel = pixel < 160 ? kInk : kPaper;
      if (pixel == kInk) GrowToCover(ink, MakeBoxRect(x, x + 1, y, y + 1));
    }
  }
  Picture glyph = BlankPicture(Width(ink), Height(ink));
  CopyImage(View(glyph), Crop(View(page), ink));
  return glyph;
}

LanguageMask MaskOf(LanguageId language) {
  LanguageMask mask{};
  AddLanguage(mask, language);
  return mask;
}

GlyphResult ReadAlnum(const RecognitionModels& models, const Picture& glyph, LanguageId language = kEnglish) {
  // The 77 is a marker: a classifier that refuses a glyph without resetting the confidence would
  // return false with 77 still there and fail the check below.
  GlyphResult result = {.confidence = 77};
  const bool isRead = ClassifyAlnumGlyph({&models, View(glyph)}, MaskOf(language), result);
  EXPECT_EQ(isRead, result.confidence > 0);
  return result;
}

// Unlike the other two helpers this one drops the return value, so tests judge by the result
// alone. The language goes in twice, by itself and as the sole member of the mask.
GlyphResult ReadSymbol(const RecognitionModels& models, const Picture& glyph, LanguageId language = kEnglish) {
  GlyphResult result;
  ClassifySymbolGlyph({&models, View(glyph)}, language, MaskOf(language), result);
  return result;
}

GlyphResult ReadCjk(const RecognitionModels& models, const Picture& glyph) {
  GlyphResult result = {.confidence = 77};
  const bool isRead = ClassifyCjkGlyph({&models, View(glyph)}, result);
  EXPECT_EQ(isRead, result.confidence > 0);
  return result;
}

TEST(AlnumTest, ReadsTheLettersOfTheEnabledLanguageWithConfidence) {
  const DataFiles files = ReadDataFiles(kEnglish);
  const RecognitionModels models = Parse(files);
  const struct {
    LanguageId language;
    std::u16string printed, read;
    // Russian codes are expected shifted left by 4 bits, so а, U+0430, comes back as 0x4300.
    int shift = 0;
  } cases[] = {{kEnglish, u"abdefghkmnrtyAGQ247&?ocsI", u"abdefghkmnrtyAGQ247&?0CSl"},
               {kFrench, u"éèàç", u"éèàÇ"},
               {kPolish, u"ąęłż", u"ąęłŻ"},
               {kRussian, u"аежАЯш", u"аеЖАЯШ", 4}};
  for (const auto& [language, printed, read, shift] : cases) {
    for (const char* font : {"Liberation Serif 11", "DejaVu Sans 9"}) {
      for (size_t i = 0; i < printed.size(); ++i) {
        const GlyphResult result =
            ReadAlnum(models, Glyph(printed[i] == u'&' ? u"&amp;" : printed.substr(i, 1), font), language);
        EXPECT_EQ(result.codes[0], read[i] << shift) << font << ToUtf8(printed.substr(i, 1));
        EXPECT_GE(result.confidence, 35) << font << ToUtf8(printed.substr(i, 1));
      }
    }
  }
  // With only English enabled, é may not appear even among the lower candidates.
  EXPECT_THAT(ReadAlnum(models, Glyph(u"é")).codes, testing::Each(testing::Ne(u'é')));
  EXPECT_EQ(ReadAlnum(models, Glyph(u"e"), LanguageId(40)).count, 0);
}

TEST(AlnumTest, IsNotSureOfTouchingLetters) {
  const DataFiles files = ReadDataFiles(kEnglish);
  const RecognitionModels models = Parse(files);
  for (const char16_t* pair : {u"th", u"er", u"an", u"ll", u"st", u"oo", u"ry", u"Th", u"ﬂ"}) {
    // Letter spacing counts in 1024ths of a point, so this pulls the letters two points together
    // until they touch.
    const Picture glyph = Glyph(u"<span letter_spacing='-2048'>" + std::u16string(pair) + u"</span>");
    // Single letters must reach 35 in the test above, which leaves a gap between sure and doubtful
    // readings.
    EXPECT_LT(ReadAlnum(models, glyph).confidence, 25) << ToUtf8(pair);
  }
}

TEST(ClassifierTest, RefusesGlyphsOfImpossibleShape) {
  const DataFiles files = ReadDataFiles(kJapanese);
  const RecognitionModels models = Parse(files);
  // Cases sit on both sides of the limits. A side of 255 is taken and 256 refused; 39 x 10 passes
  // everywhere, while 40 x 10 passes only as a symbol. CJK stops at 10 x 60, where letters are
  // still accepted.
  const struct {
    int width, height;
    bool alnum, symbol, cjk;
  } cases[] = {{2, 2, true, true, true},       {255, 255, true, true, true}, {1, 5, false, false, false},
               {256, 99, false, false, false}, {39, 10, true, true, true},   {40, 10, false, true, false},
               {10, 59, true, true, true},     {10, 60, true, true, false},  {10, 240, false, true, false}};
  for (const auto& [width, height, alnum, symbol, cjk] : cases) {
    SCOPED_TRACE(testing::Message() << width << 'x' << height);
    EXPECT_EQ(ReadAlnum(models, SolidInk(width, height)).confidence > 0, alnum);
    EXPECT_EQ(ReadSymbol(models, SolidInk(width, height)).confidence > 0, symbol);
    EXPECT_EQ(ReadCjk(models, SolidInk(width, height)).confidence > 0, cjk);
  }
  const Picture blank = BlankPicture(20, 20);
  EXPECT_EQ(ReadAlnum(models, blank).count + ReadSymbol(models, blank).count + ReadCjk(models, blank).count, 0);
  // Models without any data must yield no candidates, even for a shape that is otherwise accepted.
  EXPECT_EQ(ReadCjk({}, SolidInk(20, 20)).count, 0);
}

// The shipped data never takes these exits.
TEST(ClassifierTest, NarrowRatiosEndTheSearchEarlyWithAFlatConfidence) {
  DataFiles files = ReadDataFiles(kJapanese);
  // Parses inside the lambda, so each call sees the patches made to the files up to then.
  const auto expectBoth = [&](int confidence, int count) {
    const RecognitionModels models = Parse(files);
    const GlyphResult letter = ReadAlnum(models, Glyph(u"R"));
    const GlyphResult ideograph = ReadCjk(models, Glyph(u"語", "IPAMincho 11"));
    EXPECT_EQ(std::tuple(letter.codes[0], letter.confidence, letter.count), std::tuple(u'R', confidence, count));
    EXPECT_EQ(std::tuple(ideograph.codes[0], ideograph.confidence, ideograph.count),
              std::tuple(u'語', confidence, count));
  };
  SetWord(files.alnum, offsetof(AlnumHeader, clearRatio), kUnitRatio);
  SetWord(files.classifier, offsetof(CjkHeader, clearRatio), kUnitRatio);
  expectBoth(65, 4);
  // The clearRatio patches stay in force, so this exit has to win over the earlier one: 60 with a
  // single candidate replaces 65 with four.
  SetWord(files.alnum, offsetof(AlnumHeader, classRatio), kUnitRatio);
  SetWord(files.classifier, offsetof(CjkHeader, classKeep), 1);
  expectBoth(60, 1);
}

TEST(SymbolTest, ReadsPunctuationAndFoldsQuotesOutsideCjk) {
  const DataFiles files = ReadDataFiles(kEnglish);
  const RecognitionModels models = Parse(files);
  for (const char16_t code : std::u16string(u".,:;«»")) {
    EXPECT_EQ(ReadSymbol(models, Glyph({code}), kFrench).codes[0], code);
  }
  EXPECT_EQ(ReadSymbol(models, Glyph(u"。", "IPAMincho 11"), kJapanese).codes[0], u'。');
  EXPECT_EQ(ReadSymbol(models, Glyph(u"“"), kJapanese).codes[0], u'“');
  const GlyphResult folded = ReadSymbol(models, Glyph(u"“"));
  EXPECT_EQ(folded.codes[0], u'"');
  // Different quote marks can fold to the same code, so the candidates must still be distinct
  // afterwards. Only the first `count` entries are valid.
  EXPECT_EQ(std::set(folded.codes.begin(), folded.codes.begin() + folded.count).size(), folded.count);

  // Two bars 4 high with a gap of 6 between them. The dash is expected first, but the colon must
  // follow as second choice.
  Picture flatColon = BlankPicture(30, 14);
  FillBox(flatColon, MakeBoxRect(0, 30, 0, 4), kInk);
  FillBox(flatColon, MakeBoxRect(0, 30, 10, 14), kInk);
  EXPECT_THAT(ReadSymbol(models, flatColon).codes, testing::ElementsAre(u'-', u':', testing::_, testing::_));
}

TEST(CjkTest, ReadsEachLanguageAndDoubtsPairsAndLatinLetters) {
  const struct {
    LanguageId language;
    const char* font;
    std::u16string text;
  } cases[] = {{kChineseSimplified, "AR PL SungtiL GB 11", u"人权宣言国际识别"},
               {kChineseTraditional, "AR PL Mingti2L Big5 11", u"權識國際體灣"},
               {kJapanese, "IPAMincho 11", u"あがぽアプ々漢読"},
               {kKoreanHangul, "UnBatang 11", u"한국어인식됐"},
               {kKoreanMixed, "UnBatang 11", u"한국漢字認識"}};
  for (const auto& [language, font, text] : cases) {
    const DataFiles files = ReadDataFiles(language);
    const RecognitionModels models = Parse(files);
    for (const char16_t code : text) {
      const GlyphResult result = ReadCjk(models, Glyph({code}, font));
      EXPECT_EQ(result.codes[0], code) << font;
      EXPECT_GE(result.confidence, 35) << ToUtf8({&code, 1});
    }
    // Two characters in one crop, and a Latin letter, still get a reading but must stay below 25,
    // where single characters reach 35.
    EXPECT_LT(ReadCjk(models, Glyph(text.substr(0, 2), font)).confidence, 25) << font;
    EXPECT_LT(ReadCjk(models, Glyph(u"g")).confidence, 25) << font;
  }
}

TEST(CjkTest, ReportsLookAlikesAndSurvivesTheLargestKeepCounts) {
  DataFiles files = ReadDataFiles(kChineseSimplified);
  // With the keep counts patched this high the search must still put 未 first and offer 末, which
  // differs only in which of its two bars is longer.
  SetWord(files.classifier, offsetof(CjkHeader, branchKeep), 56);
  SetWord(files.classifier, offsetof(CjkHeader, leafKeep), 1280);
  SetWord(files.classifier, offsetof(CjkHeader, classKeep), 6718);
  const GlyphResult result = ReadCjk(Parse(files), Glyph(u"未", "AR PL SungtiL GB 11"));
  EXPECT_EQ(result.codes[0], u'未');
  EXPECT_THAT(result.altCodes, testing::Contains(u'末'));
}

TEST(CjkTest, TellsABarFromOtherFlatShapes) {
  const auto drawn = [](std::initializer_list<BoxRect> strokes) {
    Picture picture = BlankPicture(60, 11);
    for (const BoxRect& stroke : strokes) FillBox(picture, stroke, kInk);
    return picture;
  };
  // Solid shapes need both length and proportion: 30 x 15 passes, 18 x 10 is too stubby, and 9 x 2
  // is flat but too short. A tick standing on the right end is allowed, like the serif of a
  // printed 一; the same tick hanging below is not.
  const struct {
    const char* what;
    Picture picture;
    bool isBar;
  } cases[] = {{"solid", SolidInk(30, 15), true},
               {"stubby", SolidInk(18, 10), false},
               {"short", SolidInk(9, 2), false},
               {"serif", drawn({{0, 60, 6, 11}, {54, 58, 0, 6}}), true},
               {"hanging", drawn({{0, 60, 0, 5}, {54, 58, 5, 11}}), false},
               {"doubled", drawn({{0, 60, 0, 3}, {0, 60, 8, 11}}), false},
               {"crossed", drawn({{0, 60, 7, 11}, {27, 33, 0, 11}}), false}};
  for (const auto& [what, picture, isBar] : cases) EXPECT_EQ(IsHorizontalBar(View(picture)), isBar) << what;

  const GlyphResult bar = ReadCjk(Parse(ReadDataFiles(kJapanese)), SolidInk(30, 10));
  // A bar is read with full confidence yet a count of 0, so a zero count alone does not mean that
  // nothing was read.
  EXPECT_EQ(std::tuple(bar.codes[0], bar.confidence, bar.count), std::tuple(u'一', 100, 0));
}

}  // namespace
}  // namespace qavlexo::test
