#include "recognition/line_export.h"

#include "recognition/line_fixture.h"
#include "recognition/zone_text.h"

namespace qavlexo::test {
namespace {

// Builds zones from text, one line for each string: a space ends a group, '#' is an unread cell, '~' a guess without
// confidence and '*' a tiny such guess.
class LineExport : public LineTest {
 protected:
  bool Build(const std::vector<std::u16string>& lines) {
    *found = {};
    zone = {.blockCount = 1, .cells = cells, .alphabeticZone = !IsCjk(g_languageId)};
    std::u16string codes;
    for (const std::u16string& text : lines) {
      TextLine& line = *(zone.blockList[0].lines[zone.blockList[0].lineCount++] = &found->lines[found->lineCount++]);
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u' ') continue;
        BoxRect& box = found->components[found->componentCount++];
        box = text[i] == u'*' ? MakeBoxRect(25 * i, 25 * i + 4, 0, 4) : MakeBoxRect(25 * i, 25 * i + 20, 0, 30);
        if (i == 0 || text[i - 1] == u' ')
          line.groups[line.groupCount++] = &(found->groups[found->groupCount++] = {box, &box});
        ++Groups(line).back()->count;
        codes += text[i];
      }
      FitLineToGroups(line);
    }
    if (!BuildZoneCells(zone)) return false;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] != u'#')
        cells[i] = {BoxOf(cells[i]), {codes[i]}, int16_t(codes[i] == u'~' || codes[i] == u'*' ? 0 : 80), 1};
    }
    return true;
  }

  bool Export(const std::vector<std::u16string>& lines) { return Build(lines) && ExportLinesToPageResult(zone, *page); }

  std::u16string TextOf(int line) const {
    std::u16string text;
    for (const ResultChar* c = page->lines[line].chars; c->codes[0] != 0; ++c) text += c->codes[0];
    EXPECT_EQ(std::ssize(text), page->lines[line].charCount);
    return text;
  }

  // Exports one line whose cells read with the sureness given beneath them: 'g' a guess, 't' a tie, 's' sure, 'm' a
  // mark's own.
  void ExpectLineKept(const char16_t* text, const char* sureness, bool kept) {
    SCOPED_TRACE(testing::Message() << std::string(sureness) << " " << kept);
    *page = {};
    ASSERT_TRUE(Build({text}));
    int cell = 0;
    for (const char* c = sureness; *c; ++c) {
      if (*c != ' ') cells[cell++].confidence = *c == 'g' ? 10 : *c == 't' ? 25 : *c == 's' ? 60 : 50;
    }
    ASSERT_TRUE(ExportLinesToPageResult(zone, *page));
    ASSERT_EQ(page->lineCount, kept ? 1 : 0);
    if (kept) {
      EXPECT_EQ(TextOf(0), text);
    }
  }

  std::unique_ptr<PageResult> page = std::make_unique<PageResult>();
  std::unique_ptr<LineFinderState> found = std::make_unique<LineFinderState>();
  std::vector<CharCell> cells = std::vector<CharCell>(kMaxCellsPerZone);
  ZoneState zone;
};

std::u16string Groups40(int count) {
  std::u16string text(41 * count - 1, u'a');
  for (int i = 1; i < count; ++i) text[41 * i - 1] = u' ';
  return text;
}

TEST_F(LineExport, NoiseCostsOnlyItsOwnCell) {
  const std::u16string fullGroup(kMaxCellsPerGroup, u'a');
  ASSERT_TRUE(Export({u"ab#cd e*f~ #", u"~~a~", u"#", fullGroup}));
  ASSERT_EQ(page->lineCount, 3);
  EXPECT_EQ(TextOf(0), u"abcd ef~ ");
  EXPECT_EQ(page->lines[0].chars[7].confidence, 1);
  EXPECT_EQ(TextOf(1), u"");
  EXPECT_EQ(TextOf(2), fullGroup);
}

// The marks of a stamp or a note in hand read with the marks' middling confidence, and its letters only as guesses:
// such a line is left out, while type keeps its lines however few of its letters or figures read surely.
TEST_F(LineExport, LinesOfGuessedLettersAmongMarksAreLeftOut) {
  const struct {
    const char16_t* text;
    const char* sureness;
    bool kept;
  } cases[] = {
      {u"llJt.-", "ggsgmm", false},                                 // strokes of a stamp, one of them read surely
      {u"h'- tm:", "gmm ggm", false},                               // a scribbled note
      {u"'*w\\.", "mmgmm", false},                                  // the edge of a stamp
      {u"\"/\"v", "mmmg", false},                                   // strokes of a hand
      {u"h'- tm:", "gmm gsm", true},                                // a short word read surely among specks
      {u"harbour", "ggsggsg", true},                                // faint type: a few letters read surely are enough
      {u"timber, ledger; wharf.", "ggggggm ggggggm gggggm", true},  // type on grainy paper: too long for a note
      {u"(S.S)", "mttgm", true},                                    // a figure on a screened ground, too short to judge
      {u"Z8U.2", "gsgmg", true},                                    // figures misread as letters beside one read surely
      {u"227", "gst", true},                                        // a file number
      {u"- 3 -", "m g m", true},                                    // a page's number
      {u"(a)", "mgm", true},                                        // an item's letter
      {u"\"I?\"", "mtsm", true},                                    // a word in quotes, its question mark read surely
      {u"------", "mmmmmm", true},                                  // a rule of dashes
  };
  for (const auto& [text, sureness, kept] : cases) ExpectLineKept(text, sureness, kept);
}

// Chinese, Japanese and Korean have stops and quotes of their own, but the stops and commas of Latin type among their
// characters are marks too, and no letters to be read surely.
TEST_F(LineExport, LatinStopsOnCjkPagesAreMarks) {
  SelectLanguage(LanguageId::kKoreanHangul);
  ExpectLineKept(u"‘‘네.,,", "ggstgg", true);  // a word read surely in quotes, the closing one read as two commas
  ExpectLineKept(u"llJt.-", "ggsgmm", false);  // strokes of a stamp
}

TEST_F(LineExport, LinesReserveRoomForCorrection) {
  ASSERT_TRUE(Export({std::u16string(15, u'a'), std::u16string(16, u'a'), Groups40(5), u"ab cd"}));
  EXPECT_EQ(page->lines[1].chars, &page->pool[24]);
  EXPECT_EQ(page->lines[2].chars, &page->pool[24 + 25]);
  EXPECT_EQ(page->slotsUsed, 24 + 25 + 256 + 24);
  EXPECT_EQ(BoxOf(page->lines[3].chars[2]), (BoxRect{45, 75, 0, 30}));
}

TEST_F(LineExport, LimitsLeaveThePageConsistent) {
  EXPECT_FALSE(Export({u"abc", Groups40(6) + u" aaaaaaaaaa"})) << "256 records";
  EXPECT_FALSE(Build(std::vector<std::u16string>(61, u"abc")));
  EXPECT_FALSE(Build(std::vector<std::u16string>(10, Groups40(5)))) << "2000 cells";
  EXPECT_EQ(page->lineCount + page->slotsUsed, 0);

  page->slotsUsed = 0;
  page->lineCount = kMaxLinesPerPage - 2;
  EXPECT_FALSE(Export({u"abc", u"def"}));
  EXPECT_EQ(page->lineCount, kMaxLinesPerPage - 2);
}

// A column of numbers gives many lines of a few characters: the page takes as many as it may hold, each line where
// the one before it ends, with its text whole and the room the corrected page will give it.
TEST_F(LineExport, PagesOfShortLinesHoldTheMostLines) {
  const int zones = kMaxLinesPerPage / 60;
  for (int z = 0; z < zones; ++z) {
    std::vector<std::u16string> numbers;
    for (int i = 0; i < 60; ++i) numbers.push_back(u"4" + std::u16string(1, char16_t(u'0' + i % 10)) + u"7 25");
    numbers.back() = std::u16string(15 + z % 3, u'9');
    ASSERT_TRUE(Export(numbers)) << z;
  }
  ASSERT_EQ(page->lineCount, 60 * zones);
  int used = 0;
  for (int line = 0; line < page->lineCount; ++line) {
    SCOPED_TRACE(line);
    ASSERT_EQ(page->lines[line].chars, &page->pool[used]);
    used += page->lines[line].capacity;
    EXPECT_GT(page->lines[line].capacity, page->lines[line].charCount);
    EXPECT_EQ(TextOf(line), line % 60 == 59 ? std::u16string(15 + line / 60 % 3, u'9')
                                            : u"4" + std::u16string(1, char16_t(u'0' + line % 60 % 10)) + u"7 25");
  }
  EXPECT_EQ(page->slotsUsed, used);
  EXPECT_LE(used, kMaxCharsPerPage);
  EXPECT_EQ(page->lines[0].capacity, 12) << "packed as the corrected page lays it out";
  EXPECT_EQ(page->lines[page->lineCount - 2].capacity, 24) << "the latest lines keep the room they were given";
}

TEST_F(LineExport, CjkCharactersCarryTheirLookAlikes) {
  SelectLanguage(LanguageId::kJapanese);
  ASSERT_TRUE(Build({u"日#本 語"}));
  cells[0].codes[1] = u'曰';
  cells[0].altCodes = {u'曰', u'目', 0, u'白'};
  ASSERT_TRUE(ExportLinesToPageResult(zone, *page));
  EXPECT_EQ(TextOf(0), u"日本 語");
  EXPECT_EQ(page->lines[0].kind, LineKind::kCjk);
  EXPECT_EQ(std::u16string(page->pool[0].codes.data()), u"日曰目");
  EXPECT_EQ(page->pool[0].candidateCount, 3);
  EXPECT_EQ(page->pool[2].right, 100);
}

}  // namespace
}  // namespace qavlexo::test
