#include <gtest/gtest.h>

#include "correction/case/height_modes.h"
#include "correction/correction.h"
#include "correction/rules/recognised_page.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

TEST(HeightModes, FindThePeaksOfALineAndOfAWord) {
  struct Case {
    std::vector<int> heights;
    std::vector<int> linePeaks;
    int wordPeakCount;
  };
  const Case cases[] = {
      {{20, 21, 21, 22}, {20}, 1}, {{21, 21, 30, 31, 31}, {20, 30}, 2}, {{21, 21, 31, 40}, {20, 30, 39}, 3},
      {{21, 21, 24}, {20}, 2},      // exactly one step is enough for a word only
      {{15, 15, 40}, {14, 39}, 2},  // far beyond two steps
      {{13, 181}, {}, 0},
  };
  for (const Case& test : cases) {
    std::vector<ResultChar> chars;
    for (const int height : test.heights) chars.push_back({MakeBoxRect(0, 9, 0, height), {u'n'}, kClearWinner, 1});
    const ResultLine line{.chars = chars.data(), .charCount = int16_t(chars.size())};
    correction::HeightModes modes = correction::BuildLineHeightModes(line);
    BuildWordHeightModes(line, correction::WholeLine(line), modes);

    std::vector peaks{modes.line.low, modes.line.high, modes.line.highest};
    peaks.resize(modes.line.count);
    EXPECT_EQ(peaks, test.linePeaks);
    EXPECT_EQ(modes.word.count, test.wordPeakCount);
  }
}

TEST(Case, ComesFromHeights) {
  ExpectReadings({
      {kEnglish, "ANNUAL REPORT OF THE BOOK COMMITTEE 2010"},
      {kEnglish, "so we can"},
      {kEnglish, "USA"},
      {kEnglish, "100"},
      {kEnglish, "The UNESCO and NATO offices use ISO codes. Pop goes Oscar."},
      {kEnglish, "Too cool to look"},
      {kEnglish, "many happy days", u"~~~Y~~~~~Y~~~Y"},
      {kCzech, "Dnes je čeština krásná a šťastná"},
      {kDanish, "en rød dør", u"~~~~Ø~~~Ø"},
      {kRussian, "Рядом Уфа и пруд у фермы", u"~~~~~~~Ф~~~~~РУ~~У~Ф~Р"},
      {kUzbekCyrillic, "Бу ерда кўп одам бор", u"~~~~~~~~~Ў"},
  });
}

// Without a letter beside it, nor a digit 2 to 9 in the line, nothing tells a 0 from an o but the company it keeps.
TEST(Case, KeepsTheZerosOfAFigureWithoutLetters) {
  for (const char* font : {"Liberation Sans 10", "DejaVu Serif 12", "Go 11"}) {
    ExpectReadings({{kEnglish, "$0.00"}, {kEnglish, "0.00"}, {kEnglish, "vow"}, {kEnglish, "zoo"}}, {.font = font});
  }
}

// Typewriters strike the mark of a small í or ú above the ascenders, as high as a capital's body reaches; such a letter
// stands at x-height like its neighbours and stays small, while the capitals of a sentence's start and of a name stay.
TEST(Case, KeepsTypedSmallAccentedLettersSmall) {
  for (const char* font : {"Courier Prime 11", "Latin Modern Mono 12", "Go Mono 10", "FreeMono 12"}) {
    ExpectReadings({{kCzech, "Úterní vlak do Ústí přijíždí pozdě"}, {kCzech, "Paní Dvořáková píše úhledně"}},
                   {.font = font});
  }
}

TEST(Case, RaisesALineOfSmallCapitals) {
  ExpectReadings(
      {{kEnglish, "T<small><small>HE</small></small> H<small><small>ISTORY</small></small>", u"", "THE HISTORY"}});
}

TEST(Case, RereadsShapesThatStandInTheWrongPlace) {
  ExpectReadings({
      {kEnglish, "the large garden", u"~~~~~~~9~~9"},
      {kEnglish, "a fine day", u"~~£j~~~~~V"},
      {kEnglish, "the same", u"~~~~5", "the same", 40},
      {kTurkish, "kapının altında", u"~~~l~1~~~~~l"},
      {kFinnish, "tämä raja", u"~~~~~~~i"},
      {kUkrainian, "вона має біле", u"~~~~~~~€~~1"},
      {kRussian, "на работе", u"~~~~~6"},
  });
}

TEST(Case, JoinsLettersThatFellApart) {
  ExpectReadings({
      {kRussian, "ребята бьıли", u"~~~~~~~~~l", "ребята были"},
      {kRussian, "наьıна", u"~~~l", "наына"},
      {kRussian, "наша IOля", u"~~~~~1", "наша юля"},
  });
}

TEST(Case, LeavesCyrillicNumbersAndExclamationsAlone) {
  ExpectReadings({
      {kRussian, "В 2010 году было 10 домов, 6 школ и 41 магазин"},
      {kRussian, "Какой день! Какая боль!"},
      {kUkrainian, "Олена має 1 будинок та 15 вікон"},
      {kKazakh, "Барлығы 21 адам"},
  });
}

TEST(Case, TurnsASpeckBetweenWordsIntoOneSpace) {
  for (const char* printed : {"the man . ran", "the man .ran"}) {
    const auto page = RecognisedPage(kEnglish, Typeset(printed));
    ResultChar& speck = page->lines[0].chars[8];
    speck.codes[0] = u'\'';
    BoxOf(speck) = MakeBoxRect(speck.left, speck.left + 3, speck.top, speck.top + 3);
    PostProcessAlphabeticPage(*page);
    EXPECT_EQ(TextOf(page->lines[0]), u"the man ran");
  }
}

// A speck of dirt is often flat, and wider than a small speck may be; an apostrophe stands upright, and a mark wider
// than the x-height may be a dash.
TEST(Case, TurnsAFlatSpeckBetweenWordsIntoOneSpace) {
  struct Case {
    int width, height;
    std::u16string_view expected;
  };
  for (const Case& test : {Case{14, 4, u"the man ran"}, Case{4, 12, u"the man ' ran"}, Case{40, 4, u"the man ' ran"}}) {
    const auto page = RecognisedPage(kEnglish, Typeset("the man . ran"));
    ResultChar& speck = page->lines[0].chars[8];
    speck.codes[0] = u'\'';
    BoxOf(speck) = MakeBoxRect(speck.left, speck.left + test.width, speck.top, speck.top + test.height);
    PostProcessAlphabeticPage(*page);
    EXPECT_EQ(TextOf(page->lines[0]), test.expected) << test.width << " by " << test.height;
  }
}

// Each character of the line reads as printed but those of `misreadings`, a list of threes: the code printed, the code
// reported with a doubtful confidence, and the runner-up. "22Z" makes every 2 a doubtful 2 that may be a Z.
std::u16string ReadWithRunnersUp(const std::string& printed, std::u16string_view misreadings, const TextStyle& style) {
  const auto page = RecognisedPage(kEnglish, Typeset(printed, style));
  for (ResultChar& glyph : Chars(page->lines[0])) {
    for (size_t i = 0; i + 2 < misreadings.size(); i += 3) {
      if (glyph.codes[0] != misreadings[i]) continue;
      glyph.codes = {misreadings[i + 1], misreadings[i + 2]};
      glyph.candidateCount = 2;
      glyph.confidence = 45;
      break;
    }
  }
  PostProcessAlphabeticPage(*page);
  return TextOf(page->lines[0]);
}

// The tail of a Q reaches below the figures beside it, which then make the lower of the word's two heights, the one
// of small letters; they stay figures all the same. In a word of small letters a weak figure is still read as the
// letter it may be, and so is a word's only figure.
TEST(Case, KeepsTheFiguresBesideTheTailOfAQ) {
  for (const char* font : {"Liberation Serif Bold 11", "DejaVu Sans 10", "Liberation Sans 13"}) {
    const TextStyle style{.font = font};
    EXPECT_EQ(ReadWithRunnersUp("Q2-58 Q3-17", u"22Z55S88B33S11Z77T", style), u"Q2-58 Q3-17") << font;
    EXPECT_EQ(ReadWithRunnersUp("an average", u"e6e", style), u"an average") << font;
    EXPECT_EQ(ReadWithRunnersUp("gap ya", u"a2a", style), u"gap ya") << font;
  }
}

TEST(Case, SkipsCjkLinesOfAnAlphabeticPage) {
  const auto page = RecognisedPage(kEnglish, Typeset("some words"));
  page->lines[0].kind = LineKind::kCjk;
  PostProcessAlphabeticPage(*page);
  EXPECT_EQ(TextOf(page->lines[0]), u"S0me W0rdS");
}

}  // namespace
}  // namespace qavlexo::test
