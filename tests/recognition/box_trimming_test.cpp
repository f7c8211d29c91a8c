/*
 * Checks how boxes are tightened to the ink they hold, first on bare pictures and then through the
 * calls that read a cell. The trimming cases paint rectangles of ink, shrink a box in place and
 * compare it with the expected one. The bitmap test goes through a zone with two overlapping
 * regions and looks at both the turned glyph and the cell's new box. The last test takes the crop
 * itself as the sign that a call accepted its box. Boxes list left, right, top and bottom, with
 * right and bottom just outside.
 */
#include "recognition/cells/box_trimming.h"

#include "recognition/cell_fixture.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/line_fixture.h"

namespace qavlexo::test {
namespace {

using BoxTrimming = LineTest;

// The same ink can be trimmed differently by language: a comma of 6 rows under a capital stays in
// Latvian and is cut off in English.
struct TrimCase {
  const char* what;
  std::vector<BoxRect> ink;
  BoxRect box;
  BoxRect expected;
  LanguageId language = LanguageId::kEnglish;
};

// A piece beside the body of an ideograph that fills the rest of the box 10-60 by 10-50.
TrimCase BesideIdeograph(const char* what, BoxRect piece, BoxRect expected) {
  // With a piece in columns 10 and 11, columns 12 and 13 are blank. Cutting the piece off gives a
  // left edge of 13, not 14, so one blank column stays before the body.
  return {what, {piece, {14, 60, 10, 50}}, {10, 60, 10, 50}, expected, LanguageId::kJapanese};
}

TEST_F(BoxTrimming, CutsStrayPiecesAndKeepsThoseOfTheGlyph) {
  // Some cases pin a threshold from both sides: a speck of 1 row is cut from a box of 11 rows but
  // kept in one of 10. A box may also grow: ink that ends 5 rows below it is taken in, while ink
  // that runs on for 20 rows leaves it alone.
  const TrimCase cases[] = {
      {"loose box", {{20, 40, 20, 50}}, {5, 60, 5, 70}, {20, 40, 20, 50}},
      {"ink goes on below", {{20, 40, 20, 55}}, {20, 40, 20, 50}, {20, 40, 20, 55}},
      {"ink goes on too far", {{20, 40, 20, 70}}, {20, 40, 20, 50}, {20, 40, 20, 50}},
      {"speck below", {{20, 50, 10, 45}, {30, 33, 52, 54}}, {20, 50, 10, 54}, {20, 50, 10, 45}},
      {"dot of a question mark", {{20, 40, 10, 40}, {27, 33, 44, 50}}, {20, 40, 10, 50}, {20, 40, 10, 50}},
      {"comma under a Latvian capital",
       {{20, 45, 10, 40}, {31, 35, 43, 49}},
       {20, 45, 10, 49},
       {20, 45, 10, 49},
       LanguageId::kLatvian},
      {"comma under a capital elsewhere", {{20, 45, 10, 40}, {31, 35, 43, 49}}, {20, 45, 10, 49}, {20, 45, 10, 40}},
      {"speck under a Latvian capital",
       {{20, 45, 10, 40}, {31, 35, 43, 47}},
       {20, 45, 10, 47},
       {20, 45, 10, 40},
       LanguageId::kLatvian},
      {"speck far above", {{20, 45, 22, 50}, {21, 24, 10, 12}}, {20, 45, 10, 50}, {20, 45, 21, 50}},
      {"dot of an i", {{20, 26, 22, 50}, {20, 26, 12, 17}}, {20, 26, 10, 50}, {20, 26, 12, 50}},
      {"colon", {{20, 24, 20, 24}, {20, 24, 46, 50}}, {20, 24, 10, 50}, {20, 24, 20, 50}},
      {"low slivers", {{10, 12, 40, 48}, {14, 56, 10, 50}, {58, 60, 10, 15}}, {10, 60, 10, 50}, {13, 56, 10, 50}},
      {"tall stroke at the left", {{10, 12, 10, 50}, {14, 60, 10, 50}}, {10, 60, 10, 50}, {10, 60, 10, 50}},
      BesideIdeograph("dot high up in an ideograph", {10, 12, 12, 23}, {10, 60, 10, 50}),
      {"speck below a box of 11 rows", {{20, 40, 20, 29}, {30, 33, 30, 31}}, {20, 40, 20, 31}, {20, 40, 20, 29}},
      {"speck below a box of 10 rows", {{20, 40, 21, 29}, {30, 33, 30, 31}}, {20, 40, 21, 31}, {20, 40, 21, 31}},
      BesideIdeograph("short piece low at the left of an ideograph", {10, 12, 40, 48}, {13, 60, 10, 50}),
      BesideIdeograph("piece reaching into the lowest third of an ideograph", {10, 12, 38, 49}, {13, 60, 10, 50}),
      {"box over the edge", {{20, 40, 20, 50}}, {5, 90, 5, 70}, {5, 90, 5, 70}},
  };
  // The bindings are copies, because the box is changed in place and the table is const.
  for (auto [what, ink, box, expected, language] : cases) {
    // ShrinkRectToInk takes no language, so it is set anew for each case; otherwise a Latvian case
    // would affect the next.
    SelectLanguage(language);
    const Picture picture = PictureOfBoxes(80, 80, ink);
    ShrinkRectToInk(View(picture), box);
    EXPECT_EQ(box, expected) << what;
  }
}

TEST_F(BoxTrimming, TwoRowsOfInkCollapse) {
  const Picture picture = PictureOfBoxes(40, 40, {{5, 30, 20, 22}});
  BoxRect box{0, 40, 0, 40};
  ShrinkRectToInk(View(picture), box);
  // Ink of 2 rows does not leave the box as it was but empties it, so a height of 0 is a normal
  // result.
  EXPECT_EQ(Height(box), 0);
}

TEST_F(BoxTrimming, CellBitmapIsCroppedAndTurnedInTheLastRegionThatHoldsIt) {
  Picture blank = BlankPicture(200, 200);
  Picture corner = PictureOfBoxes(10, 10, {{4, 7, 5, 6}, {4, 5, 6, 7}});
  std::array<uint8_t, 100> buffer;
  ZoneState zone{.regionCount = 2, .glyphBuffer = buffer};
  // The blank region also covers the cell's box, so taking the first region that fits would find
  // no ink.
  zone.regionList[0] = {{0, 200, 0, 200}, blank.pixels.data()};
  zone.regionList[1] = {{100, 110, 50, 60}, corner.pixels.data()};

  for (const auto& [rotation, expected] : {std::pair{Rotation::k0, "###/#../"},
                                           {Rotation::k90, "##/.#/.#/"},
                                           {Rotation::k180, "..#/###/"},
                                           {Rotation::k270, "#./#./##/"}}) {
    // The cell is made anew for each rotation, since the call shrinks its box.
    CharCell cell{{101, 110, 50, 59}};
    const ImageView glyph = NormalizeCellBitmap(zone, cell, rotation).value();
    std::string drawn;
    for (int y = 0; y < glyph.height; ++y) {
      for (const uint8_t pixel : Row(glyph, y)) drawn += pixel == kInk ? '#' : '.';
      drawn += '/';
    }
    EXPECT_EQ(drawn, expected);
    // Turning affects the glyph alone. The box stays upright in zone coordinates: column 4 and row
    // 5 of the corner picture become 104 and 55.
    EXPECT_EQ(BoxOf(cell), (BoxRect{104, 107, 55, 57}));
  }

  // The right edge of 210 lies beyond both regions, which end at columns 200 and 110.
  CharCell outside{{190, 210, 0, 20}};
  EXPECT_FALSE(NormalizeCellBitmap(zone, outside, Rotation::k0));
  EXPECT_FALSE(IsInkAt(zone.region, 104, 55));
}

// A call that accepts a box crops it to its ink; one that refuses the box leaves it as it was.
TEST(CellCalls, AcceptBoxesOfTheirOwnProportions) {
  // Sides of 15 to 1 pass as alnum, 8 to 1 also as symbol, 4 to 1 also as cjk, and a bar may be 20
  // to 1. The box of 256 by 20 is refused by all four although it is less stretched than some
  // accepted ones.
  const struct {
    BoxRect box;
    bool alnum, symbol, cjk, bar;
  } cases[] = {
      {{10, 40, 10, 12}, true, false, false, true},   {{10, 50, 10, 12}, false, false, false, true},
      {{10, 26, 10, 12}, true, true, false, true},    {{10, 18, 10, 12}, true, true, true, true},
      {{10, 12, 10, 42}, true, false, false, true},   {{10, 266, 10, 30}, false, false, false, false},
      {{10, 11, 10, 20}, false, false, false, false},
  };
  for (const auto& [box, alnum, symbol, cjk, bar] : cases) {
    const bool isWide = Width(box) >= Height(box);
    // The ink stops one pixel short at both ends of the longer side, so a cropped box differs from
    // an untouched one: 10 to 40 becomes 11 to 39.
    const BoxRect ink = isWide ? MakeBoxRect(box.left + 1, box.right - 1, box.top, box.bottom)
                               : MakeBoxRect(box.left, box.right, box.top + 1, box.bottom - 1);
    CellZone cells(PictureOfBoxes(300, 60, {ink}));
    const auto crops = [&](auto call) {
      CharCell cell = MakeCell(box, u"x", 90);
      call(cell);
      // The old candidate must go whether or not the box is accepted.
      EXPECT_EQ(cell.codes[0] == u'x', false);
      return BoxOf(cell) == ink;
    };
    EngineContext& context = *cells.context;
    EXPECT_EQ(crops([&](CharCell& c) { (void)RecognizeCellAlnum(c, context); }), alnum) << Width(box);
    EXPECT_EQ(crops([&](CharCell& c) { (void)RecognizeCellSymbol(c, context); }), symbol) << Width(box);
    EXPECT_EQ(crops([&](CharCell& c) { (void)RecognizeCellCjk(c, context); }), cjk) << Width(box);
    EXPECT_EQ(crops([&](CharCell& c) { (void)IsCellHorizontalBar(context, c); }), bar) << Width(box);
  }
}

}  // namespace
}  // namespace qavlexo::test
