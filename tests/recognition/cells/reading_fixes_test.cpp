/*
 * Checks the rules that correct single readings after classification: which class a glyph belongs
 * to, which sign a small mark is, and whether a letter suits its height. The sign tests describe
 * marks as boxes with candidate readings and pass them through ExpectSigns, which selects the
 * language, builds the cell and applies one fix. The glyph classes depend on the selected
 * language, so a language has to be selected before a class is asked.
 */
#include "recognition/cell_fixture.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/confusion_pairs.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/letter_fixes.h"
#include "recognition/cells/punctuation_fixes.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

TEST(GlyphClasses, FollowTheLanguage) {
  struct Case {
    bool (*isInClass)(char16_t);
    char16_t code;
    LanguageId member, stranger;
  };
  const Case cases[] = {
      {IsPunctOrSymbol, u'.', kRussian, kJapanese}, {IsPunctOrSymbol, u'「', kJapanese, kEnglish},
      {IsSmallPunct, u'’', kRussian, kEnglish},     {IsCapHeightGlyph, u'3', kJapanese, kRussian},
      {IsCapHeightGlyph, u'ğ', kTurkish, kPolish},  {IsXHeightGlyph, u'\u0445', kKazakh, kEnglish},
      {IsWideGlyph, u'œ', kFrench, kGerman},        {IsTallGlyph, u'¿', kSpanish, kPortuguese},
      {IsRoundGlyph, u'3', kUkrainian, kEnglish},   {IsConfusableGlyph, u'\u0421', kRussian, kEnglish},
  };
  // The same code is asked twice, so the answer has to change with the selected language alone. A
  // result kept from the first language would fail the second check.
  for (const Case& glyph : cases) {
    SelectLanguage(glyph.member);
    EXPECT_TRUE(glyph.isInClass(glyph.code)) << int(glyph.code);
    SelectLanguage(glyph.stranger);
    EXPECT_FALSE(glyph.isInClass(glyph.code)) << int(glyph.code);
  }
}

TEST(GlyphClasses, AttributesAndLookAlikes) {
  EXPECT_EQ(LookupCharAttr(u'į'), kAttrLatin | kAttrNarrowStem | kAttrSignAbove | kAttrSignBelow | kAttrSmall);
  EXPECT_EQ(LookupCharAttr(u'Щ'), kAttrCyrillic | kAttrDescenderTail | kAttrCapital | kAttrSameShapeInBothCases);
  EXPECT_EQ(LookupCharAttr(u'’'), kAttrCyrillic | kAttrSpecial);
  for (const char16_t code : {u'\0', u'×', u'国'}) EXPECT_EQ(LookupCharAttr(code), kAttrNotListed);

  // The first two candidates of the cell form the pair, and the box plays no part, so it is left
  // empty.
  EXPECT_TRUE(IsConfusionPair(ConfusionSet::kCjk, MakeCell({}, u"카가")));
  EXPECT_FALSE(IsConfusionPair(ConfusionSet::kCjk, MakeCell({}, u"干千")));
  EXPECT_FALSE(IsConfusionPair(ConfusionSet::kAlnum, MakeCell({}, u"])")));
}

struct SignCase {
  const char* name;
  std::u16string_view codes;
  int top, height, width;
  char16_t expected;
  int confidence;  // from 20
  LanguageId language = kEnglish;
};

// A confidence of 50 stands for a settled sign, and the fix must then answer true, even where the
// reading stays the same, as for the German low quote. With any other confidence it must answer
// false. That includes the square hyphen, which is not settled but still drops from 20 to 5.
void ExpectSigns(const std::vector<SignCase>& cases, auto fix) {
  for (const SignCase& sign : cases) {
    SelectLanguage(sign.language);
    CharCell cell = MakeCell(MakeBoxRect(0, sign.width, sign.top, sign.top + sign.height), sign.codes, 20);
    EXPECT_EQ(fix(cell), sign.confidence == 50) << sign.name;
    EXPECT_EQ(cell.codes[0], sign.expected) << sign.name;
    EXPECT_EQ(cell.confidence, sign.confidence) << sign.name;
  }
}

// The band runs from row 0 to 44 with its middle at 22. A quote at 0 to 12 lies above the middle
// and stays a quote; at 30 to 42 it lies below and turns into the comma among its candidates, or
// into a period if there is none. A flat period at 20 to 23 crosses the middle and becomes a
// hyphen, but a square one at 27 to 33 is left alone.
TEST(FixPunct, ByPositionInTheBand) {
  ExpectSigns({{"high quote", u"'", 0, 12, 4, u'\'', 50},
               {"low quote, comma second", u"',", 30, 12, 4, u',', 50},
               {"low double quote", u"\"", 30, 12, 12, u'.', 50},
               {"German low quote", u"\"", 30, 12, 12, u'"', 50, kGerman},
               {"double quote in the middle", u"\"", 15, 14, 14, u'«', 50},
               {"the same in Japanese", u"\"", 15, 14, 14, u'"', 20, kJapanese},
               {"high comma", u",", 0, 12, 5, u'\'', 50},
               {"flat period in the middle", u".", 20, 3, 9, u'-', 50},
               {"period just under the middle", u".", 27, 6, 6, u'.', 20},
               {"hyphen", u"-", 21, 3, 7, u'-', 50},
               {"square hyphen", u"-", 19, 6, 6, u'-', 5},
               {"low hyphen", u"-", 34, 5, 6, u'.', 50},
               {"high guillemet", u"»", 0, 12, 12, u'\'', 50}},
              [](CharCell& sign) {
                return FixPunctByPosition(sign, {0, 44, 22});
              });
}

TEST(FixPunct, ByTheLetterBefore) {
  // The letter stands on row 34, its foot. A period at 30 to 40 hangs 6 rows below it and becomes
  // a comma, while one at 30 to 36 hangs only 2 and stays. The speck at 35 starts below the foot
  // altogether, so its depth does not make it a comma.
  const CharCell letter = MakeCell(MakeBoxRect(0, 20, 12, 34), u"e", 60);
  ExpectSigns({{"low quote", u"'", 29, 12, 5, u'.', 50},
               {"high comma", u",", 0, 12, 5, u'\'', 50},
               {"period", u".", 28, 6, 6, u'.', 50},
               {"flat period in the middle", u".", 21, 3, 9, u'-', 50},
               {"hyphen on the baseline", u"-", 29, 5, 7, u'.', 50},
               {"hyphen", u"-", 21, 3, 9, u'-', 20},
               {"period hanging below the foot", u".", 30, 10, 5, u',', 50},
               {"round period a little low", u".", 30, 6, 6, u'.', 50},
               {"heavy comma, its tail blotted", u".", 30, 10, 8, u',', 50},
               {"speck under the foot", u".", 35, 6, 3, u'.', 50}},
              [&](CharCell& sign) { return FixPunctByNeighbour(letter, sign, 28); });
  // Old-style figures reach below the baseline, and so may the full stop after them.
  const CharCell figure = MakeCell(MakeBoxRect(0, 20, 2, 34), u"7", 60);
  // The same box that became a comma beside the e is settled as a period here.
  ExpectSigns({{"period hanging below a figure", u".", 30, 10, 5, u'.', 50}},
              [&](CharCell& sign) { return FixPunctByNeighbour(figure, sign, 28); });
}

// After the rules above, whose classes of letters leave out the accented ones: the depth below the letter's foot.
TEST(FixPunct, ByTheFootOfTheLetterBefore) {
  // The foot is at 34 again. The two commas reach row 40, the round stop 36 and the other stop
  // just 34. A refusal leaves both the reading and the confidence of 20 as they were.
  const auto beside = [](std::u16string_view letter, int confidence) {
    return
        [=](CharCell& sign) { return FixCommaByFoot(MakeCell(MakeBoxRect(0, 20, 6, 34), letter, confidence), sign); };
  };
  ExpectSigns({{"comma", u".", 28, 12, 6, u',', 50},
               {"heavy comma", u".", 30, 10, 8, u',', 50},
               {"round stop a little low", u".", 30, 6, 6, u'.', 20},
               {"stop on the foot", u".", 26, 8, 6, u'.', 20},
               {"speck under the foot", u".", 35, 6, 3, u'.', 20}},
              beside(u"é", 60));
  // Beside a capital the shape counts as well: 12 by 6 still passes for a comma, but the blotted
  // 10 by 8 no longer does.
  ExpectSigns({{"heavy comma beside a capital", u".", 30, 10, 8, u'.', 20},
               {"comma beside a capital", u".", 28, 12, 6, u',', 50}},
              beside(u"É", 60));
  // The foot is only used when the letter before is read well enough; the box is the same as
  // above, and only its confidence falls from 60 to 10.
  ExpectSigns({{"beside a weak letter", u".", 28, 12, 6, u'.', 20}}, beside(u"é", 10));
  ExpectSigns({{"beside a figure", u".", 28, 12, 6, u'.', 20}}, beside(u"7", 60));
  // The bottom of a letter with a tail is not its baseline, so the depth below it proves nothing.
  ExpectSigns({{"beside a letter with a tail", u".", 28, 12, 6, u'.', 20}}, beside(u"ç", 60));
}

// A blot that the letter classifier read, weakly, as a small letter: a comma where it starts below the middle of the
// letter before it and hangs below its foot, a letter where it stands as high as that letter or on its foot.
TEST(FixPunct, ByTheFootOfTheLetterBeforeABlot) {
  // With its top at 12 the letter has its middle at 23. The blot at 26 to 40 starts below that and
  // ends 6 rows under the foot, so both conditions hold. The p hangs lower still but starts level
  // with the letter, and the last e starts low but ends on the foot.
  const auto beside = [](std::u16string_view letter, int top) {
    return [=](CharCell& sign) { return FixBlotByFoot(MakeCell(MakeBoxRect(0, 20, top, 34), letter, 60), sign, 22); };
  };
  ExpectSigns({{"blot read as a weak e", u"e", 26, 14, 10, u',', 50},
               {"blot read as a stop", u".", 28, 12, 6, u',', 50},
               {"weak e on the baseline", u"e", 12, 22, 18, u'e', 20},
               {"weak p below the baseline", u"p", 12, 30, 18, u'p', 20},
               {"weak e that stops at the foot", u"e", 26, 8, 6, u'e', 20}},
              beside(u"n", 12));
  ExpectSigns({{"blot beside a capital", u"e", 26, 14, 10, u'e', 20}}, beside(u"N", 6));
  // Beside a tall letter, whose middle is well above that of the small letters, a small letter struck low on a
  // wandering baseline starts below it too.
  const auto besideTall = [](std::u16string_view letter) {
    return [=](CharCell& sign) { return FixBlotByFoot(MakeCell(MakeBoxRect(0, 20, 2, 34), letter, 60), sign, 22); };
  };
  // The middle of the d is at row 18, so s at 20 and c at 22 both start below it. A small letter
  // 22 rows high on the same foot has its middle at 23, which keeps those two apart from the blots
  // that start at 26.
  ExpectSigns({{"blot after a tall letter", u"e", 26, 14, 10, u',', 50},
               {"weak s struck low", u"s", 20, 22, 16, u's', 20},
               {"weak c struck lower", u"c", 22, 22, 17, u'c', 20},
               {"heavy comma with a long tail", u"l", 26, 22, 10, u',', 50}},
              besideTall(u"d"));
}

// The heights 22 and 34 lie on either side of the 28 passed in. Where the first candidate does not
// fit, a second one that does takes its place: rT at 34 becomes T. Without a fitting candidate the
// confidence drops instead, as for a tall e read at 60, though not for one read at 70. A thin,
// tall bracket or j turns into a weak l.
TEST(FixCaseAndSize, HoldsTheReadingAgainstTheHeight) {
  struct Case {
    std::u16string_view codes;
    int confidence, width, height;
    char16_t expected;
    int expectedConfidence;
    LanguageId language = kEnglish;
  };
  const Case cases[] = {
      {u"rT", 40, 20, 34, u'T', 40},
      {u"Tr", 40, 14, 22, u'r', 40},
      {u"D0", 40, 20, 22, u'0', 70},
      {u"Hn", 40, 20, 22, u'n', 25},
      {u"nh", 40, 20, 34, u'h', 25},
      {u"e", 60, 20, 34, u'e', 15},
      {u"e", 70, 20, 34, u'e', 70},
      {u"m", 50, 34, 34, u'm', 50},
      {u"l", 80, 6, 22, u'l', 20},
      {u"l", 80, 6, 22, u'l', 80, kTurkish},
      {u"B", 60, 18, 22, u'B', 60, kRussian},
      {u"]", 80, 5, 34, u'l', 15},
      // A surely read exclamation mark is as thin as a stem, but keeps its reading.
      {u"!", 80, 5, 34, u'!', 80},
      {u"!", 40, 5, 34, u'l', 15},
      {u"j", 80, 8, 44, u'l', 15},
  };
  for (const Case& glyph : cases) {
    // The picture is blank, so the results rest on size, readings and language, not on ink.
    CellZone made(BlankPicture(50, 50), glyph.language);
    CharCell cell = MakeCell(MakeBoxRect(0, glyph.width, 0, glyph.height), glyph.codes, glyph.confidence);
    FixCaseAndSize(*made.context, cell, 28);
    EXPECT_EQ(cell.codes[0], glyph.expected) << "case " << &glyph - cases;
    EXPECT_EQ(cell.confidence, glyph.expectedConfidence) << "case " << &glyph - cases;
  }
}

TEST(FixCaseAndSize, DoubtsAnHThatIsOpenFromAbove) {
  // The right stroke starts lower than the left one, as in an h, but the two meet in the bottom
  // row instead of under an arch. The reading stays and only its confidence falls.
  CellZone made(DrawPattern({"##....", "##....", "##..##", "##..##", "##..##", "##..##", "##..##", "######"}, 4));
  CharCell cell = MakeCell(CellAroundInk(made.picture), u"h", 80);
  FixCaseAndSize(*made.context, cell, 28);
  EXPECT_EQ(cell.confidence, 20);
}

}  // namespace
}  // namespace qavlexo::test
