#include "correction/lookalikes/lookalikes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "correction/correction.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

// Gives a glyph the readings that a classifier might have offered for it.
void SetReadings(ResultChar& glyph, std::u16string_view candidates, int confidence) {
  std::ranges::copy(candidates, glyph.codes.begin());
  glyph.candidateCount = int16_t(candidates.size());
  glyph.confidence = int16_t(confidence);
}

TEST(LookAlikes, InAWord) {
  ExpectReadings({
      {kEnglish, "Then I said I'm here. It is late. In it"},
      {kEnglish, "Acme Inc and FILE"},
      {kEnglish, "a total of flags", u"~~~~~~1~~~~~1"},
      {kEnglish, "a major role", u"~~~~i~~~~~]"},
      {kEnglish, "room 21 or 415", u"~~~~~Z~~~~~~l"},
      {kEnglish, "the ATM", u"~~~~~r", "the ATM", 20},
      {kSpanish, "El perro y Al gato"},
      {kFrench, "Il pleut sur la ville", u"I"},
      {kRussian, "Он сказал: Около дома"},
  });
}

TEST(LookAlikes, BecomeDigitsByTheirContext) {
  ExpectReadings({
      {kEnglish, "see No 1 here", u"~~~~~~~l"},
      {kEnglish, "1) the text", u"l"},
      {kEnglish, "on January 15", u"~~~~~~~~~~~l"},
      {kEnglish, "by May 10th", u"~~~~~~~lO"},
      {kGerman, "siehe Fig. 1 hier", u"~~~~~~~~~~~l"},
      {kGerman, "etwa 11 GB mehr", u"~~~~~ll"},
      {kGerman, "siehe (11) und [1] hier", u"~~~~~~~ll~~~~~~~l"},
      {kGerman, "nur 3 1 5 hier", u"~~~~~~!"},
      {kGerman, "10", u"lO"},
      {kGerman, "1. Teil\n2. Teil", u"l"},
      {kEnglish, "due OCT 12"},
      {kRussian, "всего 35 и (63) дома", u"~~~~~~З~~~~~бЗ"},
  });
}

// Worn strokes inside a word read as figures, each beside the other. Figures beside letters stay where the word holds
// another figure, where the strokes reach the word's end, or between capitals.
TEST(LookAlikes, StrokesBetweenLettersAreLetters) {
  ExpectReadings({
      {kCzech, "ta kolla hlídka", u"~~~~~11"},
      {kEnglish, "the fellow said", u"~~~~~~1l"},
      {kGerman, "eine Falle hier", u"~~~~~~~l1"},
      {kDanish, "alle Sællerne", u"~~~~~~~11"},
      {kEnglish, "code 2a11b here"},
      {kEnglish, "room A11B here"},
      {kEnglish, "the mi11 here"},
  });
}

// The i of a word that ends in "li", worn, comes as a doubtful 1 with the i as its next reading, and the l before it
// then stands beside a figure. Both are letters; a sure 1, and strokes in a word that holds another figure, stay.
TEST(LookAlikes, WornDottedIAtTheEndOfAWordAfterAStroke) {
  const struct {
    const char* printed;
    int confidence;  // of the last stroke of the word before the space, read as a 1 with the i next
    const char* expected;
    LanguageId language = kCzech;
  } cases[] = {
      {"oni byli doma", 30, "oni byli doma"},           {"kdo mohli jet", 45, "kdo mohli jet"},
      {"the deli shop", 20, "the deli shop", kEnglish}, {"the mi11 shop", 70, "the mi11 shop", kEnglish},
      {"typ 2bli vozu", 30, "typ 2b11 vozu"},
  };
  for (const auto& test : cases) {
    const auto page = RecognisedPage(test.language, Typeset(test.printed));
    ResultLine& line = page->lines[0];
    const int last = int(std::string_view(test.printed).find(' ', 4)) - 1;
    ResultChar& stroke = line.chars[last];
    stroke.codes[0] = u'1';
    stroke.codes[1] = u'i';
    stroke.candidateCount = 2;
    stroke.confidence = int16_t(test.confidence);
    CorrectByRules(*page);
    EXPECT_EQ(ToUtf8(TextOf(line)), test.expected) << test.printed;
  }
}

// A typewriter that strikes its 9 below the line leaves the 1 of a year before it no match for the 9's box, and the 1
// comes as an l. A figure after the 9 that matches the stroke makes it a 1; where all the figures hang, none does.
TEST(LookAlikes, StrokeBeforeAHangingFigure) {
  const struct {
    const char* printed;
    const char* expected;
  } cases[] = {
      {"v roce 1947 bylo", "v roce 1947 bylo"},
      {"kolem 1968 kusů", "kolem 1968 kusů"},
      {"kolem 199 kusů", "kolem l99 kusů"},
  };
  for (const auto& [printed, expected] : cases) {
    const auto page = RecognisedPage(kCzech, Typeset(printed));
    ResultLine& line = page->lines[0];
    const int one = int(std::string_view(printed).find('1'));
    line.chars[one].codes[0] = u'l';
    for (int i = one + 1; i < line.charCount && line.chars[i].codes[0] != u' '; ++i) {
      ResultChar& figure = line.chars[i];
      if (figure.codes[0] != u'9') continue;
      figure.bottom = int16_t(figure.bottom + Height(figure) / 4);
    }
    CorrectByRules(*page);
    EXPECT_EQ(ToUtf8(TextOf(line)), expected) << printed;
  }
}

// The old-style 1 of book faces reads as an 'r'. Only among figures is it one.
TEST(LookAlikes, OldStyleOneAmongFigures) {
  ExpectReadings({
      {kEnglish, "born in 1844 and", u"~~~~~~~~r"},
      {kEnglish, "in 1771, when", u"~~~r~~r"},
      {kEnglish, "on the 3rd day"},
      {kEnglish, "a G3r7a word"},
      {kEnglish, "the r2 valve and folio 12r"},  // lining figures stand above a small letter
  });
}

// A capital and its figures name a quarter, a half or a cell; the stroke among them is a 1 wherever a sure 1 or the
// other figures say so, and a capital's I where nothing does.
TEST(LookAlikes, TheFiguresOfALetterCode) {
  ExpectReadings({
      {kEnglish, "sales in Q1 and H2 of it"},
      {kEnglish, "cell A1 holds it"},
      {kEnglish, "the Q1-17 figure", u"~~~~~l", "the Q1-17 figure", 40},
      {kEnglish, "the H1-23 and B12 rows", u"~~~~~l~~~~~~~~~l", "the H1-23 and B12 rows", 40},
      {kEnglish, "in chapter XI here"},
      {kEnglish, "room A11B here"},
      {kEnglish, "in table VI-1 and XI-2 here", u"~~~~~~~~~~I~~~~~~~~I", "in table VI-1 and XI-2 here", 40},
  });
}

// A zero on a dotted ground may come as a doubtful Q with the 0 behind it, or as a doubtful commercial at. Among
// figures and their signs it is that 0; a sure reading, a Q without a 0 among its candidates, and a ring in a word of
// letters stay as they are.
TEST(LookAlikes, ADoubtfulRingAmongFiguresIsAZero) {
  struct Case {
    const char* printed;
    std::u16string candidates;  // of each character printed as the first of them
    int confidence;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"rose Q% and fell Q.4 to Q(6)", u"Q0B", 12, u"rose 0% and fell 0.4 to 0(6)"},
      {"up Q% on", u"QO@", 20, u"up 0% on"},
      {"up Q% on", u"Q0B", 60, u"up Q% on"},
      {"up Q% on", u"Q@B", 12, u"up Q% on"},
      {"the Qatar fund", u"Q0B", 12, u"the Qatar fund"},
      {"item Q alone", u"Q0B", 12, u"item Q alone"},
      {"fell @.6 and 1@% then", u"@Q9", 30, u"fell 0.6 and 10% then"},
      {"fell @.6 and 1@% then", u"@Q9", 80, u"fell @.6 and 1@% then"},
      {"mail me@home now", u"@Q9", 30, u"mail me@home now"},
      // A five on such a ground is an S that ties with the 5; an amount in brackets vouches for its figures.
      {"tax (S.S) and S% up", u"S5$", 25, u"tax (5.5) and 5% up"},
      {"per S.S. rules", u"S5$", 20, u"per S.S. rules"},
      {"to lS0 9001", u"S5$", 20, u"to IS0 9001"},
      {"the SS class", u"S5$", 20, u"the SS class"},
      {"tax (S.S) here", u"S5$", 40, u"tax (S.S) here"},
      {"in the 1990s and 80s", u"S5$", 20, u"in the 1990s and 80s"},  // the s of a plural is no taller than a letter
  };
  for (const Case& test : cases) {
    const auto page = RecognisedPage(kEnglish, Typeset(test.printed));
    ResultLine& line = page->lines[0];
    for (ResultChar& glyph : Chars(line)) {
      if (glyph.codes[0] != test.candidates[0]) continue;
      SetReadings(glyph, test.candidates, test.confidence);
    }
    PostProcessAlphabeticPage(*page);
    EXPECT_EQ(TextOf(line), test.expected) << test.printed;
  }
}

// A typed i whose dot has run into the head serif reads as a '1' with the 'i' next. Among letters, at the start, in the
// middle or at the end of a word, it is the 'i'; a '1' with another letter next is an 'l', a '1' among figures stays,
// and a Cyrillic page reads the stroke as its own alphabet does. A blot named between changes nothing; an 'Í' named
// first makes it an í, which a printed page's heights leave as it is, where the page's alphabet has one.
TEST(LookAlikes, DottedStemReadAsOneAmongLettersIsAnI) {
  struct Case {
    LanguageId language;
    std::string printed;
    int at;  // the stroke
    std::u16string candidates;
    std::u16string expected;
  };
  const Case cases[] = {
      {kEnglish, "the visit was brief", 5, u"1i", u"the visit was brief"},
      {kCzech, "byl v kanceláři sám", 14, u"1i", u"byl v kanceláři sám"},
      {kDanish, "mange hilsener fra", 7, u"1i", u"mange hilsener fra"},
      {kGerman, "ein Spiel der Kinder", 6, u"1i", u"ein Spiel der Kinder"},
      {kEnglish, "an island far off", 3, u"1i", u"an island far off"},
      {kTurkish, "bu kitap", 4, u"1i", u"bu kitap"},
      {kEnglish, "the mill was old", 6, u"1l", u"the mill was old"},
      {kCzech, "byl v kanceláři sám", 14, u"1l", u"byl v kancelářl sám"},
      {kEnglish, "an island far off", 3, u"1l", u"an lsland far off"},
      {kEnglish, "in 1941 or so", 3, u"1i", u"in 1941 or so"},
      {kCzech, "byl v kanceláři sám", 14, u"1£i", u"byl v kanceláři sám"},
      {kGerman, "ein Spiel der Kinder", 6, u"1&£il", u"ein Spiel der Kinder"},
      {kEnglish, "the mill was old", 6, u"1£li", u"the mill was old"},
      {kCzech, "byl v kanceláři sám", 14, u"1Íi", u"byl v kanceláří sám"},
      {kEnglish, "in 1941 or so", 3, u"1Íi", u"in 1941 or so"},
      // A page with no í has no acute to read: its stroke is an 'l' as before. A figure named before the i keeps a
      // code's closing figures.
      {kEnglish, "the visit was brief", 5, u"1Íi", u"the vlsit was brief"},
      {kTurkish, "bu kitap", 4, u"1Íi", u"bu kltap"},
      {kEnglish, "model xr11 left", 9, u"17i", u"model xr11 left"},
      {kCzech, "model xr11 left", 9, u"1£7i", u"model xr11 left"},
      // A Cyrillic page keeps its own reading of the stroke, never a Latin i.
      {kRussian, "он был там", 4, u"1i", u"он б1л там"},
  };
  for (const Case& test : cases) {
    const auto page = RecognisedPage(test.language, Typeset(test.printed));
    ResultLine& line = page->lines[0];
    ASSERT_LT(test.at, line.charCount) << test.printed;
    ResultChar& glyph = line.chars[test.at];
    SetReadings(glyph, test.candidates, 30);
    CorrectByRules(*page);
    EXPECT_EQ(TextOf(line), test.expected) << test.printed << " read as " << ToUtf8(test.candidates);
  }
}

TEST(LookAlikes, KeepWordBoundariesAfterAJoin) {
  // Were the boundaries left behind, the 1 would not be the first character of its word, nor the L the last.
  const auto page = RecognisedPage(kGerman, Typeset("aııay Inc hall"));
  ResultLine& line = page->lines[0];
  const std::u16string reported = u"avvay 1nc halL";
  for (int i = 0; i < line.charCount; ++i) line.chars[i].codes[0] = reported[i];
  correction::CorrectLineConfusions(*page, 0);
  EXPECT_EQ(TextOf(line), u"away Inc hall");
}

TEST(LookAlikes, JoinYeruThatTheHeightRulesLeft) {
  const auto page = RecognisedPage(kRussian, Typeset("на рьıба"));
  ResultLine& line = page->lines[0];
  const std::u16string reported = u"на рь1ба";
  for (int i = 0; i < line.charCount; ++i) line.chars[i].codes[0] = reported[i];
  const int right = line.chars[5].right;
  correction::CorrectLineConfusions(*page, 0);
  EXPECT_EQ(TextOf(line), u"на рыба");
  EXPECT_EQ(line.chars[4].right, right);
}

TEST(CjkPages, CorrectTheirLatinLettersAndDigits) {
  ExpectReadings(
      {
          {kJapanese, "第 1 章", u"~~l"},
          {kJapanese, "合計 0 件", u"~~~O"},
          {kJapanese, "規格 ISO です"},
          {kJapanese, "12 Frame", u"l"},
          {kChineseSimplified, "使用USB和CPU"},
          {kChineseSimplified, "使用 Windows and some tools 工具"},
          {kChineseTraditional, "共2010年"},
          {kKoreanHangul, "사람01다", u"", "사람이다"},
          {kKoreanHangul, "사람0 1다", u"", "사람이다"},
      },
      {.font = "Liberation Serif, IPAMincho, UnBatang 12"});
}

TEST(CjkPages, FailWithoutASoundLine) {
  const auto page = RecognisedPage(kJapanese, Typeset("abc"));
  page->lines[0].capacity = 2;
  EXPECT_FALSE(PostProcessCjkPage(*page));
  EXPECT_EQ(page->lines[0].charCount, 0);
}

ResultChar RandomChar(std::mt19937& random, int left) {
  constexpr std::u16string_view kCodes = u"    0011369lIioOvvjJPYaenbtf''-.,![]()ьЬІзЗОбаеЎФÇØ€한大か";
  const auto below = [&](size_t limit) { return int(random() % limit); };
  const int top = below(3) * 8;
  ResultChar glyph{MakeBoxRect(left, left + 1 + below(25), top, top + 1 + (below(30) ? below(5) * 10 : below(200)))};
  glyph.confidence = int16_t(below(101));
  glyph.candidateCount = int16_t(below(kMaxResultCandidates + 1));
  for (int i = 0; i < std::max<int>(glyph.candidateCount, 1); ++i) glyph.codes[i] = kCodes[below(kCodes.size())];
  return glyph;
}

// Each line has an allocation of its own, so that the sanitizers see any step outside its slots.
TEST(Rules, KeepAnyLineWithinItsSlots) {
  std::mt19937 random(1);
  const auto page = std::make_unique<PageResult>();
  page->lineCount = 1;
  for (const LanguageId language :
       {kEnglish, kFrench, kTurkish, kRussian, kUkrainian, kKazakh, kJapanese, kKoreanMixed}) {
    SelectLanguage(language);
    for (int round = 0; round < 1000; ++round) {
      const int count = 1 + int(random() % (round % 20 ? 12 : kMaxCharsPerLine));
      std::vector<ResultChar> slots(std::min(count + int(random() % 5), kMaxCharsPerLine));
      for (int i = 0, left = 5; i < count; left = slots[i++].right + int(random() % 12) - 1) {
        slots[i] = RandomChar(random, left);
      }
      ResultLine& line = page->lines[0];
      line = {MakeBoxRect(0, 10'000, 0, 220), slots.data(), int16_t(count), int16_t(slots.size())};
      line.kind = LineKind::kAlphabetic;
      CorrectByRules(*page);
      ASSERT_LE(line.charCount, line.capacity);
      ASSERT_EQ(TextOf(line).find(u'\0'), std::u16string::npos);
      ASSERT_TRUE(line.charCount == line.capacity || slots[line.charCount].codes[0] == 0);
    }
  }
}

// The cells of a table hold figures, codes and signs that the classifier reports in doubt. Each misreading is given to
// the characters printed at the positions listed, with its candidates and confidence.
TEST(LookAlikes, FiguresAndSignsOfTableCells) {
  struct Misreading {
    std::vector<int> at;
    std::u16string candidates;
    int confidence;
  };
  struct Case {
    std::string printed;
    Misreading misreading;
    std::string expected;
    std::string font = "Liberation Serif 12";
    LanguageId language = kEnglish;
  };
  const std::vector<Case> cases = {
      // The point parts "10" from its fraction as a word of two: its ring stays a 0, and the stroke beside it is a 1.
      {"10.9", {{0}, u"l1", 65}, "10.9"},
      {"costs 10.9 and 10,5", {{6, 15}, u"lI", 65}, "costs 10.9 and 10,5"},
      {"No.5 here", {}, "No.5 here"},
      // A brace or a doubtful bracket around an amount is its parenthesis; a sure bracket closes an interval.
      {"(7.2) and (14)", {{4, 13}, u"})", 1}, "(7.2) and (14)"},
      {"(7.2) and (14)", {{0, 10}, u"{(", 20}, "(7.2) and (14)"},
      {"(7.2) and (14)", {{4}, u"])", 20}, "(7.2) and (14)"},
      {"in (0, 1] only", {{8}, u"])", 70}, "in (0, 1] only"},
      {"the set {1, 2} here", {{13}, u"})", 20}, "the set {1, 2} here"},
      // A bracket or a brace inside the parentheses is closed or opened by its own kind.
      {"({1, 2}) and ([3, 4])", {{6}, u"})", 20}, "({1, 2}) and ([3, 4])"},
      {"({1, 2}) and ([3, 4])", {{19}, u"])", 20}, "({1, 2}) and ([3, 4])"},
      {"({1, 2}) and ([3, 4])", {{1}, u"{(", 20}, "({1, 2}) and ([3, 4])"},
      {"({1, 2}) and ([3, 4])", {{14}, u"[(", 20}, "({1, 2}) and ([3, 4])"},
      // A closing parenthesis run into a rule reads as a doubtful letter as tall as the opening one.
      {"Sales (C$ m)", {{11}, u"rl}", 4}, "Sales (C$ m)"},
      {"Sales (in July", {{13}, u"y}", 4}, "Sales (in July"},
      {"(515.1) and (6,841.5)", {{5, 17}, u"l)", 20}, "(515.1) and (6,841.5)"},
      // A letter that reaches below the line by its own shape is as deep as a parenthesis, and stays.
      {"(see the Raj", {{11}, u"j]", 20}, "(see the Raj"},
      {"(w naszej", {{8}, u"j]", 20}, "(w naszej", "DejaVu Sans 10", kPolish},
      {"(zie ook bij", {{11}, u"j)", 10}, "(zie ook bij", "Liberation Sans 11", kDutch},
      {"(tas ir sāļ", {{10}, u"ļ]", 20}, "(tas ir sāļ", "Liberation Serif 12", kLatvian},
      {"(the DJ", {{6}, u"J]", 20}, "(the DJ", "DejaVu Sans 10"},
      // A quarter's figure after the tail of its Q, however doubtful, and before the letter of an estimate.
      {"Q1", {{1}, u"1li", 13}, "Q1", "Liberation Sans Bold 7"},
      {"Q1 and Q4", {{1}, u"l1r", 6}, "Q1 and Q4"},
      {"THE QI AND", {{5}, u"l1", 65}, "THE QI AND"},  // a sure letter with the 1 next may be that of qi
      {"Q1-24e", {{1}, u"l1", 45}, "Q1-24e"},
      {"FY24E", {}, "FY24E"},
      {"Qi Gong", {}, "Qi Gong"},
      {"the AI lab", {{5}, u"1li", 13}, "the AI lab"},
      {"the AI lab", {{5}, u"l1r", 6}, "the AI lab"},
  };
  for (const Case& test : cases) {
    const auto page = RecognisedPage(test.language, Typeset(test.printed, {.font = test.font}));
    ResultLine& line = page->lines[0];
    for (const int at : test.misreading.at) {
      ASSERT_LT(at, line.charCount) << test.printed;
      ResultChar& glyph = line.chars[at];
      SetReadings(glyph, test.misreading.candidates, test.misreading.confidence);
    }
    CorrectByRules(*page);
    EXPECT_EQ(ToUtf8(TextOf(line)), test.expected) << test.printed;
  }
}

// The hook of an f that touches the dot of an i takes the dot into its box, and the bare stem left behind reads as an
// l. Under the f's hook that stem is the i; an r beside an f, and a tall l after it, stay as they are.
TEST(LookAlikes, StemThatLostItsDotToAnF) {
  struct Case {
    std::string printed;
    int stem;
    std::u16string candidates;
    std::string expected;
  };
  const Case cases[] = {
      {"net profit", 8, u"lr1", "net profit"},
      {"a fine day", 3, u"l1", "a fine day"},
      {"sent from here", 6, u"rl", "sent from here"},
      {"a flat roof", 3, u"l1", "a flat roof"},
  };
  const auto xHeightTop = [](const ResultLine& line, const ResultChar& beside) {
    const auto small = std::ranges::find_if(Chars(line), [](const ResultChar& c) { return c.codes[0] == u'e'; });
    return int16_t(beside.bottom - Height(*small));
  };
  for (const std::string font : {"Liberation Serif 11", "DejaVu Sans 9"}) {
    for (const Case& test : cases) {
      const auto page = RecognisedPage(kEnglish, Typeset(test.printed, {.font = font}));
      ResultLine& line = page->lines[0];
      ResultChar& stem = line.chars[test.stem];
      ResultChar& f = line.chars[test.stem - 1];
      ASSERT_EQ(f.codes[0], u'f') << test.printed;
      // The f's box reaches over the stem, and takes the dot of an i; a tall l keeps its top.
      f.right = int16_t(std::max<int>(f.right, stem.left + 2 * Width(stem) / 3 + 1));
      if (test.printed[test.stem] == 'i') stem.top = xHeightTop(line, stem);
      SetReadings(stem, test.candidates, 60);
      CorrectByRules(*page);
      EXPECT_EQ(ToUtf8(TextOf(line)), test.expected) << test.printed << " in " << font;
    }
  }
}

// Old-style figures stand at x-height, and their 0 and 2 come as the letters o and z. Among other figures they are
// figures, but a word keeps them where any other letter stands in it.
TEST(LookAlikes, ReadsOldStyleFiguresAmongFigures) {
  ExpectReadings({
      {kEnglish, "born in 1790 and wed in 1782", u"~~~~~~~~~~~o~~~~~~~~~~~~~~~z"},
      {kEnglish, "the zoo of No 20 was 2nd"},
      {kEnglish, "a jar of 12oz and a tin of 10oz"},
  });
}

// The figures of a date written with strokes come as letters in small or grainy print. Where the figures outnumber
// the letters and the parts make a day and a month, the letters are figures; a code, a fraction of words, a date whose
// parts are no day and month, and one that runs on into a word keep their letters.
TEST(LookAlikes, ReadsTheFiguresOfASlashedDate) {
  ExpectReadings({
      {kEnglish, "paid on 3/14/2020 in full", u"~~~~~~~~~~~~~~D"},
      {kEnglish, "from 10/9/2008 on", u"~~~~~l~~~~~~Q"},
      {kEnglish, "due 25/12/05 at noon", u"~~~~~~~~~~oS"},
      {kEnglish, "signed 11/20/2015", u"~~~~~~~~~~~o~z"},
      {kEnglish, "ref 7/1/2009", u"~~~~~~i~~~C"},
      {kEnglish, "so/or/lo and"},
      {kEnglish, "the I/O/SS board"},
      {kEnglish, "code DS/lS/lO", u"", "code DS/IS/IO"},
      {kEnglish, "try 41/50/2510", u"~~~~~~~~~~~S", "try 41/50/2S10"},
      {kEnglish, "code A4/12/2510", u"~~~~~~~~~~~~S", "code A4/12/2S10"},
  });
}

// A figure of a number set out in groups, struck worn or heavy on a typewriter, comes as a letter with that figure
// among its other readings, or as the letter whose shape it shares. Where every group holds figures and the groups
// keep the lengths of thousands, of a date or of two places, the letter is the figure. A letter the classifier was
// sure of, a group with no figure, a unit after an amount, mixed separators and words that mix letters and figures on
// purpose keep what they read.
TEST(LookAlikes, ReadsTheFiguresOfAGroupedNumber) {
  const struct {
    const char* printed;
    int at;                     // the character reported as a letter
    std::u16string candidates;  // best first
    int confidence;
    const char* expected;
    LanguageId language = kCzech;
  } cases[] = {
      {"celkem 27.305 kusů", 12, u"e5S", 12, "celkem 27.305 kusů"},
      {"celkem 27.305 kusů", 11, u"C0G", 40, "celkem 27.305 kusů"},
      {"dne 9.12.1945 ráno", 12, u"S5", 70, "dne 9.12.1945 ráno"},
      {"dne 9.12.1947 ráno", 10, u"e9@", 8, "dne 9.12.1947 ráno"},
      {"um 14.35 Uhr", 7, u"S53", 30, "um 14.35 Uhr", kGerman},
      {"paid 6,218 in all", 8, u"i1l", 22, "paid 6,218 in all", kEnglish},
      {"paid 6,218 in all", 9, u"B8", 22, "paid 6,218 in all", kEnglish},
      // A sure letter that shares no figure's shape, and a doubtful one with no figure among its readings.
      {"celkem 27.305 kusů", 12, u"e5S", 70, "celkem 27.30e kusů"},
      {"dne 9.12.1947 ráno", 11, u"hkV", 25, "dne 9.12.19h7 ráno"},
      // No figure in the letter's group, a unit written against an amount, mixed separators.
      {"siehe S.15 oben", 6, u"S5", 30, "siehe S.15 oben", kGerman},
      {"dne 9.12.1947 ráno", 4, u"e9@", 8, "dne e.12.1947 ráno"},
      {"asi 2.5m dlouhé", 7, u"m7", 70, "asi 2.5m dlouhé"},
      {"paid 1,280.5 in all", 8, u"B8", 22, "paid 1,2B0.5 in all", kEnglish},
      // Codes, sizes and ordinals read with sure letters.
      {"the A4.12 form", 4, u"A4", 70, "the A4.12 form", kEnglish},
      {"the 4th and 3k", 5, u"t4", 20, "the 4th and 3k", kEnglish},
      // A sure unit, scale or clause letter written against a number, though the number keeps its groups' lengths;
      // and grid squares, as many letters as figures.
      {"about $1.25B in", 11, u"B8", 70, "about $1.25B in", kEnglish},
      {"took 0.25s only", 9, u"s5", 70, "took 0.25s only", kEnglish},
      {"see 3.12b here", 8, u"b6", 70, "see 3.12b here", kEnglish},
      {"see 5.2.1b here", 9, u"b6", 70, "see 5.2.1b here", kEnglish},
      {"the B2,B3 and", 4, u"B8", 70, "the B2,B3 and", kEnglish},
      // A sure ring after three places is the open 0, where after two it is a unit.
      {"cost 10.00C now", 10, u"C0", 70, "cost 10.000 now", kEnglish},
      {"at 23.5C now", 7, u"C0", 70, "at 23.5C now", kEnglish},
  };
  for (const auto& test : cases) {
    const auto page = RecognisedPage(test.language, Typeset(test.printed));
    ResultLine& line = page->lines[0];
    ASSERT_LT(test.at, line.charCount) << test.printed;
    ResultChar& glyph = line.chars[test.at];
    SetReadings(glyph, test.candidates, test.confidence);
    CorrectByRules(*page);
    EXPECT_EQ(ToUtf8(TextOf(line)), test.expected) << test.printed << " read with " << char(test.candidates[0]);
  }
}

// The slash of such a date may come as a weak 1 with the slash among its candidates, and the date then as one number
// after its first stroke. Where that stroke read as the slash alone makes a date of the calendar, it is the slash; a
// sure 1, a run that two strokes would make a date, and one that no stroke would, keep their figures.
TEST(LookAlikes, ReadsAWeakOneAsTheMissingSlashOfADate) {
  const struct {
    const char* printed;
    std::vector<int> ones;  // the characters reported as weak 1s with a slash after them
    int confidence;
    const char* expected;
  } cases[] = {
      {"paid 7/28/2019 here", {9}, 30, "paid 7/28/2019 here"},
      {"paid 12/7/2003 here", {9}, 30, "paid 12/7/2003 here"},
      {"paid 1/3/2011 here", {6}, 30, "paid 1/3/2011 here"},
      {"paid 7/28/2019 here", {9}, 60, "paid 7/2812019 here"},
      {"paid 1113/2011 here", {6, 7}, 30, "paid 1113/2011 here"},
      {"paid 7/41/2019 here", {9}, 30, "paid 7/4112019 here"},
  };
  for (const auto& [printed, ones, confidence, expected] : cases) {
    const auto page = RecognisedPage(kEnglish, Typeset(printed));
    for (const int one : ones) {
      ResultChar& glyph = page->lines[0].chars[one];
      glyph.codes = {u'1', u'/'};
      glyph.candidateCount = 2;
      glyph.confidence = int16_t(confidence);
    }
    CorrectByRules(*page);
    EXPECT_EQ(ToUtf8(TextOf(page->lines[0])), expected) << printed;
  }
}

// A parenthesis of small or grainy print is taken for a brace or an angle, in doubt, and the two ends of a number in
// parentheses disagree. Around a bare number of three figures or more they are parentheses, and its letters figures;
// brackets that agree, a note's mark of one figure, a word or a set in braces, braces read with confidence, and a
// price inside parentheses opened before it keep what they read.
TEST(LookAlikes, ReadsBracketsThatDisagreeAroundANumberAsParentheses) {
  constexpr int kInDoubt = 20;
  ExpectReadings({
      {kEnglish, "Mara Lind (046213) and", u"~~~~~~~~~~{", "Mara Lind (046213) and", kInDoubt},
      {kEnglish, "Mara Lind (046213) and", u"~~~~~~~~~~~~~~~~~}", "Mara Lind (046213) and", kInDoubt},
      {kEnglish, "Mara Lind (046213) and", u"~~~~~~~~~~{D", "Mara Lind (046213) and", kInDoubt},
      {kEnglish, "Mara Lind (046213) and", u"~~~~~~~~~~\u20AC", "Mara Lind (046213) and", kInDoubt},
      {kEnglish, "Mara Lind (046213) and", u"~~~~~~~~~~{~~~~~~}", "Mara Lind (046213) and", kInDoubt},
      {kEnglish, "the set {1, 2} and (4096) here"},
      {kEnglish, "see note {4) here", u"~~~~~~~~~{", "see note {4) here", kInDoubt},
      {kEnglish, "a {word} here", u"~~{~~~~}", "a {word} here", kInDoubt},
      {kEnglish, "the {100} planes"},
      {kEnglish, "costs (about \u20AC150) here", u"~~~~~~~~~~~~~\u20AC", "costs (about \u20AC150) here", kInDoubt},
      {kEnglish, "costs (\u20AC150) here", u"~~~~~~~\u20AC", "costs (\u20AC150) here", kInDoubt},
  });
}

}  // namespace
}  // namespace qavlexo::test
