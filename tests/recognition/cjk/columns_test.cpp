/*
 * Runs vertical Japanese text through column segmentation and also checks two of its rules alone.
 * The whole-column tests print text into the shared picture, take the ink between blank rows as
 * raw cells and pass these to Segmented, which segments, corrects and returns the codes. Printing
 * replaces the picture, so pieces must be taken after it and before the next Print.
 */
#include <random>

#include "recognition/cell_fixture.h"
#include "recognition/cjk/cjk.h"
#include "recognition/cjk/columns/decision.h"
#include "recognition/cjk/columns/refinement.h"

namespace qavlexo::test {
namespace {

class Columns : public LineTest {
 protected:
  void Print(const std::string& text, const char* font = "Noto Sans CJK JP 12") {
    picture = BlankPicture(140, 1200);
    DrawText(picture, 110, 20, text, {.font = font, .vertical = true, .language = "ja"});
    // Smoothed edges are forced to pure ink or paper, so that a faint grey row cannot join or
    // split pieces.
    for (uint8_t& pixel : picture.pixels) pixel = pixel < 160 ? kInk : kPaper;
  }

  // The ink between blank rows, unread.
  std::vector<CharCell> Pieces() {
    std::vector<CharCell> cells;
    // A piece is closed by the blank row after it: with ink in rows 20 to 44, row 45 yields the
    // box 20 to 45. Consecutive blank rows only move top along, and ink that reached the last row
    // would be lost.
    for (int top = 0, y = 0; y < picture.height; ++y) {
      if (!IsRowBlank(View(picture), y, 0, picture.width)) continue;
      if (y > top) cells.push_back(MakeCell(InkBounds(View(picture), MakeBoxRect(0, picture.width, top, y))));
      top = y + 1;
    }
    return cells;
  }

  std::u16string Segmented(const std::vector<std::vector<CharCell>>& groups) {
    CellZone fixture(picture, LanguageId::kJapanese);
    fixture.zone.alphabeticZone = false;
    fixture.zone.verticalZone = true;
    fixture.AddLine(groups);
    SegmentCjkColumn(*fixture.context);
    CorrectCjkLines(*fixture.context, true);
    // Both passes join and cut cells, so the runs are checked after the second one.
    EXPECT_TRUE(RunsAreContiguous(fixture.zone));
    return CodesOf(fixture.zone);
  }

  Picture picture;
};

// In small type the least gap can exceed a fifth of the size; the comma over ソ may stand that far above it.
TEST_F(Columns, ACommaJoinsTheSweepBelowItWithinTheLeastGap) {
  Print("ソ");
  const CharCell sweep = MakeCell(Pieces()[0], u"ソ", 10);
  // The comma ends exactly 6 rows above the sweep. A least gap of 6 therefore joins the two and
  // leaves one cell, while 5 keeps them apart.
  const CharCell comma = MakeCell(MakeBoxRect(sweep.left, sweep.left + 6, sweep.top - 12, sweep.top - 6), u"、", 10);
  FillBox(picture, comma, kInk);
  for (const int gap : {6, 5}) {
    CellZone fixture(picture, LanguageId::kJapanese);
    fixture.zone.alphabeticZone = false;
    fixture.zone.verticalZone = true;
    const BoxRect box = fixture.AddLine({{comma, sweep}});
    LineMetrics metrics = {40, 40, 0, 0, 20, 13, 10, 5, 12, gap, 50};
    CjkLine column = {metrics, *fixture.context, box, 0, 2};
    columns::JoinStackedPieces(column);
    EXPECT_EQ(column.end, gap == 6 ? 1 : 2) << gap;
  }
}

TEST_F(Columns, SignsAreReadTurnedAndTheLongVowelAsAStroke) {
  Print("国語「社会」算数（理科）、ビール。");
  EXPECT_EQ(Segmented({Pieces()}), u"国語「社会」算数(理科)、ビ1ル。");
}

TEST_F(Columns, TouchingCharactersAreCut) {
  for (const int touching : {2, 3}) {
    Print("国林体村時相理科");
    std::vector<CharCell> cells = Pieces();
    // Only the boxes are joined, not the ink. With touching at 3, the third cell grows over the
    // next two, which are then erased.
    GrowToCover(cells[2], cells[1 + touching]);
    cells.erase(cells.begin() + 3, cells.begin() + 2 + touching);
    EXPECT_EQ(Segmented({cells}), u"国林体村時相理科") << touching;
  }
}

TEST_F(Columns, TwoDigitsInOneSquareAreCutBeforeACounter) {
  Print("昭和　年以降");
  const std::vector<CharCell> around = Pieces();
  // The wide space leaves room for the digits, which stand side by side and so come out of Pieces
  // as one cell.
  DrawText(picture, around[0].left - 6, around[1].bottom - 2, "58", {.font = "Liberation Sans 13"});
  for (uint8_t& pixel : picture.pixels) pixel = pixel < 160 ? kInk : kPaper;
  EXPECT_EQ(Segmented({Pieces()}), u"昭和58年以降");
}

TEST_F(Columns, TheSideOfTheColumnSettlesASign) {
  const struct {
    std::u16string_view codes;
    int left, right, height;
    char16_t expected;
    bool settled = true;
  } cases[] = {
      {u"’", 28, 38, 10, u','}, {u"、", 2, 12, 10, u'\''},      {u"。", 28, 38, 10, u'。'}, {u".", 12, 28, 4, u'-'},
      {u"-", 22, 27, 5, u'.'},  {u"-", 17, 23, 6, u'.', false}, {u"「’", 28, 38, 10, u','},
  };
  // The middle of the column is at 20. A comma belongs to the right of it and a quote to the left,
  // so the boxes 28 to 38 and 2 to 12 swap their readings. A false answer does not mean an
  // unchanged cell: the square hyphen on the middle still becomes a period.
  for (const auto& [codes, left, right, height, expected, settled] : cases) {
    CharCell sign = MakeCell(MakeBoxRect(left, right, 0, height), codes, 10);
    EXPECT_EQ(columns::FixColumnPunctuation(sign, 20, 8), settled) << left;
    EXPECT_EQ(sign.codes[0], expected) << left;
  }
}

TEST_F(Columns, NoiseInFullGroupsLeavesTheZoneSound) {
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    picture = BlankPicture(64, 3400);
    std::vector<std::vector<CharCell>> groups(1);
    // The last box starts above row 3200 and is at most 151 high, so it stays within the 3400
    // rows. Every other round has only low blots.
    for (int y = 2, count = 0; y < 3200 && count < kMaxCellsPerLine; ++count) {
      const int height = 2 + random() % (round % 2 ? 14 : random() % 4 ? 45 : 150);
      const int left = random() % 4 ? 2 : 2 + random() % 40;
      const BoxRect box = MakeBoxRect(left, left + 2 + (left == 2 ? 38 : random() % 18), y, y + height);
      OutlineBox(picture, box, kInk);
      if (groups.back().size() == kMaxCellsPerGroup) groups.emplace_back();
      groups.back().push_back(MakeCell(box));
      y += height + random() % 6;
    }
    EXPECT_FALSE(Segmented(groups).empty());
  }
}

}  // namespace
}  // namespace qavlexo::test
