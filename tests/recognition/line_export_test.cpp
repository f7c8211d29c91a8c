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

  page->slotsUsed = kMaxCharsPerPage - kMaxCharsPerLine;
  EXPECT_TRUE(Export({u"abc", u"def"}));
  EXPECT_EQ(page->lineCount, 1);

  page->slotsUsed = 0;
  page->lineCount = kMaxLinesPerPage - 2;
  EXPECT_FALSE(Export({u"abc", u"def"}));
  EXPECT_EQ(page->lineCount, kMaxLinesPerPage - 2);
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
