// Single rules, on cells that are given the misreadings which call for them.
#include <climits>
#include <random>
#include <span>

#include "platform/unicode.h"
#include "recognition/alphabetic/alphabetic.h"
#include "recognition/alphabetic/line_band.h"
#include "recognition/alphabetic/passes.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/cell_fixture.h"
#include "recognition/cells/ink.h"
#include "recognition/cells/letter_fixes.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

// Of Liberation Serif at 12 points.
constexpr LineMetrics kMetrics = {0, 0, 34, 23, 17, 12, 9, 7, 5, 4, 43};

AlphaLine OpenLine(CellZone& made, const std::vector<CharCell>& cells) {
  TextLine& box = made.AddLine({cells});
  AlphaLine line = MakeAlphaLine(*made.context, box, kMetrics, 0, cells.size());
  line.band = {box.top, box.bottom, CentreY(box)};
  return line;
}

// Text set in the face with its letters moved apart by `spacing` (in 1024ths of a point; below 0, closer).
Picture Spaced(const std::string& text, const char* face, int spacing) {
  return TypesetLines("<span letter_spacing='" + std::to_string(spacing) + "'>" + text + "</span>", face);
}

Picture Glyphs(const std::string& text, int tighterBy = 0) {
  return Spaced(text, "Liberation Serif 12", -1024 * tighterBy);
}

std::string TextOf(const CellZone& made) { return FoldShapes(ToUtf8(CodesOf(made.zone))); }

// The text of a line of these cells once the line's corrections have run over it.
std::string CorrectedText(CellZone& made, const std::vector<CharCell>& cells) {
  AlphaLine line = OpenLine(made, cells);
  CorrectAlphaLine(line);
  return TextOf(made);
}

// The ink of the picture in upright slices of equal width, read as `codes`.
std::vector<CharCell> Slices(const Picture& picture, std::u16string_view codes) {
  const BoxRect ink = CellAroundInk(picture);
  const int count = codes.size();
  std::vector<CharCell> cells;
  for (int i = 0; i < count; ++i) {
    const BoxRect slice =
        MakeBoxRect(ink.left + Width(ink) * i / count, ink.left + Width(ink) * (i + 1) / count, ink.top, ink.bottom);
    cells.push_back(MakeCell(InkBounds(View(picture), slice), codes.substr(i, 1), 20));
  }
  return cells;
}

TEST(AlphaLineBand, AllowsForExtendersThatWereNotSeen) {
  const auto bandAfter = [](std::u16string_view code, int top, int bottom) {
    CellZone made;
    AlphaLine line = OpenLine(made, {MakeCell(MakeBoxRect(0, 20, top, bottom), code, 60), MakeCell({30, 40, 0, 80})});
    line.index = 1;
    const LineBand band = GetAlphaLineBand(line);
    return std::pair(band.top, band.bottom);
  };
  EXPECT_EQ(bandAfter(u"e", 31, 54), std::pair(20, 65));
  EXPECT_EQ(bandAfter(u"A", 20, 54), std::pair(20, 65));
  EXPECT_EQ(bandAfter(u"g", 31, 65), std::pair(20, 65));
  EXPECT_EQ(bandAfter(u"5", 20, 54), std::pair(20, 54)) << "by its box";
  EXPECT_EQ(bandAfter(u".", 50, 54), std::pair(0, 80)) << "the line's box";
}

TEST(AlphaSplitters, SeparateGlyphsThatOverlapWithoutTouching) {
  CellZone made(Glyphs("To", 2));
  AlphaLine line = OpenLine(made, {CellAroundInk(made.picture)});
  EXPECT_EQ(SplitBySubComponents(line, PartCount::kTwo), 1);
  EXPECT_EQ(TextOf(made), "T0");
  EXPECT_LT(CellGap(made.zone.cells[0], made.zone.cells[1]), 0);

  for (const char* oneGlyph : {"i", "ü", "="}) {
    CellZone whole(Glyphs(oneGlyph));
    AlphaLine other = OpenLine(whole, {CellAroundInk(whole.picture)});
    EXPECT_EQ(SplitBySubComponents(other, PartCount::kAny), 0) << oneGlyph;
  }
}

TEST(AlphaSplitters, TakeApartTouchingLettersButNotTheLetterTheyResemble) {
  struct Case {
    const char* ink;
    std::u16string_view misreading;
    LigatureMode mode;
  };
  const Case cases[] = {
      {"ln", u"h", LigatureMode::kTall},  {"h", u"h", LigatureMode::kTall},  {"li", u"U", LigatureMode::kTall},
      {"U", u"U", LigatureMode::kTall},   {"d", u"d", LigatureMode::kTall},  {"b", u"b", LigatureMode::kTall},
      {"ra", u"m", LigatureMode::kShort}, {"m", u"m", LigatureMode::kShort}, {"oe", u"W", LigatureMode::kShort},
      {"w", u"W", LigatureMode::kShort},
  };
  for (const Case& glyphs : cases) {
    CellZone made(Glyphs(glyphs.ink, 3));
    AlphaLine line = OpenLine(made, {MakeCell(CellAroundInk(made.picture), glyphs.misreading, 30)});
    SplitLigatureConfusion(line, glyphs.mode);
    EXPECT_EQ(TextOf(made), FoldShapes(glyphs.ink));
    EXPECT_EQ(line.index, line.end - 1);
  }
}

TEST(AlphaSplitters, PeelOneLetterAndLeaveTheRestUnread) {
  CellZone made(Glyphs("ohmn", 3));
  AlphaLine line = OpenLine(made, {CellAroundInk(made.picture)});
  EXPECT_EQ(SplitWideCellCase(line), 1);
  EXPECT_EQ(TextOf(made), "0?");
}

// A Russian cell about as wide as two letters is cut in the middle first, and then at the columns found before that
// cut, which may lie outside what is left of it.
TEST(AlphaPasses, CutOnlyInsideWhatIsLeftOfTheCell) {
  std::mt19937 random(5);
  for (int round = 0; round < 100; ++round) {
    Picture strokes = BlankPicture(200, 80);
    const int width = 46 + random() % 20;
    const int height = 26 + random() % 8;
    FillBox(strokes, MakeBoxRect(20, 20 + width, 50, 52), kInk);
    for (int x = 20; x < 20 + width; x += 3 + random() % 9) {
      const int top = 50 - int(random() % height);
      FillBox(strokes, MakeBoxRect(x, x + 1 + random() % 3, top, 52), kInk);
    }
    CellZone made(strokes, kRussian);
    AlphaLine line = OpenLine(made, {CellAroundInk(made.picture)});
    RefineAlphaLine(line);
    for (const CharCell& cell : made.zone.cells.first(made.zone.cellCount)) {
      ASSERT_TRUE(cell.left <= cell.right && cell.top <= cell.bottom) << round;
    }
    EXPECT_TRUE(RunsAreContiguous(made.zone));
  }
}

// A typewritten hyphen is struck thicker than a flat bar. Unread, it would be lost, and the letter classifier reads a
// blotted one as a full stop; but only after a letter and at the middle of the band is such a cell a hyphen.
TEST(AlphaSegmentation, ReadsAThickBarAfterALetterAsAHyphen) {
  struct Case {
    bool afterLetter;
    int top, bottom;           // of a bar 22 wide, in a band from 20 to 60
    std::u16string_view read;  // what the letter classifier made of it, with confidence 70
    bool isHyphen;
  };
  const Case cases[] = {
      {true, 35, 44, u"", true},    // as thick as a quarter of the capitals
      {true, 38, 42, u"", true},    // a flat bar
      {true, 34, 47, u"", true},    // a blot more than half as high as it is wide
      {true, 34, 47, u".", true},   // read as a full stop
      {true, 34, 47, u"=", false},  // a sign that may well be that flat
      {false, 35, 44, u"", false},  // at the start of the line
      {true, 50, 59, u"", false},   // on the baseline
  };
  for (const Case& bar : cases) {
    const BoxRect letter = MakeBoxRect(10, 28, 37, 60);
    const BoxRect ink = MakeBoxRect(32, 54, bar.top, bar.bottom);
    CellZone made(PictureOfBoxes(80, 80, {letter, ink}));
    std::vector<CharCell> cells = {bar.read.empty() ? MakeCell(ink) : MakeCell(ink, bar.read, 70)};
    if (bar.afterLetter) cells.insert(cells.begin(), MakeCell(letter, u"a", 60));
    AlphaLine line = OpenLine(made, cells);
    line.band = {20, 60, 40};
    line.index = line.end - 1;
    SegmentAlphaCell(line);
    EXPECT_EQ(Reads(made.zone.cells[line.end - 1], u'-'), bar.isHyphen) << bar.top << " to " << bar.bottom;
  }
}

TEST(AlphaPasses, ChangeNothingWhenTheGroupHasNoRoomForASplit) {
  struct Case {
    Picture picture;
    int room;
  };
  const Case cases[] = {
      {PictureOfBoxes(100, 50, {MakeBoxRect(10, 60, 20, 24)}), 0}, {Glyphs("Ehmn", 3), 0}, {Glyphs("ooo"), 1}};
  for (const Case& full : cases) {
    CellZone made(full.picture);
    const CharCell whole = CellAroundInk(made.picture);
    AlphaLine line = OpenLine(made, std::vector(kMaxCellsPerGroup - full.room, whole));
    if (full.room == 0) SegmentAlphaCell(line);
    EXPECT_EQ(SplitBySubComponents(line, PartCount::kAny), 0);
    EXPECT_EQ(BoxOf(made.zone.cells[0]), BoxOf(whole));
    EXPECT_EQ(line.end, kMaxCellsPerGroup - full.room);
    EXPECT_TRUE(RunsAreContiguous(made.zone));
  }
}

TEST(AlphaCorrection, RebuildsBrokenLetters) {
  struct Case {
    const char* letter;
    std::u16string_view fragments;
    LanguageId language = kEnglish;
  };
  const Case cases[] = {
      {"o", u"()"}, {"d", u"(l"}, {"q", u"(l"},  {"K", u"l("},  {"w", u"\\\\'"},        {"w", u"\\\\"},
      {"w", u"VV"}, {"U", u"LJ"}, {"u", u"Ll"},  {"T", u"'l'"}, {"P", u"l)"},           {"D", u"l)"},
      {"L", u"L."}, {"n", u"ll"}, {"m", u"lll"}, {"u", u"l.l"}, {"п", u"11", kRussian},
  };
  for (const Case& broken : cases) {
    CellZone made(Glyphs(broken.letter), broken.language);
    AlphaLine line = OpenLine(made, Slices(made.picture, broken.fragments));
    line.capHeight = 36;
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(broken.letter)) << ToUtf8(broken.fragments);
    EXPECT_EQ(line.end, made.zone.cellCount);
  }
}

constexpr int kAtNextBlank = -1;

// A cut that many pixels into the ink, which wipes the columns after it; or at the first blank column after the last
// cut.
struct Cut {
  int at = kAtNextBlank;
  int wiped = 0;
};

// The ink between the cuts, read as `codes`.
std::vector<CharCell> Pieces(Picture& picture, const std::vector<Cut>& cuts, std::u16string_view codes) {
  const BoxRect ink = CellAroundInk(picture);
  std::vector<CharCell> cells;
  int left = ink.left;
  for (size_t i = 0; i <= cuts.size(); ++i) {
    int right = ink.right;
    if (i < cuts.size()) {
      right = ink.left + cuts[i].at;
      if (cuts[i].at == kAtNextBlank) {
        for (right = left + 1; !IsColumnBlank(View(picture), right, ink.top, ink.bottom);) ++right;
      }
      FillBox(picture, MakeBoxRect(right, right + cuts[i].wiped, ink.top, ink.bottom), kPaper);
    }
    const BoxRect piece = InkBounds(View(picture), MakeBoxRect(left, right, ink.top, ink.bottom));
    cells.push_back(MakeCell(piece, codes.substr(i, 1), 40));
    left = i < cuts.size() ? right + cuts[i].wiped : right;
  }
  return cells;
}

// Where the hairline between a stem and the rest of a worn letter has gone, the two stand further apart than letters
// usually do. Real letters at that distance must stay apart.
TEST(AlphaCorrection, RejoinsWornLettersButNotTheirNeighbours) {
  struct Case {
    const char* ink;
    int spacing;  // added to the letter spacing, in points
    std::vector<Cut> cuts;
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"h", 0, {{7, 6}}, u"ll", "h"},     {"h", 0, {{7, 6}}, u"Il", "h"},
      {"b", 0, {{7, 6}}, u"ll", "b"},     {"d", 0, {{10, 6}}, u"(l", "d"},
      {"lr", 4, {{}}, u"lr", "lr"},       {"Ir", 4, {{}}, u"Ir", "Ir"},
      {"ir", 4, {{}}, u"ir", "ir"},       {"l r", -3, {{}}, u"lr", "lr"},
      {"ki", 4, {{8}, {}}, u"l(i", "ki"},  // the arm of the k is not the bowl of a d, but the k's own
  };
  for (const Case& pair : cases) {
    CellZone made(Glyphs(pair.ink, -pair.spacing));
    AlphaLine line = OpenLine(made, Pieces(made.picture, pair.cuts, pair.pieces));
    const int gap = CellGap(made.zone.cells[line.end - 2], made.zone.cells[line.end - 1]);
    ASSERT_TRUE(gap >= kMetrics.gapFloor && gap <= kMetrics.quarter) << pair.ink << " gap " << gap;
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(pair.expected)) << pair.ink << " as " << ToUtf8(pair.pieces) << " gap " << gap;
  }
}

// Where the hairline of its right arm has gone, a 'y' leaves a ')' and the arm's serif, which reads as a hyphen. A real
// hyphen after a bracket stands lower.
TEST(AlphaCorrection, JoinsTheSerifOfAWornY) {
  CellZone worn(Glyphs("y"));
  const BoxRect ink = CellAroundInk(worn.picture);
  const BoxRect serif = MakeBoxRect(ink.right - 7, ink.right - 1, ink.top, ink.top + 5);
  FillBox(worn.picture, MakeBoxRect(ink.left + 12, ink.right, serif.bottom, ink.top + 12), kPaper);
  FillBox(worn.picture, serif, kInk);
  const BoxRect rest = InkBounds(View(worn.picture), MakeBoxRect(ink.left, serif.left - 1, ink.top, ink.bottom));
  ASSERT_GE(Width(serif), kMetrics.gapFloor) << "wider than a speck";
  AlphaLine line = OpenLine(worn, {MakeCell(rest, u")", 40), MakeCell(serif, u"-", 40)});
  CorrectAlphaLine(line);
  EXPECT_EQ(TextOf(worn), "y");

  CellZone real(Glyphs(")-"));
  AlphaLine other = OpenLine(real, Pieces(real.picture, {{}}, u")-"));
  CorrectAlphaLine(other);
  EXPECT_EQ(TextOf(real), ")-");
}

// The classifier of letters can rank a full stop first for a letter of faint ink. No sign of that size is a full stop,
// a colon, an apostrophe or a comma that keeps above the foot of the letter before it; a weak reading of a real one
// stays.
TEST(AlphaCorrection, ReadsASignAsLargeAsALetterAsTheLetter) {
  struct Case {
    const char* ink;
    std::u16string_view candidates;
    int confidence;
    const char* expected;
  };
  const Case cases[] = {
      {"e", u".e", 10, "e"}, {"a", u"',a", 3, "a"}, {"s", u".*s", 20, "s"}, {"e", u".e", 40, "."},
      {"e", u".*", 10, "."}, {".", u".e", 10, "."}, {",", u",e", 10, ","},  {"'", u"'e", 10, "'"},
  };
  for (const Case& sign : cases) {
    CellZone made(Glyphs(sign.ink));
    AlphaLine line = OpenLine(made, {MakeCell(CellAroundInk(made.picture), sign.candidates, sign.confidence)});
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(sign.expected)) << sign.ink << " as " << ToUtf8(sign.candidates);
  }
  for (const int drop : {0, 8}) {  // a comma hangs below the letter before it
    CellZone made(Glyphs("oe"));
    std::vector<CharCell> cells = Pieces(made.picture, {{}}, u"o,");
    cells[1] = MakeCell(MakeBoxRect(cells[1].left, cells[1].right, cells[1].top, cells[1].bottom + drop), u",e", 10);
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(drop == 0 ? "oe" : "o,")) << "dropped by " << drop;
  }
}

// A full stop or a comma stands after its word; a speck of the paper read as one can stand before the next.
TEST(AlphaCorrection, DeletesASpeckThatHugsTheWordAfterIt) {
  struct Case {
    std::u16string_view codes;  // of the cells before, at and after the speck
    int gapBefore, gapAfter, side;
    const char* expected;
  };
  const Case cases[] = {
      {u"a.b", 20, 2, 4, "ab"},   {u"a,b", 20, 4, 4, "ab"}, {u"a.b", 2, 20, 4, "a.b"},  // after its word
      {u"..b", 20, 2, 4, "..b"},                                                        // an ellipsis
      {u"a.5", 20, 2, 4, "a.5"},                                                        // a decimal point
      {u"a.b", 20, 2, 12, "a.b"},                                                       // as large as a letter
  };
  for (const Case& speck : cases) {
    const BoxRect before = MakeBoxRect(10, 28, 37, 60);
    const int left = before.right + speck.gapBefore;
    const BoxRect sign = MakeBoxRect(left, left + speck.side, 60 - speck.side, 60);
    const int afterLeft = sign.right + speck.gapAfter;
    const BoxRect after = MakeBoxRect(afterLeft, afterLeft + 18, 37, 60);
    CellZone made(PictureOfBoxes(afterLeft + 40, 80, {before, sign, after}));
    AlphaLine line =
        OpenLine(made, {MakeCell(before, speck.codes.substr(0, 1), 60), MakeCell(sign, speck.codes.substr(1, 1), 50),
                        MakeCell(after, speck.codes.substr(2, 1), 60)});
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(speck.expected))
        << ToUtf8(speck.codes) << " " << speck.gapBefore << " " << speck.gapAfter << " " << speck.side;
  }
}

// Between figures, a slash read from blurred grain has the weight of a stem, and the classifier may name an i, an f or
// a brace first, with the slash after it. Its ink leans as a slash's does, and a stem's does not.
TEST(AlphaCorrection, ReadsAWeakStemThatLeansAsASlash) {
  for (const char* printed : {"3/8", "3l8"}) {
    for (std::u16string_view reading : {u"i/", u"f/", u"{/", u"(/", u"l/"}) {
      Picture picture = BlankPicture(300, 120);
      const TypesetLine typeset = DrawText(picture, 40, 30, printed, {.font = "Liberation Sans 14"})[0];
      const auto inkOf = [&](int i) { return InkBounds(View(picture), typeset.chars[i]); };
      const std::vector<CharCell> cells = {MakeCell(inkOf(0), u"3", 60), MakeCell(inkOf(1), reading, 20),
                                           MakeCell(inkOf(2), u"8", 60)};
      CellZone made(std::move(picture));
      AlphaLine line = OpenLine(made, cells);
      CorrectAlphaLine(line);
      const std::string expected = std::string(printed) == "3/8" ? "3/8" : "3" + ToUtf8(reading.substr(0, 1)) + "8";
      EXPECT_EQ(TextOf(made), FoldShapes(expected)) << printed << " read as " << ToUtf8(reading);
    }
  }
}

// The last column of the stem of an 'r', at half its height.
int StemRightOfR(const Picture& picture) {
  const BoxRect ink = CellAroundInk(picture);
  const int row = CentreY(ink);
  int x = ink.left;
  while (picture.pixels[row * picture.width + x] != kInk) ++x;
  while (picture.pixels[row * picture.width + x] == kInk) ++x;
  return x - ink.left;
}

// Dithered ink loses the hairline where the arm of an 'r' leaves its stem, and the arm reads as a raised sign. The
// classifier seldom reads the two as an 'r', and nothing else has that shape.
TEST(AlphaCorrection, RejoinsTheArmOfAnR) {
  struct Case {
    LanguageId language;
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {kEnglish, u"l\"", "r"},
      {kFrench, u"i'", "r"},
      {kEnglish, u"l\u00AB", "r"},
      {kTurkish, u"l'", "l'"},  // a dotless i before a suffix
  };
  for (const Case& worn : cases) {
    CellZone made(Glyphs("r"), worn.language);
    const BoxRect ink = CellAroundInk(made.picture);
    const int stemRight = StemRightOfR(made.picture);
    FillBox(made.picture, MakeBoxRect(ink.left + stemRight, ink.right, CentreY(ink), ink.bottom), kPaper);  // the foot
    AlphaLine line = OpenLine(made, Pieces(made.picture, {{stemRight, 1}}, worn.pieces));
    ASSERT_LT(2 * made.zone.cells[1].bottom, made.zone.cells[0].top + made.zone.cells[0].bottom) << "a raised arm";
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(worn.expected)) << ToUtf8(worn.pieces);
  }
}

// A capital cut through its bar leaves two halves that each read as a stem, but are as wide as half a capital. A rough
// print, whose ink spreads into the counters, reads as one only fairly. Two real stems side by side stay.
TEST(AlphaCorrection, RejoinsTheHalvesOfACapitalCutThroughItsBar) {
  struct Case {
    const char* ink;
    int tighterBy;
    int spread;  // of ink into the counters, from the middle
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"H", 0, 0, u"ll", "H"},   {"H", 0, 0, u"Il", "H"},   {"H", 0, 6, u"ll", "H"},
      {"ll", 2, 0, u"ll", "ll"}, {"Il", 2, 0, u"Il", "Il"},
  };
  for (const Case& cut : cases) {
    CellZone made(Glyphs(cut.ink, cut.tighterBy));
    const BoxRect ink = CellAroundInk(made.picture);
    const int middle = CentreX(ink);
    if (cut.spread > 0) {
      FillBox(made.picture,
              MakeBoxRect(middle - cut.spread, middle + cut.spread, ink.top + 2, ink.top + 2 + cut.spread), kInk);
      FillBox(made.picture,
              MakeBoxRect(middle - cut.spread, middle + cut.spread, ink.bottom - 2 - cut.spread, ink.bottom - 2), kInk);
    }
    const Cut halves = std::string_view(cut.ink).size() == 1 ? Cut{Width(ink) / 2} : Cut{};
    AlphaLine line = OpenLine(made, Pieces(made.picture, {halves}, cut.pieces));
    ASSERT_LT(CellGap(made.zone.cells[0], made.zone.cells[1]), 2) << cut.ink << " abuts";
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(cut.expected))
        << cut.ink << " as " << ToUtf8(cut.pieces) << " spread " << cut.spread;
  }
}

// A faint strike or a worn hairline cuts the bar of an 'H' with a gap, leaving two stems no wider than stems. Two real
// stems as close stay two.
TEST(AlphaCorrection, RejoinsTheStemsOfAnHWhoseBarIsCut) {
  struct Case {
    const char* ink;
    int tighterBy;
    int wiped;  // columns of the bar that are gone, around the middle
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"H", 0, 3, u"ll", "H"},    {"H", 0, 5, u"Il", "H"},    {"H", 0, 7, u"lI", "H"},    {"ll", -1, 0, u"ll", "ll"},
      {"Il", -1, 0, u"Il", "Il"}, {"lI", -1, 0, u"lI", "lI"}, {"II", -1, 0, u"II", "II"},
  };
  for (const Case& cut : cases) {
    CellZone made(Glyphs(cut.ink, cut.tighterBy));
    const BoxRect ink = CellAroundInk(made.picture);
    const Cut halves = cut.wiped > 0 ? Cut{Width(ink) / 2 - cut.wiped / 2, cut.wiped} : Cut{};
    AlphaLine line = OpenLine(made, Pieces(made.picture, {halves}, cut.pieces));
    const int gap = CellGap(made.zone.cells[0], made.zone.cells[1]);
    EXPECT_TRUE(gap >= 2 && gap <= kMetrics.quarter) << cut.ink << " gap " << gap;
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(cut.expected)) << cut.ink << " as " << ToUtf8(cut.pieces) << " gap " << gap;
  }
}

// Wipes the bar of the 'H' at the picture's left, between its stems as they stand a quarter of the way down.
void WipeBarOfH(Picture& picture) {
  const BoxRect ink = CellAroundInk(picture);
  const int row = ink.top + Height(ink) / 4;
  int x = ink.left;
  while (!IsInk(View(picture), x, row)) ++x;
  while (IsInk(View(picture), x, row)) ++x;
  const int counter = x;
  while (!IsInk(View(picture), x, row)) ++x;
  FillBox(picture, MakeBoxRect(counter, x, row, ink.bottom - Height(ink) / 4), kPaper);
}

// A cell for each run of columns with ink, read as `codes`.
std::vector<CharCell> RunsOfInk(const Picture& picture, std::u16string_view codes) {
  const BoxRect ink = CellAroundInk(picture);
  std::vector<CharCell> cells;
  for (int x = ink.left; x < ink.right;) {
    const int left = x;
    while (x < ink.right && !IsColumnBlank(View(picture), x, ink.top, ink.bottom)) ++x;
    const std::u16string_view code = cells.size() < codes.size() ? codes.substr(cells.size(), 1) : u"?";
    cells.push_back(MakeCell(InkBounds(View(picture), MakeBoxRect(left, x, ink.top, ink.bottom)), code, 40));
    while (x < ink.right && IsColumnBlank(View(picture), x, ink.top, ink.bottom)) ++x;
  }
  return cells;
}

// Blurred, the dot of a question mark fades first, to a speck too small to be a cell, and the hook left standing high
// at the end of its word reads weakly as a round letter or a comma. Read down to the foot of the word, with the speck,
// it is a question mark again. A weak raised sign that is no hook stays as it was.
TEST(AlphaCorrection, ReadsAHookThatLostItsDotAsAQuestionMark) {
  struct Case {
    const char* face;
    const char* ink;
    bool fadeDot;  // to a speck too small to be cut as a cell
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"Liberation Serif 12", "mind?", true, u"mind0", "mind?"},
      {"P052 12", "kept?", true, u"kept,", "kept?"},
      {"C059 11", "road?", true, u"roado", "road?"},
      {"Liberation Serif 12", "note*", false, u"noteo", "noteo"},
      {"P052 12", "see\u00B0", false, u"see0", "see0"},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, 1024));
    std::vector<CharCell> cells = RunsOfInk(made.picture, word.pieces);
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    CharCell& last = cells.back();
    if (word.fadeDot) {
      const BoxRect dot = InkBounds(View(made.picture),
                                    MakeBoxRect(last.left, last.right, last.bottom - Height(last) / 4, last.bottom));
      FillBox(made.picture, dot, kPaper);
      FillBox(made.picture, MakeBoxRect(CentreX(dot) - 1, CentreX(dot) + 1, CentreY(dot) - 1, CentreY(dot) + 1), kInk);
      last = MakeCell(InkBounds(View(made.picture), MakeBoxRect(last.left, last.right, last.top, dot.top)),
                      word.pieces.substr(cells.size() - 1));
    }
    last.confidence = 10;
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// Blurred, the bowl of an 'a' parts from its stem, which runs into the 'n' after it at the foot: the bowl reads as a
// colon, and the stem with the 'n' as an 'm', or with the first half of the 'n' as a 'U' beside a short stem. A stem
// that kept to itself and reads as an 'L' is joined to the bowl whole.
TEST(AlphaCorrection, GivesTheStemOfABrokenABackToItsBowl) {
  struct Case {
    const char* face;
    const char* ink;
    int shareOfN;                // the part of the 'n' that went with the stem, in percent of its width
    std::u16string_view pieces;  // as they read, weakly
    const char* expected;
  };
  const Case cases[] = {
      {"Liberation Serif 12", "hand", 100, u"h:md", "hand"}, {"P052 12", "sand", 100, u"s:md", "sand"},
      {"Liberation Serif 12", "hand", 50, u"h:Uld", "hand"}, {"C059 11", "land", 50, u"l;Uld", "land"},
      {"Liberation Serif 12", "hand", 0, u"h:Lnd", "hand"},  {"Liberation Sans 12", "tame", 0, u"t:Lme", "tame"},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, 1024));
    const std::vector<CharCell> letters = RunsOfInk(made.picture, u"");
    ASSERT_EQ(letters.size(), 4u) << word.face << " " << word.ink;
    const CharCell& a = letters[1];
    const CharCell& n = letters[2];
    const int bowlEnd = a.left + Width(a) * 55 / 100;
    FillBox(made.picture, MakeBoxRect(bowlEnd, bowlEnd + 1, a.top, a.bottom), kPaper);
    const int stemEnd = word.shareOfN > 0 ? n.left + Width(n) * word.shareOfN / 100 : a.right;
    std::vector<BoxRect> boxes = {letters[0], MakeBoxRect(a.left, bowlEnd, a.top, a.bottom),
                                  MakeBoxRect(bowlEnd + 1, stemEnd, a.top, a.bottom)};
    if (word.shareOfN < 100) boxes.push_back(MakeBoxRect(std::max<int>(stemEnd, n.left), n.right, a.top, a.bottom));
    boxes.push_back(letters[3]);
    ASSERT_EQ(boxes.size(), word.pieces.size());
    std::vector<CharCell> cells;
    for (size_t i = 0; i < boxes.size(); ++i)
      cells.push_back(MakeCell(InkBounds(View(made.picture), boxes[i]), word.pieces.substr(i, 1), 20));
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// The bar of an 'H' that breaks only where it meets the left stem stays with the right one, and the two read weakly as
// a '4' or the like: beside the stem the whole is an 'H' again. A real figure after a stem stays.
TEST(AlphaCorrection, RejoinsTheStemOfAnHWhoseBarBrokeBesideIt) {
  struct Case {
    const char* face;
    const char* ink;
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"Liberation Serif 12", "H", u"l4", "H"},
      {"P052 12", "H", u"l4", "H"},
      {"C059 12", "H", u"lA", "H"},
      {"Liberation Serif 12", "l4", u"l4", "l4"},
  };
  for (const Case& cut : cases) {
    CellZone made(Glyphs(cut.ink, std::string_view(cut.ink).size() > 1 ? 1 : 0));
    const BoxRect ink = CellAroundInk(made.picture);
    const int row = ink.top + Height(ink) / 4;
    int stemRight = ink.left;
    while (IsInk(View(made.picture), stemRight, row)) ++stemRight;
    const Cut besideStem = std::string_view(cut.ink).size() == 1 ? Cut{stemRight - ink.left, 1} : Cut{};
    std::vector<CharCell> cells = Pieces(made.picture, {besideStem}, cut.pieces);
    ASSERT_EQ(cells.size(), 2U) << cut.face;
    cells[1].confidence = 30;
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(cut.expected))
        << cut.face << " " << cut.ink << " as " << ToUtf8(cut.pieces);
  }
}

// Where a light face loses the bar of an 'H' altogether, its stems stand as far apart as its counter and read together
// as an 'H' only weakly. At the start of a word the pair is taken for the letter; real stems there stay as they are.
TEST(AlphaCorrection, RejoinsTheStemsOfAnHThatLostItsBar) {
  struct Case {
    const char* face;
    const char* ink;
    bool wipeBar;
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"Liberation Serif 12", "Hum", true, u"llum", "Hum"},
      {"C059 11", "Hum", true, u"llum", "Hum"},
      {"P052 12", "Hob", true, u"llob", "Hob"},
      {"Liberation Serif 12", "Ilk", false, u"Ilk", "Ilk"},
      {"Liberation Serif 12", "III", false, u"III", "III"},
      {"P052 12", "Ilk", false, u"Ilk", "Ilk"},
      // A numeral with a sign after it.
      {"Liberation Serif 12", "II,", false, u"II,", "II,"},
      {"DejaVu Serif 11", "II.", false, u"II.", "II."},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, 1024));
    if (word.wipeBar) WipeBarOfH(made.picture);
    AlphaLine line = OpenLine(made, RunsOfInk(made.picture, word.pieces));
    ASSERT_EQ(line.end, static_cast<int>(word.pieces.size())) << word.face << " " << word.ink;
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// The first column, from the right of the picture's first glyph, whose ink reaches below `depthPercent` of the glyph's
// height: a cut there parts the top of a right arm that leans in towards the foot.
int ColumnBelowArmTop(const Picture& picture, const BoxRect& glyph, int depthPercent) {
  const int floor = glyph.top + Height(glyph) * depthPercent / 100;
  for (int x = glyph.right - 1; x > glyph.left; --x) {
    for (int y = glyph.bottom - 1; y >= glyph.top; --y) {
      if (IsInk(View(picture), x, y)) {
        if (y >= floor) return x + 1;
        break;
      }
    }
  }
  return glyph.left;
}

// Where the hairline of a worn 'w' or 'y' gives out below the top serif of its right arm, the serif reads as a small
// sign beside the rest of the letter. A real sign after the letter stands lower or higher than its top, or further out.
TEST(AlphaCorrection, RejoinsTheTopOfTheRightArmOfAWornLetter) {
  struct Case {
    const char* face;
    const char* ink;
    int armOf;  // the glyph whose arm is parted, or -1
    std::u16string_view pieces;
    const char* expected;
    int colonConfidence = 40;
  };
  const Case cases[] = {
      {"Liberation Serif 12", "wit", 0, u"w,it", "wit"},
      // The top of the arm with the stub below it reads weakly as a colon beside the bracket left of a 'y'; a real
      // colon after a bracket stands lower than its top.
      {"Liberation Sans 12", "yes", 0, u"):es", "yes", 5},
      {"DejaVu Sans 11", "buy", 2, u"bu):", "buy", 5},
      {"Liberation Sans 12", "(a):", -1, u"(a):", "(a):", 5},
      {"DejaVu Sans 11", "(b):", -1, u"(b):", "(b):", 5},
      {"P052 12", "wit", 0, u"W;it", "wit"},
      {"C059 11", "wok", 0, u"w\u00ABok", "wok"},
      {"Liberation Serif 12", "ray", 2, u"ra)\u00AB", "ray"},
      {"P052 12", "yam", 0, u")'am", "yam"},
      // A capital W is wider than any other letter, and its arm's top stands further out.
      {"Liberation Serif 12", "Win", 0, u"W'in", "Win"},
      {"P052 12", "Wit", 0, u"W'it", "Wit"},
      {"C059 11", "Who", 0, u"W'ho", "Who"},
      {"Liberation Serif 12", "mew,", -1, u"mew,", "mew,"},
      {"P052 12", "saw'", -1, u"saw'", "saw'"},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, 2048));
    std::vector<CharCell> cells = RunsOfInk(made.picture, word.pieces);
    if (word.armOf >= 0) {
      const CharCell letter = cells[word.armOf];
      const int cut = ColumnBelowArmTop(made.picture, letter, 45);
      FillBox(made.picture, MakeBoxRect(cut, cut + 1, letter.top, letter.bottom), kPaper);
      cells[word.armOf] =
          MakeCell(InkBounds(View(made.picture), MakeBoxRect(letter.left, cut, letter.top, letter.bottom)),
                   word.pieces.substr(word.armOf, 1), 25);
      const CharCell top =
          MakeCell(InkBounds(View(made.picture), MakeBoxRect(cut + 1, letter.right, letter.top, letter.bottom)),
                   word.pieces.substr(word.armOf + 1, 1), 50);
      cells.insert(cells.begin() + word.armOf + 1, top);
      for (size_t i = word.armOf + 2; i < cells.size(); ++i) cells[i].codes[0] = word.pieces[i];
    }
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    for (CharCell& cell : cells) {
      if (cell.codes[0] == u':') cell.confidence = word.colonConfidence;
    }
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// The stem of the letter after a capital W, cut from the rest of it and read as an apostrophe, stands as high as the
// arm of the W but reaches down to its foot: the W does not take it.
TEST(AlphaCorrection, LeavesTheStemOfTheNextLetterToIt) {
  CellZone made(TypesetLines("Wh", "Liberation Serif 12"));
  const std::vector<CharCell> letters = RunsOfInk(made.picture, u"Wh");
  ASSERT_EQ(letters.size(), 2u);
  const CharCell& h = letters[1];
  const int stemEnd = h.left + 3;
  const CharCell stem =
      MakeCell(InkBounds(View(made.picture), MakeBoxRect(h.left, stemEnd, h.top, h.bottom)), u"'", 50);
  const CharCell rest =
      MakeCell(InkBounds(View(made.picture), MakeBoxRect(stemEnd, h.right, h.top, h.bottom)), u"n", 40);
  AlphaLine line = OpenLine(made, {letters[0], stem, rest});
  CorrectAlphaLine(line);
  EXPECT_EQ(made.zone.cells[0].right, letters[0].right) << TextOf(made);
}

// Parts the letter `index` of the runs of ink at the column of least ink between `fromPercent` and `toPercent` of its
// width, as a worn ribbon breaks a thin joint, and gives the two pieces the readings that such pieces get.
std::vector<CharCell> BreakLetter(Picture& picture, std::u16string_view codes, int index, int fromPercent,
                                  int toPercent) {
  const CharCell letter = RunsOfInk(picture, u"").at(index);
  int cut = letter.left;
  int least = INT_MAX;
  for (int x = letter.left + Width(letter) * fromPercent / 100; x <= letter.left + Width(letter) * toPercent / 100;
       ++x) {
    const int ink = CountInk(View(picture), MakeBoxRect(x, x + 1, letter.top, letter.bottom));
    if (ink < least) {
      least = ink;
      cut = x;
    }
  }
  FillBox(picture, MakeBoxRect(cut, cut + 1, letter.top, letter.bottom), kPaper);
  return RunsOfInk(picture, codes);
}

// The cells of a drawn word: its runs of ink, with the glyph `broken`, unless it is -1, cut in two as above.
std::vector<CharCell> CellsOfWord(Picture& picture, std::u16string_view pieces, int broken, int fromPercent,
                                  int toPercent) {
  return broken >= 0 ? BreakLetter(picture, pieces, broken, fromPercent, toPercent) : RunsOfInk(picture, pieces);
}

// Wears the columns from `left` to `right` off a piece, which then reads as `code`.
void WearPiece(Picture& picture, CharCell& piece, int left, int right, std::u16string_view code) {
  FillBox(picture, MakeBoxRect(left, right, piece.top, piece.bottom), kPaper);
  piece = MakeCell(InkBounds(View(picture), piece), code);
}

// A worn ribbon breaks a typed 'w' where its middle strokes meet, into two halves of about one width, or beside its
// last stroke, which leans as it rises: a 'v' and the last arm, which reads weakly as an 'r', a stem or an apostrophe.
// A real letter after a 'v' keeps its place: an 'i' stands above the 'v' by its dot, an 'r' reads as itself, and an
// upright stem, as of "VI" set close by its serifs or of an 'i' whose dot a light strike lost, is no arm of a 'w'
// however weakly it reads.
TEST(AlphaCorrection, RejoinsTheLastArmOfABrokenW) {
  struct Case {
    const char* face;
    const char* ink;
    int broken;   // the glyph that is broken, or -1
    int cutFrom;  // the least of its width, in hundredths, where it is broken
    std::u16string_view pieces;
    int armConfidence;
    const char* expected;
    bool dotLost = false;
  };
  const Case cases[] = {
      {"Courier Prime 11", "owe", 1, 50, u"oVre", 20, "owe"},
      {"Liberation Mono 11", "owe", 1, 50, u"oVle", 5, "owe"},
      {"FreeMono 12", "awe", 1, 50, u"aV'e", 10, "awe"},
      {"Nimbus Mono PS 11", "sew", 2, 50, u"seVr", 20, "sew"},
      {"Liberation Mono 11", "owe", 1, 65, u"oVle", 10, "owe"},
      {"Nimbus Mono PS 11", "sew", 2, 65, u"seVl", 10, "sew"},
      {"Courier Prime 11", "vivid", -1, 0, u"ViVid", 20, "vivid"},
      {"GNUTypewriter 11", "chevron", -1, 0, u"cheVron", 40, "chevron"},
      {"FreeMono 12", "avid", -1, 0, u"aVid", 10, "avid"},
      {"DejaVu Serif 9", "vivid", -1, 0, u"ViVid", 10, "vivid"},
      {"Liberation Serif 11", "chevron", -1, 0, u"cheVron", 10, "chevron"},
      {"Liberation Serif 10", "XVI", -1, 0, u"XVI", 10, "XVI"},
      {"DejaVu Serif 9", "avid", -1, 0, u"aVld", 10, "avld", true},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, word.broken >= 0 ? 3072 : 0));
    std::vector<CharCell> cells = CellsOfWord(made.picture, word.pieces, word.broken, word.cutFrom, word.cutFrom + 20);
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    for (size_t i = 0; i < cells.size(); ++i) {
      const bool isLetterAfterV = i > 0 && cells[i - 1].codes[0] == u'V' && word.broken < 0;
      const bool isArm = word.broken >= 0 && static_cast<int>(i) == word.broken + 1;
      if (word.dotLost && isLetterAfterV) {
        const BoxRect stem = MakeBoxRect(cells[i].left, cells[i].right, cells[i - 1].top, cells[i].bottom);
        FillBox(made.picture, MakeBoxRect(stem.left, stem.right, cells[i].top, stem.top), kPaper);
        cells[i] = MakeCell(InkBounds(View(made.picture), stem), word.pieces.substr(i, 1));
      }
      cells[i].confidence = isArm || isLetterAfterV ? word.armConfidence : 60;
    }
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// A drawn word with one glyph broken in two and one of its pieces worn further, as the pieces of a worn 'k' or 'd'.
struct WornWord {
  const char* face;
  const char* ink;
  int broken;  // the glyph that is broken, or -1
  int wornBy;  // columns worn from the piece beyond the break
  std::u16string_view pieces;
  const char* expected;
};

// How the pieces are made and read: where the glyph is cut, which piece is worn and from which side, and how weakly
// the piece left reads.
struct Wear {
  int cutFrom;
  int cutTo;
  int wornPiece;  // after the broken glyph's first piece
  bool fromRight;
  std::u16string_view weakCodes;
  int weakConfidence;
};

void ExpectWornWordsRead(std::span<const WornWord> words, const Wear& wear) {
  for (const WornWord& word : words) {
    CellZone made(Spaced(word.ink, word.face, 2048));
    std::vector<CharCell> cells = CellsOfWord(made.picture, word.pieces, word.broken, wear.cutFrom, wear.cutTo);
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    if (word.broken >= 0) {
      const int index = word.broken + wear.wornPiece;
      CharCell& piece = cells[index];
      const int left = wear.fromRight ? piece.right - word.wornBy : piece.left;
      const int right = wear.fromRight ? piece.right : piece.left + word.wornBy;
      WearPiece(made.picture, piece, left, right, word.pieces.substr(index, 1));
    }
    for (CharCell& cell : cells) cell.confidence = ReadsOneOf(cell, wear.weakCodes) ? wear.weakConfidence : 60;
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// The arm and leg of a worn 'k' come off its stem and read weakly as a bracket or a brace, hard against the stem or
// worn further from it. A real bracket after a letter is as tall as the line, and keeps its place.
TEST(AlphaCorrection, RejoinsTheArmOfABrokenK) {
  const WornWord words[] = {
      {"Liberation Serif 12", "like", 2, 0, u"lil(e", "like"},
      {"DejaVu Serif 11", "took", 3, 0, u"tool{", "took"},
      {"Gentium Book Plus 12", "ask", 2, 2, u"asl(", "ask"},
      {"Liberation Serif 12", "fill(a", -1, 0, u"fill(a", "fill(a"},
  };
  ExpectWornWordsRead(words, {30, 55, 1, false, u"({", 5});
}

// Worn further, what is left of the bowl of a 'd' beside its stem reads weakly as an apostrophe. A real apostrophe
// before a stem stands high above its foot.
TEST(AlphaCorrection, RejoinsTheBowlOfADReadAsAnApostrophe) {
  const WornWord words[] = {
      {"Liberation Serif 12", "and", 2, 3, u"an'l", "and"},
      {"DejaVu Serif 11", "old", 2, 2, u"0l'l", "old"},
      {"Gentium Book Plus 12", "under", 2, 3, u"un'ler", "under"},
      {"Liberation Serif 12", "we'll", -1, 0, u"we'll", "we'll"},
      {"DejaVu Serif 11", "I'll", -1, 0, u"I'll", "I'll"},
  };
  ExpectWornWordsRead(words, {55, 80, 0, true, u"'", 8});
}

// Thinned ink parts an 'n' where its arch leaves the first stem: the stem reads as an 'r' and the arch with the second
// stem as a letter read weakly. A real 'r' keeps the letter after it, whether that is narrower than the 'r', as an 'i'
// or an 'l', or wider, as an 'a' or an 'n' read as weakly as an arch would be.
TEST(AlphaCorrection, RejoinsTheArchOfABrokenN) {
  struct Case {
    const char* face;
    const char* ink;
    int broken;  // the glyph that is broken, or -1
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"DejaVu Sans 11", "tone", 2, u"t0rae", "tone"},       {"Liberation Sans 12", "fine", 2, u"firle", "fine"},
      {"Nimbus Sans 11", "hand", 2, u"harad", "hand"},       {"Carlito 12", "tent", 2, u"terat", "tent"},
      {"DejaVu Sans 11", "fairly", -1, u"fairly", "fairly"}, {"Liberation Sans 12", "grave", -1, u"grave", "grave"},
      {"Nimbus Sans 11", "corner", -1, u"c0rner", "corner"}, {"Carlito 12", "barrier", -1, u"barrier", "barrier"},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, 2048));
    std::vector<CharCell> cells = CellsOfWord(made.picture, word.pieces, word.broken, 20, 45);
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    // The letter after an 'r', or the arch, reads weakly; the rest as well as pieces of worn type do.
    for (size_t i = 0; i < cells.size(); ++i) {
      const bool afterR = i > 0 && cells[i - 1].codes[0] == u'r';
      cells[i].confidence = cells[i].codes[0] == u'r' ? 30 : afterR ? 10 : 60;
    }
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// A light strike parts the first stroke of a typed 'm', which reads weakly as an 'r' before the rest of the letter
// read as an 'n'. A typed 'm' is as wide as the line's 'n', so the pair is too. A real "rn" stays two letters: typed,
// it takes two letters' room; in type of varying widths it is half as wide again as an 'n', however weakly the 'r'
// reads.
TEST(AlphaCorrection, RejoinsTheFirstStrokeOfABrokenM) {
  struct Case {
    const char* face;
    const char* ink;
    int broken;  // the glyph that is broken, or -1
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"Courier Prime 11", "man", 0, u"rnan", "man"},
      {"Liberation Mono 11", "name", 2, u"narne", "name"},
      {"Nimbus Mono PS 11", "omen", 1, u"0rnen", "omen"},
      {"Courier Prime 11", "corn and", -1, u"c0rnand", "corn and"},
      {"Liberation Sans 11", "corn and", -1, u"c0rnand", "corn and"},
      {"DejaVu Serif 11", "turn on", -1, u"tUrn0n", "turn on"},
      {"DejaVu Sans 8", "turn on", -1, u"tUrn0n", "turn on"},
      {"Liberation Serif 9", "corn and", -1, u"c0rnand", "corn and"},
      {"Go Mono 9", "corn and", -1, u"c0rnand", "corn and"},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, word.broken >= 0 ? 3072 : 0));
    std::vector<CharCell> cells = CellsOfWord(made.picture, word.pieces, word.broken, 20, 45);
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    for (CharCell& cell : cells) cell.confidence = cell.codes[0] == u'r' ? 20 : 60;
    AlphaLine line = OpenLine(made, cells);
    CorrectAlphaLine(line);
    std::string expected = word.expected;
    std::erase(expected, ' ');
    EXPECT_EQ(TextOf(made), FoldShapes(expected)) << word.face << " " << word.ink;
  }
}

// A light strike breaks a typed 'M' where its diagonals meet, into two stems that touch at the start of a word. Two
// real stems there, as of "Ill", stand apart.
TEST(AlphaCorrection, RejoinsTheStemsOfABrokenM) {
  struct Case {
    const char* face;
    const char* ink;
    int broken;  // the glyph that is broken, or -1
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"Courier Prime 11", "Mine", 0, u"lline", "Mine"},  {"Liberation Mono 11", "More", 0, u"ll0re", "More"},
      {"Nimbus Mono PS 11", "Mass", 0, u"llaSS", "Mass"}, {"Courier Prime 11", "Ill", -1, u"Ill", "Ill"},
      {"Liberation Sans 11", "Ill", -1, u"Ill", "Ill"},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, word.broken >= 0 ? 3072 : 0));
    std::vector<CharCell> cells = CellsOfWord(made.picture, word.pieces, word.broken, 40, 60);
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    // The halves of a broken 'M' read weakly as stems; real stems read surely.
    for (CharCell& cell : cells) cell.confidence = word.broken >= 0 && ReadsOneOf(cell, u"lI") ? 20 : 60;
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// An apostrophe after a capital W, as in a possessive set in capitals, stands about as far out as the top of the W's
// last arm, but the W beside it is whole and reads no better with it.
TEST(AlphaCorrection, LeavesAnApostropheAfterAWholeCapitalW) {
  for (const char* face : {"DejaVu Sans 11", "Liberation Sans 11", "Liberation Serif 11", "P052 11"}) {
    CellZone made(TypesetLines("W'S", face));
    AlphaLine line = OpenLine(made, RunsOfInk(made.picture, u"W'S"));
    ASSERT_EQ(line.end, 3) << face;
    ReadLetter(line, made.zone.cells[0]);
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), "W'S") << face;
  }
}

// Set tight, the top of the right arm of a 'y' or a 'v' runs into the next letter, and the thin arm breaks low down
// where it meets the rest: what is left reads as a bracket or a backslash beside a wide letter. Cut again, the two give
// the letter back. A bracket or a backslash as tall as the capitals is a sign of its own.
TEST(AlphaCorrection, GivesTheRightArmBackToItsLetter) {
  struct Case {
    const char* face;
    const char* ink;
    int tighterBy;
    int strokeWidth;  // of the piece left of the break, in percent of the first letter's width
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"Liberation Serif 12", "yo", 1, 60, u")o", "yo"},
      {"P052 12", "yo", 1, 60, u")o", "yo"},
      {"C059 12", "ye", 1, 60, u")e", "ye"},
      {"Liberation Serif 12", "ve", 1, 55, u"\\e", "ve"},
      {"P052 12", "vo", 1, 55, u"\\o", "vo"},
      {"Liberation Serif 12", ")o", 1, 100, u")o", ")o"},
      {"P052 12", "\\o", 1, 100, u"\\o", "\\o"},
  };
  for (const Case& word : cases) {
    CellZone first(TypesetLines(std::string(word.ink).substr(0, 1), word.face));
    const int firstWidth = Width(CellAroundInk(first.picture));
    CellZone made(Spaced(word.ink, word.face, -1024 * word.tighterBy));
    const Cut cut = word.strokeWidth < 100 ? Cut{firstWidth * word.strokeWidth / 100, 1} : Cut{};
    AlphaLine line = OpenLine(made, Pieces(made.picture, {cut}, word.pieces));
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// Ink that a blur has spread: a pixel is ink where most of the nine around it were.
void Blur(Picture& picture) {
  const std::vector<uint8_t> was = picture.pixels;
  const auto isInk = [&](int x, int y) { return was[y * picture.width + x] == kInk; };
  for (int y = 1; y + 1 < picture.height; ++y) {
    for (int x = 1; x + 1 < picture.width; ++x) {
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) count += isInk(x + dx, y + dy);
      }
      picture.pixels[y * picture.width + x] = count >= 4 ? kInk : kPaper;
    }
  }
}

// Worn type loses the ink of a 'v' low on its right arm, where the two strokes meet: the first stroke with the foot
// reads as a backslash, and what is left of the arm, high beside it, as a weak 'r', a guillemet or a colon. A 'v' cut
// at its foot into two whole strokes reads as a backslash and a slash. The real backslash of a path keeps the 'r' or
// the colon after it: that letter stands on the line with the foot of the backslash.
TEST(AlphaCorrection, RejoinsTheRightArmOfABrokenV) {
  struct Case {
    const char* face;
    const char* ink;
    int broken;              // the glyph that is broken, or -1
    int breakFrom, breakTo;  // the rows of its right arm that lose their ink, in hundredths of its height
    std::u16string_view pieces;
    const char* expected;
    int spacing = 2048;       // in 1024ths of a point
    int signConfidence = 10;  // of the sign after a real backslash
  };
  const Case cases[] = {
      {"DejaVu Sans 11", "five", 2, 55, 80, u"fi\\re", "five"},
      {"Liberation Sans 12", "oval", 1, 50, 75, u"o\\\u00ABal", "oval"},
      {"Nimbus Sans 11", "save", 2, 55, 80, u"sa\\:e", "save"},
      {"Carlito 12", "given", 2, 50, 80, u"gi\\ren", "given"},
      {"DejaVu Sans 11", "VET", 0, 60, 80, u"\\rET", "VET"},
      {"Liberation Sans 12", "over", 1, 92, 100, u"o\\/er", "over"},
      {"DejaVu Sans 11", "C:\\run", -1, 0, 0, u"C:\\run", "C:\\run"},
      {"Liberation Sans 12", "D:\\roads", -1, 0, 0, u"D:\\roads", "D:\\roads"},
      {"Nimbus Sans 11", "a\\:b", -1, 0, 0, u"a\\:b", "a\\:b"},
      // An escaped slash set close makes the shape of a 'v' cut at its foot, but its slash is whole and reads as one.
      {"DejaVu Sans 11", "x\\/y", -1, 0, 0, u"x\\/y", "x\\/y", 256, 40},
  };
  for (const Case& word : cases) {
    CellZone made(Spaced(word.ink, word.face, word.spacing));
    std::vector<CharCell> cells = RunsOfInk(made.picture, word.pieces);
    if (word.broken >= 0) {
      const CharCell letter = cells[word.broken];
      const int middle = CentreX(letter);
      const auto row = [&](int percent) { return letter.top + Height(letter) * percent / 100; };
      FillBox(made.picture, MakeBoxRect(middle, letter.right, row(word.breakFrom), row(word.breakTo)), kPaper);
      const BoxRect arm =
          InkBounds(View(made.picture), MakeBoxRect(middle, letter.right, letter.top, row(word.breakFrom)));
      const BoxRect foot =
          InkBounds(View(made.picture), MakeBoxRect(middle, letter.right, row(word.breakTo), letter.bottom));
      BoxRect stroke = InkBounds(View(made.picture), MakeBoxRect(letter.left, middle, letter.top, letter.bottom));
      if (Width(foot) > 0) stroke = Union(stroke, foot);
      cells[word.broken] = MakeCell(stroke, u"\\", 70);
      cells.insert(cells.begin() + word.broken + 1, MakeCell(arm, word.pieces.substr(word.broken + 1, 1), 10));
      for (size_t i = word.broken + 2; i < cells.size(); ++i) cells[i].codes[0] = word.pieces[i];
    }
    ASSERT_EQ(cells.size(), word.pieces.size()) << word.face << " " << word.ink;
    // The sign after a real backslash reads, unless the case says otherwise, as weakly as a piece would.
    for (size_t i = 1; i < cells.size(); ++i) {
      if (cells[i - 1].codes[0] == u'\\') cells[i].confidence = word.signConfidence;
    }
    EXPECT_EQ(CorrectedText(made, cells), FoldShapes(word.expected)) << word.face << " " << word.ink;
  }
}

// A small blurred 'w' that the cutter parts into a backslash and a 'v' no longer reads as a 'w', but a backslash never
// stands against a 'v' inside a word. Apart, the two stay.
TEST(AlphaCorrection, JoinsABackslashAndAVAsW) {
  struct Case {
    const char* ink;
    int blurs;
    Cut cut;
    const char* expected;
  };
  const Case cases[] = {
      {"w", 1, {4}, "W"},
      {"w", 2, {4}, "W"},
      {"\\ v", 1, {}, "\\V"},
  };
  for (const Case& small : cases) {
    CellZone made(TypesetLines(small.ink, "Liberation Serif 5"));
    for (int i = 0; i < small.blurs; ++i) Blur(made.picture);
    AlphaLine line = OpenLine(made, Pieces(made.picture, {small.cut}, u"\\V"));
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), small.expected) << small.ink << " blurred " << small.blurs;
  }
}

// Book faces set the two marks of a quote as far apart as one is wide, which at small sizes is more than the least
// gap. Marks further apart, or unlike, stay two.
TEST(AlphaCorrection, JoinsTheMarksOfAQuoteSetApart) {
  struct Case {
    int gap, secondHeight;
    const char* expected;
  };
  const Case cases[] = {{3, 10, "\""}, {6, 10, "\""}, {8, 10, "''"}, {6, 16, "''"}};
  for (const Case& marks : cases) {
    const BoxRect first = MakeBoxRect(20, 27, 20, 30);
    const BoxRect second = MakeBoxRect(27 + marks.gap, 34 + marks.gap, 20, 20 + marks.secondHeight);
    CellZone made(PictureOfBoxes(80, 80, {first, second}));
    AlphaLine line = OpenLine(made, {MakeCell(first, u"'", 50), MakeCell(second, u"'", 50)});
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), marks.expected) << marks.gap << " apart, " << marks.secondHeight << " high";
  }
}

// The last column of the first stem of the picture, at the height of its foot serif's top.
int StemRightAboveFoot(const Picture& picture) {
  const BoxRect ink = CellAroundInk(picture);
  const int row = ink.bottom - 6;
  int x = ink.left;
  while (picture.pixels[row * picture.width + x] != kInk) ++x;
  while (picture.pixels[row * picture.width + x] == kInk) ++x;
  return x - ink.left;
}

// The right half of the foot serif of a worn 'i' or 'l' comes off and reads as a full stop that hugs the stem. A full
// stop with room before it, or with a space after it, stays.
TEST(AlphaCorrection, JoinsTheFootSerifOfAWornStem) {
  struct Case {
    const char* ink;
    int spacing;  // added to the letter spacing
    int wiped;    // columns between the stem and the piece of its foot
    std::u16string_view pieces;
    const char* expected;
  };
  const Case cases[] = {
      {"io", 0, 1, u"j.o", "io"},  {"lo", 0, 1, u"].o", "lo"},
      {"la", 0, 1, u"I,a", "la"},  {"io", 16, 1, u"j.o", "j.o"},  // a space after it
      {"io", 0, 2, u"j.o", "j.o"},                                // room before it
  };
  for (const Case& worn : cases) {
    CellZone made(Glyphs(worn.ink, -worn.spacing));
    AlphaLine line =
        OpenLine(made, Pieces(made.picture, {{StemRightAboveFoot(made.picture), worn.wiped}, {}}, worn.pieces));
    ASSERT_LT(Height(made.zone.cells[1]), kMetrics.fifth) << worn.ink;
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), FoldShapes(worn.expected)) << worn.ink << " as " << ToUtf8(worn.pieces);
  }
}

// In a wide or heavy face an 'm' spans more than one character usually takes. When the hairline to its first stem has
// gone, the stem still joins what is left of the letter; a stem beside an 'n' at the spacing of letters stays apart.
TEST(AlphaSegmentation, RejoinsTheFirstStemOfAWideM) {
  struct Case {
    const char* ink;
    const char* face;
    int wiped;  // columns after the first stem; none cuts the letters apart where they stand
    const char* expected;
  };
  const char* const spaced = "<span letter_spacing='1024'>ln</span>";
  const Case cases[] = {
      {"m", "DejaVu Serif 12", 1, "m"},          {"m", "DejaVu Serif Bold 12", 2, "m"},
      {"m", "Vollkorn Bold 14", 1, "m"},         {spaced, "DejaVu Serif 12", 0, "ln"},
      {spaced, "DejaVu Serif Bold 12", 0, "ln"},
  };
  for (const Case& wide : cases) {
    CellZone made(TypesetLines(wide.ink, wide.face));
    const int stem = StemRightAboveFoot(made.picture);
    std::vector<CharCell> pieces = Pieces(made.picture, {{wide.wiped > 0 ? stem : kAtNextBlank, wide.wiped}}, u"l?");
    ClearReading(pieces[1]);
    AlphaLine line = OpenLine(made, pieces);
    const CharCell &first = made.zone.cells[0], &rest = made.zone.cells[1];
    ASSERT_GT(JointWidth(first, rest), kMetrics.wideSize) << wide.face;
    ASSERT_LT(Height(rest), line.midHeight) << wide.face;
    ASSERT_EQ(CellGap(first, rest) < kMetrics.gapFloor, wide.wiped > 0) << wide.face << " gap " << CellGap(first, rest);
    SegmentAlphaCell(line);
    if (line.end > 1) RecognizeAndFixCell(made.zone.cells[1], *made.context, line.midHeight);
    EXPECT_EQ(TextOf(made), FoldShapes(wide.expected)) << wide.ink << " in " << wide.face;
  }
}

// A bracket is as tall as the line, so a short one beside a stem is the bowl of a 'd', however weakly the two read as
// one once the foot of the bowl has worn away.
TEST(AlphaCorrection, TakesAWeakReadingOfAWornD) {
  CellZone made(Glyphs("d"));
  const BoxRect ink = CellAroundInk(made.picture);
  const Cut cut = {10, 6};
  FillBox(made.picture, MakeBoxRect(ink.left, ink.left + cut.at, ink.bottom - 9, ink.bottom), kPaper);
  AlphaLine line = OpenLine(made, Pieces(made.picture, {cut}, u"(l"));
  const CharCell joined = ReadJoined(line, made.zone.cells[0], made.zone.cells[1]);
  ASSERT_TRUE(Reads(joined, u'd') && !IsFair(joined)) << joined.confidence;
  ASSERT_GE(CellGap(made.zone.cells[0], made.zone.cells[1]), kMetrics.gapFloor);
  CorrectAlphaLine(line);
  EXPECT_EQ(TextOf(made), "d");
}

// What is left beside a stem of a worn 'h' (a leg lower than the small letters) or 'b' (a short bowl) reads only
// weakly as one letter with the stem, yet it is no other.
TEST(AlphaCorrection, TakesAWeakReadingOfAStemAndWhatIsLeftOfTheLetter) {
  struct Case {
    const char* letter;
    Cut cut;
    int wornRows;  // from the top, right of the cut
    std::u16string_view pieces;
  };
  for (const Case& worn : {Case{"h", {6, 3}, 21, u"ll"}, Case{"b", {4, 2}, 15, u"l)"}}) {
    CellZone made(Glyphs(worn.letter));
    const BoxRect ink = CellAroundInk(made.picture);
    const int right = ink.left + worn.cut.at + worn.cut.wiped;
    FillBox(made.picture, MakeBoxRect(right, ink.right, ink.top, ink.top + worn.wornRows), kPaper);
    AlphaLine line = OpenLine(made, Pieces(made.picture, {worn.cut}, worn.pieces));
    const CharCell joined = ReadJoined(line, made.zone.cells[0], made.zone.cells[1]);
    ASSERT_TRUE(Reads(joined, worn.letter[0]) && !IsFair(joined)) << worn.letter << " reads " << joined.confidence;
    ASSERT_LE(CellGap(made.zone.cells[0], made.zone.cells[1]), kMetrics.gapFloor);
    CorrectAlphaLine(line);
    EXPECT_EQ(TextOf(made), worn.letter);
  }
}

// An 'f' that has lost its bar and the neck of its hook reads as a weak stem, and the cut hands the hook to the 'i'
// after it. The f takes its hook back; but where the hook has run into the dot of the i, the i keeps the piece, for
// without its dot it would read as an 'l'.
TEST(AlphaCorrection, GivesABrokenFItsHookButLeavesTheIItsDot) {
  const struct {
    bool hookTouchesDot;
    const char* expected;
  } cases[] = {{false, "fi"}, {true, "li"}};
  for (const auto& [hookTouchesDot, expected] : cases) {
    CellZone made(Glyphs("fi"));
    const BoxRect ink = CellAroundInk(made.picture);
    const auto wear = [&](int left, int right, int top, int bottom, uint8_t value) {
      FillBox(made.picture, MakeBoxRect(ink.left + left, ink.left + right, ink.top + top, ink.top + bottom), value);
    };
    wear(8, 10, 0, 5, kPaper);    // the neck
    wear(8, 14, 12, 14, kPaper);  // the bar
    wear(8, 14, 33, 35, kPaper);  // the foot, right of the stem
    if (hookTouchesDot) wear(14, 20, 3, 5, kInk);
    std::vector<CharCell> cells = Pieces(made.picture, {{8, 0}}, u"li");
    cells[0].confidence = 6;
    cells[1].confidence = kSureConfidence + 10;
    EXPECT_EQ(CorrectedText(made, cells), expected) << (hookTouchesDot ? "hook touching the dot" : "hook apart");
  }
}

// A bold capital 'W' is wider than the most that one character usually takes.
TEST(AlphaCorrection, RejoinsTheHalvesOfAWideCapitalW) {
  CellZone made(TypesetLines("<b>W</b>", "Liberation Serif 12"));
  const BoxRect ink = CellAroundInk(made.picture);
  ASSERT_GT(Width(ink), kMetrics.wideSize);
  AlphaLine line = OpenLine(made, Pieces(made.picture, {{Width(ink) / 2, 1}}, u"\\V"));
  CorrectAlphaLine(line);
  EXPECT_EQ(TextOf(made), "W");
}

TEST(AlphaCorrection, DoesNotReachIntoTheNextLine) {
  CellZone made(Glyphs("w"));
  const std::vector<CharCell> halves = Slices(made.picture, u"VV");
  AlphaLine line = OpenLine(made, {halves[0]});
  made.AddLine({{halves[1]}});
  CorrectAlphaLine(line);
  EXPECT_EQ(CodesOf(made.zone), u"VV");
}

TEST(AlphaCorrection, SettlesSignsByTheirNeighbours) {
  const CharCell letter = MakeCell({0, 20, 11, 34}, u"a", 60);
  const auto corrected = [](const std::vector<CharCell>& cells, LanguageId language) {
    CellZone made(BlankPicture(100, 50), language);
    AlphaLine line = OpenLine(made, cells);
    CorrectAlphaLine(line);
    return CodesOf(made.zone);
  };
  const std::vector hyphenated = {letter, MakeCell({26, 38, 16, 28}, u",", 30)};
  EXPECT_EQ(corrected(hyphenated, kItalian), u"a-");
  EXPECT_EQ(corrected(hyphenated, kEnglish), u"a,");
  EXPECT_EQ(corrected({letter, MakeCell({30, 37, 14, 30}, u")", 30), MakeCell({39, 46, 14, 30}, u")", 30)}, kFrench),
            u"a»");
  EXPECT_EQ(corrected({letter, MakeCell({26, 30, 0, 12}, u"'", 50), MakeCell({33, 37, 0, 12}, u"'", 50)}, kEnglish),
            u"a\"");
  EXPECT_EQ(corrected({MakeCell({0, 20, 11, 34}, u"JuI", 60)}, kEnglish), u"u");
}

TEST(SegmentAlphaZone, GoesOnAfterALineWithoutHeight) {
  CellZone made(Glyphs("A"));
  made.AddLine({{MakeCell({5, 25, 5, 5})}});
  made.AddLine({{CellAroundInk(made.picture)}});
  SegmentAlphaZone(*made.context);
  EXPECT_EQ(CodesOf(made.zone), u"?A");
  EXPECT_TRUE(RunsAreContiguous(made.zone));
}

// Rows of boxes over random strokes, which are split again and again until a limit refuses.
TEST(SegmentAlphaZone, KeepsTheRunsContiguousOnNoiseAtTheLimits) {
  struct Case {
    int lines, groups, cellsEach;
    LanguageId language;
  };
  std::mt19937 random(7);
  const auto upTo = [&](int most) { return int(random() % (most + 1)); };
  for (const Case& size : {Case{2, 2, 46, kEnglish}, Case{1, 25, 10, kRussian}, Case{1, 25, 10, kTurkish},
                           Case{10, 20, 10, kFrench}, Case{40, 1, 6, kItalian}}) {
    Picture noise = BlankPicture(1000, 90);
    for (int stroke = 0; stroke < 700; ++stroke) {
      const int x = upTo(1000);
      const int y = upTo(70);
      const bool upright = upTo(1);
      FillBox(noise, MakeBoxRect(x, x + (upright ? 3 : upTo(20)), y, y + (upright ? upTo(30) : 2)), kInk);
    }
    CellZone made(noise, size.language);
    for (int line = 0; line < size.lines; ++line) {
      std::vector<std::vector<CharCell>> groups(size.groups);
      int x = 0;
      for (int i = 0; i < size.groups * size.cellsEach; ++i) {
        const int width = 1 + upTo(upTo(3) == 0 ? 90 : 20);
        const int top = upTo(30);
        x = (x + upTo(4)) % 900;
        groups[i / size.cellsEach].push_back(MakeCell(MakeBoxRect(x, x + width, top, top + 1 + upTo(50))));
        x += width;
      }
      made.AddLine(groups);
    }
    SegmentAlphaZone(*made.context);
    EXPECT_TRUE(RunsAreContiguous(made.zone));
  }
}

}  // namespace
}  // namespace qavlexo::test
