/*
 * Checks how misread cells of a Japanese line are put right against the picture of its text. Tests
 * draw a line, damage the cells taken from it while the picture stays as drawn, and compare the
 * codes left by the correction. Print must come first, since Slice and Fuse change cells it added.
 * The last test measures bare boxes without a picture.
 */
#include "recognition/cell_fixture.h"
#include "recognition/cjk/cjk.h"
#include "recognition/cjk/second_look/passes.h"

namespace qavlexo::test {
namespace {

using namespace second_look;

class SecondLook : public LineTest {
 protected:
  // A cell for each character, read as printed.
  void Print(const std::string& text) {
    const std::vector<TypesetLine> lines = DrawText(picture, 20, 20, text, {.font = "Noto Sans CJK JP 12"});
    for (const TypesetChar& printed : lines[0].chars) cells.push_back(MakeCell(printed, {&printed.code, 1}, 80));
  }

  // Cuts the cell into upright slices that end at the given percentages of its width.
  void Slice(int index, std::u16string_view codes, std::vector<int> ends, int confidence) {
    // Copied because the cell is erased before its slices are made. With ends {35, 70}, a cell 40
    // wide gives slices of 14, 14 and 12, the added 100 closing the last at the cell's right edge.
    const CharCell whole = cells[index];
    cells.erase(cells.begin() + index);
    ends.push_back(100);
    int left = whole.left;
    for (size_t i = 0; i < codes.size(); ++i) {
      const int right = whole.left + Width(whole) * ends[i] / 100;
      const BoxRect box = MakeBoxRect(std::exchange(left, right), right, whole.top, whole.bottom);
      cells.insert(cells.begin() + index + i, MakeCell(box, codes.substr(i, 1), confidence));
    }
  }

  void Fuse(int index) {
    cells[index] = MakeCell(Union(cells[index], cells[index + 1]), u"鬱", 5);
    cells.erase(cells.begin() + index + 1);
  }

  std::u16string Corrected() {
    CellZone fixture(picture, LanguageId::kJapanese);
    fixture.AddLine({cells});
    CorrectCjkLines(*fixture.context, false);
    EXPECT_TRUE(RunsAreContiguous(fixture.zone));
    return CodesOf(fixture.zone);
  }

  Picture picture = BlankPicture(2600, 120);
  std::vector<CharCell> cells;
};

TEST_F(SecondLook, PiecesOfAnIdeographAreJoined) {
  const struct {
    std::string printed;
    std::u16string_view pieces;
    std::vector<int> ends;
    int confidence;
  } cases[] = {
      {"明", u"日月", {45}, 10},    {"外", u"タト", {52}, 80}, {"加", u"カロ", {55}, 80},
      {"川", u"Jll", {35, 70}, 40}, {"心", u"1ご", {20}, 10},  {"仁", u"1E", {35}, 80},
  };
  for (const auto& [printed, pieces, ends, confidence] : cases) {
    picture = BlankPicture(600, 120);
    cells.clear();
    Print("国語算" + printed + "理科社会");
    CellZone whole;
    whole.AddLine({cells});
    Slice(3, pieces, ends, confidence);
    EXPECT_EQ(Corrected(), CodesOf(whole.zone)) << printed;
  }
}

TEST_F(SecondLook, ANumberAmongIdeographsStaysANumber) {
  Print("国語算数20年A4理科社会");
  EXPECT_EQ(Corrected(), u"国語算数20年A4理科社会");
}

TEST_F(SecondLook, TwoIdeographsInOneCellAreParted) {
  Print("国語算数理科社会");
  Fuse(3);
  EXPECT_EQ(Corrected(), u"国語算数理科社会");
}

TEST_F(SecondLook, AFullGroupKeepsTheWholeCell) {
  std::string text;
  for (int i = 0; i < 7; ++i) text += "国語算数理科会";
  Print(text);
  Fuse(3);
  // 49 characters were printed and the fusion leaves 48, the most a group holds; parting the cell
  // would need one more, so its wrong reading stays.
  ASSERT_EQ(cells.size(), size_t{kMaxCellsPerGroup});
  EXPECT_EQ(Corrected().substr(0, 5), u"国語算鬱科");
}

TEST_F(SecondLook, LookalikesAreRecodedInPlace) {
  Print("国一語「算丁数A一B理科");
  // The 一 between A and B is left as read and must become a dash, while the dash put here between
  // ideographs must become 一.
  cells[1].codes = {u'-'};
  cells[3].codes = {u'广'};
  cells[3].bottom = CentreY(cells[0]);
  cells[5].codes = {u'T'};
  EXPECT_EQ(Corrected(), u"国一語「算丁数A-B理科");
}

std::vector<CharCell> Ideographs(const std::vector<std::pair<int, int>>& sizes) {
  std::vector<CharCell> cells;
  for (const auto& [width, height] : sizes) {
    const int left = 200 * int(cells.size());
    cells.push_back(MakeCell(MakeBoxRect(left, left + width, 0, height), u"国", 80));
  }
  return cells;
}

TEST_F(SecondLook, TheTypicalIdeographIsTheSquarestOfTheCommonSizes) {
  const auto squares = MeasureSquareIdeographs(Ideographs({{100, 98}, {100, 108}, {100, 120}, {100, 90}}), false);
  EXPECT_EQ(squares.value().aspect, 99);

  // Three boxes of 20 by 40 outnumber two of 40 by 40, yet the square ones win.
  const auto dominant =
      FindDominantIdeographSize(Ideographs({{20, 40}, {20, 40}, {20, 40}, {40, 40}, {40, 40}}), false);
  EXPECT_EQ(dominant.value().width, 40);

  // No two sizes agree, so there is no dominant one. The average of 50 comes from 40 and 60 alone;
  // with the box of 4 it would be 34.
  const std::vector<CharCell> unlike = Ideographs({{40, 40}, {60, 60}, {4, 4}});
  EXPECT_FALSE(FindDominantIdeographSize(unlike, false));
  EXPECT_EQ(AverageIdeographSize(unlike).value().width, 50);
}

}  // namespace
}  // namespace qavlexo::test
