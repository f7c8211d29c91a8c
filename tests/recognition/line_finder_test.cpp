#include <gmock/gmock.h>

#include <random>

#include "recognition/line_fixture.h"
#include "recognition/lines/bands.h"
#include "recognition/lines/box_cutting.h"
#include "recognition/lines/edge_pieces.h"
#include "recognition/lines/edge_smoothing.h"

namespace qavlexo::test {
namespace {

using LineFinder = LineTest;
using testing::ElementsAre;
using testing::SizeIs;

const TextStyle kSans{.font = "DejaVu Sans 12"};

// Letter-like blocks, 20 wide and 26 apart.
std::vector<BoxRect> Blocks(int count, int left, int top, int height = 30) {
  std::vector<BoxRect> boxes;
  for (int i = 0; i < count; ++i) boxes.push_back(MakeBoxRect(left + 26 * i, left + 26 * i + 20, top, top + height));
  return boxes;
}

std::vector<BoxRect> operator+(std::vector<BoxRect> a, const std::vector<BoxRect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One box for each character, in order, with its middle on that character.
void ExpectBoxesOn(const std::vector<BoxRect>& boxes, TypesetLine line, int slack = 0) {
  std::erase_if(line.chars, [](const TypesetChar& c) { return IsEmpty(c); });
  ASSERT_EQ(boxes.size(), line.chars.size()) << line.text;
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(CentreX(boxes[i]), CentreX(line.chars[i]), 2 + slack) << line.text << " at " << i;
    EXPECT_NEAR(CentreY(boxes[i]), CentreY(line.chars[i]), 2 + slack) << line.text << " at " << i;
  }
}

TEST_F(LineFinder, CutsALineIntoItsCharacters) {
  Picture picture = BlankPicture(1200, 100);
  const auto lines = DrawText(picture, 20, 10, "Schön, quick: 12-3 big dogs; (sleep)!", kSans);
  const auto found = FindLinesIn(picture);
  ASSERT_THAT(found->lines, SizeIs(1));
  ExpectBoxesOn(found->lines[0], lines[0]);
  EXPECT_EQ(found->zone.slantIndex, 0);
}

TEST_F(LineFinder, SetsItalicsUprightWithoutLosingTheFirstLetter) {
  Picture picture = BlankPicture(1200, 100);
  const auto lines = DrawText(picture, 20, 10, "<i>The slim little hill behind them</i>", kSans);
  const auto found = FindLinesIn(picture);
  ASSERT_THAT(found->lines, SizeIs(1));
  EXPECT_EQ(found->zone.slantIndex, 1);
  ExpectBoxesOn(found->lines[0], lines[0], 6);
  EXPECT_NEAR(Width(found->lines[0][0]), Width(lines[0].chars[0]), 2);
}

TEST_F(LineFinder, SeesThroughRules) {
  const std::vector<BoxRect> letters = Blocks(12, 20, 20);
  const struct {
    const char* what;
    BoxRect rule;
  } cases[] = {{"underline of the whole line", {20, 326, 54, 58}},
               {"underline that touches all letters", {20, 326, 50, 53}},
               {"underline that touches some letters", {98, 300, 50, 53}}};
  for (const auto& [what, rule] : cases) {
    const auto found = FindLinesIn(PictureOfBoxes(400, 100, letters + std::vector{rule}));
    ASSERT_THAT(found->lines, SizeIs(1)) << what;
    ASSERT_THAT(found->lines[0], SizeIs(letters.size())) << what;
    for (size_t i = 0; i < letters.size(); ++i) EXPECT_NEAR(found->lines[0][i].right, letters[i].right, 1) << what;
  }
}

// The head of a narrow cell of a table, cut out as layout finds it: two letters whose tops or feet touch a rule that
// runs on past both, and the edge of the cut-out through the rule. The rule goes, and each letter keeps a box of its
// own. Letters whose bars only make a full row keep them: two letters apart, even when the bars reach out over the
// blank inside a letter, a serif hanging from the bar of a lone figure, and out of tables even two bars that touch.
TEST_F(LineFinder, TakesOffARuleThatTwoLettersInACellTouch) {
  const struct {
    const char* text;
    const char* font;
    bool above;
    bool below;
    bool inCell;
  } cases[] = {
      {"DE", "DejaVu Sans 12", true, false, true},
      {"FR", "DejaVu Sans 12", false, true, true},
      {"NL", "Liberation Sans Bold 9", true, true, true},
      {"DE", "Liberation Sans Bold 9", true, true, true},
      {"FR", "Liberation Sans Bold 9", true, true, true},
      {"Q7", "Liberation Serif Bold 10", false, true, true},
      {"EE", "DejaVu Sans 12", false, false, true},
      {"7", "DejaVu Serif 14", false, false, true},
      {"T7", "Liberation Serif 14", false, false, false},
      // The bars of an E, an L, a Z or a 7 reach out over blank columns, and a full row runs across both letters.
      {"EE", "Liberation Sans Bold 9", false, false, true},
      {"77", "Liberation Sans Bold 9", false, false, true},
      {"ZE", "DejaVu Sans Bold 10", false, false, true},
      {"LL", "Liberation Sans Narrow Bold 10", false, false, true},
      // The serifs at the ends of a bar stand just short of the letter's stem, or above one another.
      {"TT", "Liberation Serif 12", false, false, true},
      {"FT", "Liberation Serif Bold 10", false, false, true},
      {"EE", "DejaVu Serif 10", false, false, true}};
  for (const auto& [text, font, above, below, inCell] : cases) {
    // The cut-out takes one row of each rule, or all three of them and a ragged row of its outer edge.
    for (const int rowsOfRule : {1, 4}) {
      SCOPED_TRACE(testing::Message() << text << " in " << font << (above ? ", under a rule" : "")
                                      << (below ? ", over a rule" : "") << (inCell ? "" : ", out of a table") << ", "
                                      << rowsOfRule << " rows of it");
      Picture page = BlankPicture(300, 100);
      const TypesetLine line = DrawText(page, 40, 20, text, {.font = font}).front();
      const BoxRect first = line.chars.front();
      const BoxRect last = line.chars.back();
      const int top = std::min(first.top, last.top);
      const int bottom = std::max(first.bottom, last.bottom);
      const auto rule = [&](int y, int step) {
        FillBox(page, MakeBoxRect(0, 300, std::min(y, y + 2 * step), std::max(y, y + 2 * step) + 1), kInk);
        for (int x = 0; x < 300; x += 40) FillBox(page, MakeBoxRect(x, x + 30, y + 3 * step, y + 3 * step + 1), kInk);
      };
      if (above) rule(top - 1, -1);
      if (below) rule(bottom, 1);
      const BoxRect cut = MakeBoxRect(first.left - 1, last.right + 1, top - rowsOfRule, bottom + rowsOfRule);
      Picture picture = BlankPicture(Width(cut), Height(cut));
      CopyImage(View(picture), Crop(View(page), cut));
      const auto found = FindLinesIn(picture, false, 0, inCell);
      ASSERT_THAT(found->lines, SizeIs(1));
      TypesetLine inCut = line;
      for (TypesetChar& c : inCut.chars) MoveBy(c, -cut.left, -cut.top);
      ExpectBoxesOn(found->lines[0], inCut);
      std::erase_if(inCut.chars, [](const TypesetChar& c) { return IsEmpty(c); });
      for (size_t i = 0; i < found->lines[0].size() && i < inCut.chars.size(); ++i) {
        EXPECT_NEAR(Height(found->lines[0][i]), Height(inCut.chars[i]), 2) << "at " << i;
      }
    }
  }
}

TEST_F(LineFinder, StackedLinesComeFromTheTop) {
  const struct {
    const char* text;
    double spacing;
    int textHeight;
  } cases[] = {
      {"Some words on one line\nand more on a second", 1.0, 0},
      {"Some words on one line\nand more on a second", 1.8, 0},
      {"Some more words are on one long line\nand some more on a second one\nand the end of all this comes here", 1.0,
       48},
      {"Some more words are on one long line\nand some more on a second one\nand the end of all this comes here", 1.8,
       0},
  };
  for (const auto& [text, spacing, textHeight] : cases) {
    SCOPED_TRACE(spacing);
    Picture picture = BlankPicture(1100, 400);
    const auto lines = DrawText(picture, 20, 10, text, {.font = kSans.font, .lineSpacing = spacing});
    const auto found = FindLinesIn(picture, false, textHeight);
    ASSERT_EQ(found->lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) ExpectBoxesOn(found->lines[i], lines[i]);
  }
}

// A narrow cell of a table with a row of figures on each line: one strip, far too thick for one line, so every row
// would be lost with it.
TEST_F(LineFinder, ANarrowBoxOfManyRowsIsCutIntoThem) {
  for (const auto& [font, spacing] : {std::pair{"DejaVu Sans 12", 1.0}, {"Liberation Serif 10", 1.1}}) {
    SCOPED_TRACE(font);
    Picture picture = BlankPicture(260, 900);
    const auto lines = DrawText(picture, 20, 10, "2,806.4\n1,593.0\n74.8\n(12.6)\n305.1\n6,040.9\n18.2\n977.5",
                                {.font = font, .lineSpacing = spacing});
    const auto found = FindLinesIn(picture);
    ASSERT_EQ(found->lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) ExpectBoxesOn(found->lines[i], lines[i]);
  }
}

// The turned number of a stamp is a column of single signs, not lines.
TEST_F(LineFinder, AColumnOfSingleSignsIsNoStackOfLines) {
  Picture picture = BlankPicture(90, 900);
  DrawText(picture, 20, 10, "8\n7\n4\n0\n1\n6\n4\n5", {.font = kSans.font, .lineSpacing = 1.2});
  EXPECT_THAT(FindLinesIn(picture)->lines, SizeIs(testing::Le(1)));
}

TEST_F(LineFinder, CjkLinesAreFollowedAcrossStrips) {
  SelectLanguage(LanguageId::kJapanese);
  // The first line starts late and the second ends early, so that the strips see different lines.
  const auto found = FindLinesIn(
      PictureOfBoxes(2200, 200, Blocks(40, 900, 10, 42) + Blocks(30, 10, 60, 42) + Blocks(80, 10, 110, 42)));
  ASSERT_THAT(found->lines, SizeIs(3));
  std::vector<std::pair<int, size_t>> lines;
  for (const auto& line : found->lines) lines.emplace_back(line[0].top, line.size());
  EXPECT_THAT(lines, testing::UnorderedElementsAre(std::pair{10, 40u}, std::pair{60, 30u}, std::pair{110, 80u}));
}

TEST_F(LineFinder, ColumnsComeFromTheRight) {
  SelectLanguage(LanguageId::kJapanese);
  std::vector<BoxRect> ink;
  for (int row = 0; row < 20; ++row) {
    for (const int left : {10, 80, 170}) {
      if (left != 10 || row < 5) ink.push_back(MakeBoxRect(left, left + 50, 10 + 60 * row, 60 + 60 * row));
    }
  }
  const auto found = FindLinesIn(PictureOfBoxes(240, 1220, ink), true);
  ASSERT_THAT(found->lines, ElementsAre(SizeIs(20), SizeIs(20), SizeIs(5)));
  EXPECT_EQ(found->lines[0][19], (BoxRect{170, 220, 1150, 1200}));
}

// Four strokes side by side are one column of thin strokes when they span less than 40/3 columns each.
TEST_F(LineFinder, ThinColumnBandsCloseTogetherAreOneColumn) {
  SelectLanguage(LanguageId::kJapanese);
  for (const auto& [lastGap, columns] : {std::pair(10, 1), {11, 4}}) {
    std::vector<BoxRect> strokes;
    for (const int left : {20, 36, 52, 57 + lastGap}) strokes.push_back(MakeBoxRect(left, left + 5, 10, 150));
    Picture picture = PictureOfBoxes(200, 160, strokes);
    const BandDivision division = SplitRegionIntoLineBands(View(picture), MakeBoxRect(18, 180, 8, 152), true);
    EXPECT_EQ(division.lineCount, columns) << "span " << strokes.back().right - 19;
  }
}

TEST_F(LineFinder, TwoSmallLinesBesideALargeOneAreTakenApart) {
  std::vector<BoxRect> large;
  for (int i = 0; i < 4; ++i) large.push_back(MakeBoxRect(10 + 70 * i, 70 + 70 * i, 10, 90));
  const auto found = FindLinesIn(PictureOfBoxes(600, 100, large + Blocks(6, 350, 10) + Blocks(5, 350, 60)));
  ASSERT_THAT(found->lines, ElementsAre(SizeIs(4), SizeIs(6), SizeIs(5)));
}

TEST_F(LineFinder, DropsFlatBoxesAndLoneSpecks) {
  const std::vector<BoxRect> noise = {{150, 153, 30, 33}, {300, 360, 33, 37}};
  const auto found =
      FindLinesIn(PictureOfBoxes(600, 100, Blocks(4, 10, 20) + noise + Blocks(4, 190, 20) + Blocks(4, 400, 20)));
  EXPECT_THAT(found->lines, ElementsAre(SizeIs(12)));
}

// A small mark after the last letter ends the line's ink, and so stands in the last columns of the band: it keeps a
// box of its own however narrow the strike left it, as long as it is more than a single column. A speck as narrow,
// far out past the last letter, is grain at the zone's edge and stays out.
TEST_F(LineFinder, KeepsASmallMarkThatEndsTheLineButNoSpeckFarBeyondIt) {
  const std::vector<BoxRect> letters = Blocks(6, 20, 20);
  const struct {
    int left, width;
    bool kept;
  } cases[] = {{180, 2, true}, {180, 3, true}, {180, 4, true}, {240, 2, false}};
  for (const auto& [left, width, kept] : cases) {
    const BoxRect mark = MakeBoxRect(left, left + width, 47, 50);
    const auto found = FindLinesIn(PictureOfBoxes(400, 100, letters + std::vector{mark}));
    ASSERT_THAT(found->lines, SizeIs(1)) << left << " " << width;
    ASSERT_THAT(found->lines[0], SizeIs(letters.size() + (kept ? 1 : 0))) << left << " " << width;
    EXPECT_EQ(found->lines[0].back() == mark, kept) << left << " " << width;
  }
}

TEST_F(LineFinder, LettersJoinedByTheLineAboveAreCutAgain) {
  std::vector<BoxRect> letters = Blocks(16, 10, 40, 24);
  const Picture picture = PictureOfBoxes(500, 70, letters + std::vector<BoxRect>{{114, 316, 10, 20}});
  std::array<BoxRect, 32> slots;
  BoxList boxes{slots};
  for (int i = 0; i < 16; ++i) {
    if (i < 4 || i > 11) Append(boxes, letters[i]);
    if (i == 4) Append(boxes, {114, 316, 8, 64});
  }
  RecutTouchingLines(View(picture), boxes);
  EXPECT_THAT(std::vector(boxes.begin(), boxes.end()), testing::ElementsAreArray(letters));
}

TEST_F(LineFinder, SmoothingTakesOffSpursAndFillsHoles) {
  const std::vector<BoxRect> clean = {{10, 20, 0, 30}, {20, 24, 20, 21}};
  Picture picture = PictureOfBoxes(
      40, 30,
      clean + std::vector<BoxRect>{
                  {20, 22, 5, 6}, {20, 23, 10, 11}, {9, 10, 15, 16}, {30, 31, 12, 13}, {0, 2, 0, 1}, {39, 40, 8, 11}});
  FillBox(picture, {14, 15, 14, 15}, kPaper);
  SmoothGlyphEdges(View(picture), Bounds(View(picture)));
  EXPECT_EQ(picture.pixels, PictureOfBoxes(40, 30, clean).pixels);
}

// Specks of up to two pixels either way go, diagonal neighbours either way counting as one speck; anything larger, as a
// stair of three, or touching a stroke even at a corner, stays.
TEST_F(LineFinder, ErasesOnlySpecksWithinTheirSide) {
  const std::vector<BoxRect> kept = {{10, 14, 0, 30},  {14, 16, 30, 32}, {30, 33, 5, 6},  {30, 31, 20, 23},
                                     {45, 46, 10, 11}, {44, 45, 11, 12}, {43, 44, 12, 13}};
  const std::vector<BoxRect> specks = {{20, 21, 5, 6},   {20, 22, 10, 12}, {24, 25, 20, 21},
                                       {25, 26, 21, 22}, {41, 42, 30, 31}, {40, 41, 31, 32}};
  Picture picture = PictureOfBoxes(50, 40, kept + specks);
  EraseSpecks(View(picture), Bounds(View(picture)), 2);
  EXPECT_EQ(picture.pixels, PictureOfBoxes(50, 40, kept).pixels);
}

// Every component of ink within the box, joined at corners too, whose bounds stay within `side` either way goes, and
// nothing else; ink outside the box is neither looked at nor changed.
Picture ErasedByDefinition(Picture picture, const BoxRect& box, int side) {
  const auto at = [&](int x, int y) -> uint8_t& { return picture.pixels[size_t(y) * picture.width + x]; };
  std::vector<bool> seen(picture.pixels.size());
  std::vector<std::pair<int, int>> shape;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (at(x, y) != kInk || seen[size_t(y) * picture.width + x]) continue;
      shape = {{x, y}};
      seen[size_t(y) * picture.width + x] = true;
      BoxRect bounds = MakeBoxRect(x, x + 1, y, y + 1);
      for (size_t next = 0; next < shape.size(); ++next) {
        const auto [px, py] = shape[next];
        for (int ny = py - 1; ny <= py + 1; ++ny) {
          for (int nx = px - 1; nx <= px + 1; ++nx) {
            if (nx < box.left || nx >= box.right || ny < box.top || ny >= box.bottom) continue;
            if (at(nx, ny) != kInk || seen[size_t(ny) * picture.width + nx]) continue;
            seen[size_t(ny) * picture.width + nx] = true;
            shape.emplace_back(nx, ny);
            bounds = Union(bounds, MakeBoxRect(nx, nx + 1, ny, ny + 1));
          }
        }
      }
      if (Width(bounds) > side || Height(bounds) > side) continue;
      for (const auto& [px, py] : shape) at(px, py) = kPaper;
    }
  }
  return picture;
}

// Scattered ink makes diagonals, stairs, rings and shapes that touch the box's border from either side, in every
// order of scanning; specks are found wherever the scan meets them first.
TEST_F(LineFinder, ErasesTheSpecksOfScatteredInkAsTheyAreDefined) {
  std::mt19937 random(7);
  for (const int density : {8, 25, 45}) {
    Picture picture = BlankPicture(61, 37);
    for (uint8_t& pixel : picture.pixels) pixel = int(random() % 100) < density ? kInk : kPaper;
    for (const BoxRect& box : {Bounds(View(picture)), MakeBoxRect(5, 50, 3, 30), MakeBoxRect(0, 1, 0, 37)}) {
      for (const int side : {1, 2, 3, kMostSpeckSide}) {
        Picture erased = picture;
        EraseSpecks(View(erased), box, side);
        EXPECT_EQ(erased.pixels, ErasedByDefinition(picture, box, side).pixels)
            << density << "% ink, side " << side << ", box from " << box.left << "," << box.top;
      }
    }
  }
}

std::vector<int> GroupSizes(const std::vector<BoxRect>& row) {
  const auto state = std::make_unique<LineFinderState>();
  std::vector<int> sizes;
  if (!BuildRowLines(*state, row, false)) return sizes;
  for (const CharGroup* group : Groups(state->lines[0])) sizes.push_back(group->count);
  return sizes;
}

TEST_F(LineFinder, RowsAreChunkedAtWideGaps) {
  EXPECT_THAT(GroupSizes(Blocks(6, 0, 0) + Blocks(4, 170, 0)), ElementsAre(6, 4));
  EXPECT_THAT(GroupSizes(Blocks(1, 0, 5, 20) + Blocks(2, 26, 0, 25) + Blocks(3, 90, 0, 25)), ElementsAre(3, 3));
  EXPECT_THAT(GroupSizes({{0, 5, 0, 10}}), ElementsAre(1));
  EXPECT_THAT(GroupSizes({{0, 5, 0, 9}}), ElementsAre());
  const std::vector<BoxRect> withHairline = Blocks(2, 0, 0, 40) + std::vector<BoxRect>{{60, 62, 0, 40}};
  EXPECT_THAT(GroupSizes(withHairline), ElementsAre(2));

  SelectLanguage(LanguageId::kKoreanHangul);
  EXPECT_THAT(GroupSizes(withHairline), ElementsAre(3));
  EXPECT_THAT(GroupSizes(Blocks(13, 0, 0)), ElementsAre(13));
  EXPECT_THAT(GroupSizes(Blocks(10, 0, 0) + Blocks(5, 280, 0)), ElementsAre(15));
  EXPECT_THAT(GroupSizes(Blocks(16, 0, 0) + Blocks(10, 440, 0)), ElementsAre(16, 10));
}

bool HasInk(const Picture& picture, const BoxRect& box) {
  for (int y = box.top; y < box.bottom; ++y) {
    if (!IsRowBlank(View(picture), y, box.left, box.right)) return true;
  }
  return false;
}

// A line of letters whose own accent and descender reach as far as the feet of the line above and the heads of the
// line below, so that no row near either edge is blank: the pieces that the edges cut go. The line's own ink that
// touches an edge stays: a few dots where nothing else does, an ascender that goes on into the line, and the row of
// accents or of commas at the one edge of an image cut tight around its line. The first or last line of a paragraph
// has a neighbour beyond one edge only, and loses its pieces there where the neighbour's box reaches into the image.
TEST(EdgePieces, PiecesOfTheNeighbouringLinesAreCutOffTheEdges) {
  const std::vector<BoxRect> own =
      Blocks(12, 20, 18) + std::vector<BoxRect>{{98, 108, 4, 14}, {255, 261, 18, 56}, {300, 306, 0, 30}};
  const struct {
    const char* what;
    std::vector<BoxRect> edgePieces;
    NeighbourReach reach;
    bool cleared;
  } cases[] = {{"feet and heads", Blocks(6, 130, 0, 6) + Blocks(6, 20, 54, 6), {}, true},
               {"dots", Blocks(2, 130, 0, 6), {}, false},
               {"a few feet", Blocks(4, 130, 0, 6), {}, false},
               {"accents along the top alone", Blocks(6, 130, 0, 6), {}, false},
               {"commas along the foot alone", Blocks(6, 20, 54, 6), {}, false},
               {"feet of a line reaching in above", Blocks(6, 130, 0, 6), {.fromAbove = true}, true},
               {"heads of a line reaching in below", Blocks(6, 20, 54, 6), {.fromBelow = true}, true},
               {"accents, with a line reaching in below", Blocks(6, 130, 0, 6), {.fromBelow = true}, false},
               {"a few feet of a line reaching in", Blocks(4, 130, 0, 6), {.fromAbove = true}, false}};
  for (const auto& [what, edgePieces, reach, cleared] : cases) {
    Picture picture = PictureOfBoxes(420, 60, own + edgePieces);
    std::vector<std::byte> scratch(1 << 20);
    ClearNeighbourPiecesAtEdges(View(picture), 10, reach, scratch);
    for (const BoxRect& piece : edgePieces) EXPECT_EQ(HasInk(picture, piece), !cleared) << what;
    for (const BoxRect& box : own) EXPECT_TRUE(HasInk(picture, box)) << what;
  }
}

}  // namespace
}  // namespace qavlexo::test
