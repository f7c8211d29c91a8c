// Single passes on cells that are made or read by hand.
#include "recognition/cell_fixture.h"
#include "recognition/cjk/cjk.h"
#include "recognition/cjk/hangul/hangul.h"
#include "recognition/cjk/horizontal/cell_decision.h"
#include "recognition/cjk/horizontal/refinement.h"
#include "recognition/cjk/horizontal/run_repair.h"
#include "recognition/cjk/latin_in_cjk.h"
#include "recognition/cjk/sign_position.h"

namespace qavlexo::test {
namespace {

// LineOf gives these metrics to every line, whatever its cells measure. A test whose characters
// differ much sets the sizes on the line itself.
constexpr LineMetrics kSizeForty = {40, 40, 0, 0, 20, 14, 10, 8, 6, 4, 50};

// Each test draws into picture first and then calls LineOf, which builds the zone from it. LineOf
// replaces the fixture, so a line from an earlier call must not be used after the next one.
class HorizontalCjkRules : public LineTest {
 protected:
  // Answers the boxes of the characters.
  std::vector<BoxRect> Typeset(const std::string& text, const char* font = "Noto Sans CJK JP 10") {
    std::vector<BoxRect> boxes;
    const std::vector<TypesetLine> lines = DrawText(picture, 20, 20, text, {.font = font});
    for (const TypesetChar& character : lines[0].chars) {
      // Spaces have empty boxes and are skipped, so indexes count printed characters only: in "25
      // 스트" the box of 스 is number 2.
      if (!IsEmpty(character)) boxes.push_back(character);
    }
    return boxes;
  }

  CjkLine LineOf(LanguageId language, const std::vector<CharCell>& cells) {
    fixture.emplace(picture, language);
    fixture->zone.alphabeticZone = false;
    const BoxRect box = fixture->AddLine({cells});
    return {kSizeForty, *fixture->context, box, 0, int(cells.size())};
  }

  std::u16string Codes() const { return CodesOf(fixture->zone); }

  Picture picture = BlankPicture(800, 120);
  std::optional<CellZone> fixture;
};

TEST_F(HorizontalCjkRules, SignsAreSettledByTheirHeight) {
  const struct {
    std::u16string_view codes;
    int top, bottom, width;
    char16_t expected;
    bool settled = true;
  } cases[] = {
      {u",", 2, 12, 5, u'\''},    {u"’", 30, 40, 5, u','},           {u"。", 28, 40, 12, u'。'},
      {u".", 19, 22, 12, u'-'},   {u"-", 30, 36, 7, u'.'},           {u"-", 17, 23, 10, u'-', false},
      {u"「、", 2, 12, 6, u'\''}, {u"「、", 0, 26, 9, u'「', false}, {u".", 18, 23, 5, u'.'},
  };
  // The middle is at row 20. A comma at 2 to 12 becomes a quote, a quote at 30 to 40 a comma. The
  // bracket at 2 to 12 gives way to its second candidate, but at 0 to 26 it crosses the middle and
  // is kept.
  for (const auto& [codes, top, bottom, width, expected, settled] : cases) {
    CharCell sign = MakeCell(MakeBoxRect(0, width, top, bottom), codes, 10);
    EXPECT_EQ(FixQuoteByPosition(sign, 20, 8), settled) << top << ".." << bottom;
    EXPECT_EQ(sign.codes[0], expected) << top << ".." << bottom;
  }
}

// Alone on its line, a tall cell has no band to be trimmed to, and keeps its ink.
TEST_F(HorizontalCjkRules, ATallCellWithoutNeighboursKeepsItsRows) {
  const BoxRect stroke = MakeBoxRect(100, 110, 20, 90);
  FillBox(picture, stroke, kInk);
  CjkLine line = LineOf(LanguageId::kChineseSimplified, {MakeCell(stroke)});
  DecideCjkCell(line, 0);
  // The stroke is 70 rows high in a line of size 40. The count is asserted first because the cell
  // is dereferenced next.
  ASSERT_EQ(line.end, 1);
  EXPECT_EQ(Height(*CellAt(line, 0)), Height(stroke));
}

TEST_F(HorizontalCjkRules, TheBandFollowsTheNearestFullCells) {
  const std::vector<CharCell> cells = {MakeCell({0, 40, 0, 40}), MakeCell({45, 85, 10, 50}), MakeCell({90, 96, 52, 58}),
                                       MakeCell({100, 110, 0, 90}), MakeCell({115, 155, 14, 54})};
  // Cell 2 lies between full cells at rows 10 to 50 and 14 to 54, which give 10, 54 and the middle
  // 32. The narrow cell beside it, 90 rows high, is passed over, and the first cell is too far
  // away to pull the top up to 0.
  const LineBand band = GetCjkLineBand(LineOf(LanguageId::kJapanese, cells), 2);
  EXPECT_EQ(std::tuple(band.top, band.bottom, band.middle), std::tuple(10, 54, 32));
  // A cell alone on its line supplies its own band: (10 + 50) / 2 = 30.
  EXPECT_EQ(GetCjkLineBand(LineOf(LanguageId::kJapanese, {cells[1]}), 0).middle, 30);
}

TEST_F(HorizontalCjkRules, SmallCellsBecomeQuotesAndDotsOrGo) {
  const std::vector<BoxRect> ink = {{10, 50, 20, 60},   {60, 65, 20, 32},   {68, 73, 20, 32},   {85, 91, 37, 43},
                                    {100, 106, 37, 43}, {115, 121, 37, 43}, {130, 170, 20, 60}, {180, 183, 40, 43}};
  picture = PictureOfBoxes(200, 80, ink);
  std::vector<CharCell> cells;
  for (const BoxRect& box : ink) cells.push_back(MakeCell(box, Width(box) == 40 ? u"口" : u"", 60));
  CjkLine line = LineOf(LanguageId::kChineseSimplified, cells);
  // The last speck goes first, since joining it moves no other index. Cells 1 and 2 then merge
  // into one double quote, which brings the three dots to indexes 2 to 4.
  EXPECT_EQ(DecideCjkCell(line, 7), CellStatus::kMergedLeft);
  for (int index = 1; index <= 4; ++index) EXPECT_EQ(DecideCjkCell(line, index), CellStatus::kLatin) << index;
  EXPECT_EQ(Codes(), u"口\"...口");
  EXPECT_EQ(BoxOf(*CellAt(line, 1)), (BoxRect{60, 73, 20, 32}));
}

TEST_F(HorizontalCjkRules, ASpeckAtTheEndLeavesTheNextLineAlone) {
  const std::vector<BoxRect> boxes = Typeset("国家");
  const BoxRect speck = MakeBoxRect(boxes[1].right + 9, boxes[1].right + 11, boxes[1].top + 20, boxes[1].top + 22);
  FillBox(picture, speck, kInk);
  // The speck ends the first line and also opens the second. Dropping the one must not shift the
  // start of the next line or take a cell from it.
  LineOf(LanguageId::kJapanese, {MakeCell(boxes[0]), MakeCell(boxes[1]), MakeCell(speck)});
  fixture->AddLine({{MakeCell(speck), MakeCell(boxes[0]), MakeCell(boxes[1])}});
  SegmentCjkZone(*fixture->context);
  EXPECT_EQ(Codes(), u"国家国家");
  // Two cells remain in the first line, so the second has to start at 2.
  EXPECT_EQ(fixture->zone.lineFirstCell[1], 2);
}

TEST_F(HorizontalCjkRules, RunsOfPiecesAreJoinedAcrossTheirNarrowGaps) {
  const std::vector<BoxRect> boxes = Typeset("国 語 森 機", "Noto Sans CJK JP 10");
  const auto slices = [&](int character, int count) {
    std::vector<CharCell> cells(count, MakeCell(boxes[character]));
    // Each piece starts as the whole box, and every cut sets the left of one piece and the right
    // of the one before. A box 40 wide in four pieces is cut at 10, 20 and 30, so the pieces touch
    // and only whole characters have gaps between them.
    for (int i = 1; i < count; ++i) cells[i - 1].right = cells[i].left += i * Width(boxes[character]) / count;
    return cells;
  };
  const struct {
    std::vector<int> pieces;
    std::u16string_view expected;
  } cases[] = {{{2}, u"国"}, {{3}, u"国"}, {{4}, u"国"}, {{5}, u"国"}, {{2, 2}, u"国語"}, {{2, 3, 2, 3}, u"国語森機"}};
  for (const auto& [pieces, expected] : cases) {
    std::vector<CharCell> cells;
    for (size_t i = 0; i < pieces.size(); ++i) std::ranges::copy(slices(i, pieces[i]), std::back_inserter(cells));
    CjkLine line = LineOf(LanguageId::kJapanese, cells);
    // The answer is the number of cells that went: ten pieces for four characters make 6.
    EXPECT_EQ(RepairCellRun(line, line.end - 1, line.end), int(cells.size() - expected.size())) << cells.size();
    EXPECT_EQ(Codes(), expected) << cells.size();
  }
}

TEST_F(HorizontalCjkRules, DigitsAndWholeSyllablesStayApart) {
  const std::vector<BoxRect> boxes = Typeset("25 스트");
  CjkLine line = LineOf(LanguageId::kKoreanHangul, {MakeCell(boxes[0]), MakeCell(boxes[1]),
                                                    MakeCell(boxes[2], u"스", 90), MakeCell(boxes[3], u"트", 90)});
  // Neither call may join anything; a merge in the first would also shift the cell that the second
  // is meant to test.
  EXPECT_EQ(MergeWithPrevious(line, 1) + MergeWithPrevious(line, 3), 0);
  EXPECT_EQ(Codes(), u"25스트");
  // The digits came in unread, so the refused merge has also read them and left its verdict on the
  // cell.
  EXPECT_TRUE(IsSettledAsLatin(*CellAt(line, 0)));
}

TEST_F(HorizontalCjkRules, RefinementJoinsARiverAtTheStartAndDropsOnlySlivers) {
  const BoxRect river = Typeset("川")[0];
  std::vector<CharCell> cells(3, MakeCell(river, u"1", 80));
  // The three strokes of 川 are handed over as surely read ones, and still have to be joined at the
  // very start of the line.
  cells[0].right = cells[1].left = river.left + Width(river) / 3;
  cells[1].right = cells[2].left = river.left + 2 * Width(river) / 3;
  cells.push_back(MakeCell({200, 203, 30, 40}, u"i", 80));
  cells.push_back(MakeCell({300, 303, 30, 62}, u"l", 80));
  CjkLine line = LineOf(LanguageId::kJapanese, cells);
  RefineCjkLine(line);
  // The i is 3 by 10 and goes; the l is just as narrow but 32 high and stays, although both are
  // read at 80.
  EXPECT_EQ(Codes(), u"川l");
}

TEST_F(HorizontalCjkRules, TwoDigitsInOneCellAreSplitBeforeADateUnit) {
  const std::vector<BoxRect> boxes = Typeset("月28日");
  // The cell over both digits has a nearly worthless reading, and 日 comes in as its look-alike 曰.
  // The pass has to mend both.
  const std::vector<CharCell> cells = {MakeCell(boxes[0], u"月", 80), MakeCell(Union(boxes[1], boxes[2]), u"鉛", 3),
                                       MakeCell(boxes[3], u"曰", 40)};
  CjkLine line = LineOf(LanguageId::kJapanese, cells);
  FixDateContext(line);
  EXPECT_EQ(Codes(), u"月28日");

  CjkLine full = LineOf(LanguageId::kJapanese, cells);
  // With the room cut to the three cells in use, a split cannot add its second half. This has to
  // follow LineOf, which builds a new zone.
  fixture->zone.cells = fixture->zone.cells.first(cells.size());
  FixDateContext(full);
  EXPECT_EQ(BoxOf(*CellAt(full, 1)), BoxOf(cells[1])) << "a refused split keeps both halves";
}

TEST_F(HorizontalCjkRules, LatinSpreadsOverWeakReadingsOnly) {
  const std::vector<BoxRect> boxes = Typeset("E B 7 25 34 R");
  CjkLine line = LineOf(LanguageId::kChineseSimplified,
                        {MakeCell(boxes[0], u"巨", 30), MakeCell(boxes[1], u"目", 10), MakeCell(boxes[2], u"7", 90),
                         MakeCell(Union(boxes[3], boxes[4]), u"药", 3), MakeCell(Union(boxes[5], boxes[6]), u"料", 3),
                         MakeCell(boxes[7], u"尺", 25)});
  FixLatinLookalikes(line);
  // The readings at 10 and 3 give way to Latin, and the two double cells are split, so six cells
  // become eight. Those at 30 and 25 stand, though a letter was printed there too.
  EXPECT_EQ(Codes(), u"巨B72534尺");
}

// A narrow 工 that the letter classifier reads as a one is the one of a footed face; a firm 工 that reads as any
// other letter still stops the Latin text.
TEST_F(HorizontalCjkRules, OnlyAOneGoesOnThroughAFirmNarrowReading) {
  const std::vector<BoxRect> boxes = Typeset("4 1 t");
  // Both 工 have the same confidence, so only their ink can tell the one from the t.
  CjkLine line = LineOf(LanguageId::kKoreanMixed,
                        {MakeCell(boxes[0], u"4", 90), MakeCell(boxes[1], u"工", 30), MakeCell(boxes[2], u"工", 30)});
  FixLatinLookalikes(line);
  EXPECT_EQ(Codes(), u"41工");
}

TEST_F(HorizontalCjkRules, SyllablesAreCutAtTheirWaist) {
  const BoxRect left = {10, 40, 10, 50}, right = {46, 76, 10, 50};
  // A bridge of three rows joins the two blocks over columns 40 to 45.
  picture = PictureOfBoxes(90, 60, {left, {40, 46, 28, 31}, right});
  const CharCell cell = MakeCell(Union(left, right));
  CjkLine line = LineOf(LanguageId::kKoreanHangul, {cell});
  // The bridge columns are equally thin, and the last of them is the answer. The second range ends
  // inside the left block, where no cut is possible, and the answer is 0.
  EXPECT_EQ(FindCutColumn(line.context.zone, cell, 30, 60), 45);
  EXPECT_EQ(FindCutColumn(line.context.zone, cell, 12, 36), 0);
}

TEST_F(HorizontalCjkRules, AVowelStrokeStuckToTheNextSyllableGoesBack) {
  const std::vector<BoxRect> boxes = Typeset("아이", "Noto Sans CJK KR 10.5");
  const ConstImageView page = View(picture);
  const auto inkBetween = [&](int left, int right) {
    return InkBounds(page, MakeBoxRect(left, right, 0, page.height));
  };
  // The first cut takes the ring of 아 away from its vowel stroke, and the second takes the last 7
  // columns off 이. The middle cell thus holds the end of one syllable and the start of the next,
  // so two syllables must come back from three wrong cells.
  const int firstCut = boxes[0].left + 3 * Width(boxes[0]) / 5;
  const int secondCut = boxes[1].right - 7;
  CjkLine line = LineOf(LanguageId::kKoreanHangul, {MakeCell(inkBetween(0, firstCut), u"0", 80),
                                                    MakeCell(inkBetween(firstCut, secondCut), u"뇽", 2),
                                                    MakeCell(inkBetween(secondCut, page.width), u"(", 30)});
  // The type is smaller than the fixed metrics assume, so the sizes are taken from the middle
  // cell.
  line.wideSize = line.pitch = Width(*CellAt(line, 1));
  RefineHangulLine(line);
  EXPECT_EQ(Codes(), u"아이");
}

TEST_F(HorizontalCjkRules, TheRightStrokeDecidesBetweenCandidatesHoweverSure) {
  const std::vector<BoxRect> boxes = Typeset("이 이", "Noto Sans CJK KR 10");
  // Both cells show 이 with 아 as the first candidate. The second is read at 80, and the stroke must
  // overrule that as well.
  RerankHangulByRightStroke(
      LineOf(LanguageId::kKoreanHangul, {MakeCell(boxes[0], u"아이", 25), MakeCell(boxes[1], u"아이", 80)}));
  EXPECT_EQ(Codes(), u"이이");
}

TEST_F(HorizontalCjkRules, HangulIsRecheckedOnlyBetweenLongEnoughLatinRuns) {
  const std::vector<BoxRect> boxes = Typeset("ABH234");
  std::vector<CharCell> cells;
  // The number of cells made so far picks the next box, so 배 lands on the printed H.
  for (const char16_t code : std::u16string_view(u"AB배234"))
    cells.push_back(MakeCell(boxes[cells.size()], {&code, 1}, 30));
  RecheckHangulInDigits(LineOf(LanguageId::kKoreanHangul, cells));
  EXPECT_EQ(Codes(), u"ABH234");
  // With the 4 gone, only two digits follow the syllable, and 배 is left alone although the letters
  // before it are unchanged.
  cells.pop_back();
  RecheckHangulInDigits(LineOf(LanguageId::kKoreanHangul, cells));
  EXPECT_EQ(Codes(), u"AB배23");
}

}  // namespace
}  // namespace qavlexo::test
