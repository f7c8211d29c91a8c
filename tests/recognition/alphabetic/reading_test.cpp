// Whole lines through RecognizeZone, mostly in faces that the classifiers were not trained on.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <span>

#include "recognition/line_fixture.h"
#include "recognition/reading_fixture.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;
using ::testing::HasSubstr;
using ::testing::Not;

struct Sample {
  LanguageId language;
  std::vector<std::string> lines;
};

const Sample kSamples[] = {
    {kEnglish,
     {"The quick brown fox jumps over the lazy dog, twice a day.",
      "We offered 42 modern firms a different kind of warranty.",
      "Your \"minimum\" order (No. 7358) isn't ready; try again!",
      "Every well-known harbour town keeps its records: why?"}},
    {kPolish,
     {"Zażółć gęślą jaźń, powiedział nauczyciel do uczniów.", "W Szczebrzeszynie chrząszcz brzmi w trzcinie od rana."}},
    {kTurkish,
     {"Pijamalı hasta yağız şoföre çabucak güvendi, değil mi?",
      "Öğrenciler kitaplarını alıp kütüphaneye doğru yürüdü."}},
    {kRussian,
     {"Съешь же ещё этих мягких французских булок, да выпей чаю.",
      "Широкая электрификация южных губерний даст толчок."}},
};

double MeanAccuracy(const Sample& sample, int tighterBy) {
  const char* const fonts[] = {"Doulos SIL 11", "Doulos SIL 14", "Vollkorn 10", "Vollkorn 13",
                               "Clear Sans 10", "Clear Sans 12", "Go 12",       "Go 14"};
  const std::string span = "<span letter_spacing='" + std::to_string(-1024 * tighterBy) + "'>";
  double sum = 0;
  for (const char* font : fonts) {
    for (const std::string& line : sample.lines) {
      const std::string text = ReadAsLine(TypesetLines(span + line + "</span>", font), sample.language).text;
      sum += TextAccuracy(FoldShapes(line), FoldShapes(text));
    }
  }
  return sum / std::size(fonts) / sample.lines.size();
}

std::string Read(const Picture& picture, LanguageId language = kEnglish) {
  return FoldShapes(ReadAsLine(picture, language).text);
}

TEST(AlphabeticReading, CleanLines) {
  for (const Sample& sample : kSamples) EXPECT_GE(MeanAccuracy(sample, 0), 98) << sample.lines[0];
}

TEST(AlphabeticReading, TouchingLetters) {
  for (const Sample& sample : kSamples) EXPECT_GE(MeanAccuracy(sample, 3), 90) << sample.lines[0];
}

TEST(AlphabeticReading, StylesAndLinesWithoutXHeight) {
  const std::pair<std::string, std::string> cases[] = {
      {"<i>The children walked home in the rain</i>", "The children walked home in the rain"},
      {"<u>The children walked home in the rain</u>", "The children walked home in the rain"},
      {"The children walked home\nand made a late dinner", "The children walked home\nand made a late dinner"},
      {"ANNUAL REPORT 2025", "ANNUAL REPORT 2025"},
      {"a mouse or some numerous cows", "a mouse or some numerous cows"},
      {"He said “hello there” <b>—</b> and left", "He said \"hello there\" -- and left"},
  };
  for (const auto& [markup, text] : cases) EXPECT_EQ(Read(TypesetLines(markup, "Clear Sans 12")), FoldShapes(text));
}

// A narrow face's slash stands nearly upright, and the classifier may rank an l before it; its lean tells.
TEST(AlphabeticReading, TheSlashesOfANarrowFace) {
  for (const char* font : {"Liberation Sans Narrow 7", "Liberation Sans Narrow 8", "Liberation Sans Narrow 9",
                           "Nimbus Sans Narrow 7", "Nimbus Sans Narrow 8"}) {
    for (const char* text : {"Filed 06/29/2017, paid 10/03/2018", "Lots 3/8 and 5/6 of route B/K"}) {
      EXPECT_EQ(Read(TypesetLines(text, font)), FoldShapes(text)) << font;
    }
  }
}

// An italic l leans as the letters beside it do, and is no slash however short its word. Small italics have faults of
// their own besides, so this asks only that no slash comes out.
TEST(AlphabeticReading, TheStemsOfAnObliqueFaceAreNoSlashes) {
  for (const char* font : {"Nimbus Sans Narrow Oblique 8", "Nimbus Sans Narrow Oblique 10",
                           "Liberation Sans Narrow Italic 8", "DejaVu Sans Condensed Oblique 8"}) {
    for (const char* text : {"ill", "Bill", "still till fall", "if fifty fit", "(fill) {lift}"}) {
      EXPECT_THAT(Read(TypesetLines(text, font)), Not(HasSubstr("/"))) << font << ": " << text;
    }
  }
}

struct RuledText {
  const char* font;
  const char* text;
  bool above;  // the rule above the text, else below it
};

Picture RuledPicture(const RuledText& sample, int thickness) {
  Picture picture = BlankPicture(900, 140);
  const TypesetLine line = DrawText(picture, 40, 40, sample.text, {.font = sample.font})[0];
  BoxRect ink = line.chars[0];
  for (const TypesetChar& glyph : line.chars) {
    if (!IsEmpty(glyph)) GrowToCover(ink, glyph);
  }
  const int edge = sample.above ? ink.top - thickness : ink.bottom;
  FillBox(picture, MakeBoxRect(ink.left - 4, ink.right + 4, edge, edge + thickness), kInk);
  return picture;
}

// A table's cell cut out right under a rule, or right above one, keeps rows of it along its edge, touching the
// letters; they must not join the letters into one piece nor leave bars across them.
// The thin foot of an L standing on the rule comes off its stem at one end only, and must stay with it.
TEST(AlphabeticReading, ARuleAlongTheEdgeOfACell) {
  std::vector<RuledText> samples;
  for (const char* font : {"DejaVu Sans 7", "Clear Sans 8", "Liberation Sans 8", "Go 8"}) {
    for (const char* text : {"Shipping costs (m)", "Yield by field"}) {
      for (const bool above : {true, false}) samples.push_back({font, text, above});
    }
  }
  for (const char* font : {"TeX Gyre Termes 9", "TeX Gyre Termes 10", "TeX Gyre Bonum 8", "TeX Gyre Schola 8"}) {
    for (const char* text : {"HALL OF LULU", "TELL ELLA"}) samples.push_back({font, text, false});
  }
  for (const RuledText& sample : samples) {
    for (const int thickness : {2, 3}) {
      EXPECT_EQ(Read(RuledPicture(sample, thickness)), FoldShapes(sample.text))
          << sample.font << ": " << sample.text << (sample.above ? " under " : " over ") << thickness;
    }
  }
}

// The descenders run through the underline, so no row above it is free of ink.
TEST(AlphabeticReading, AnUnderlineThroughTheDescendersKeepsItsLine) {
  for (const char* font : {"DejaVu Serif 11", "Vollkorn 12"}) {
    EXPECT_EQ(Read(TypesetLines("<u>gypsy judging quietly pygmy jay gaping</u>", font)),
              FoldShapes("gypsy judging quietly pygmy jay gaping"))
        << font;
  }
}

// The round or square dot of an i in an office sans face is no macron.
TEST(AlphabeticReading, LatvianIKeepsItsDot) {
  const std::string line = "Bibliotēka ir atvērta, un vilciens atiet ik pēc stundas.";
  for (const char* font : {"Lato 11", "Carlito 11", "Liberation Sans 11"}) {
    EXPECT_EQ(Read(TypesetLines(line, font), kLatvian), FoldShapes(line)) << font;
  }
}

// A one that reads weakly is cut through its foot, and at about 9 points the stem with half the foot reads as a ']'.
// Text correction tells a one from an l.
TEST(AlphabeticReading, AOneKeepsItsFoot) {
  const auto withOnes = [](std::string text) {
    std::ranges::replace(text, 'l', '1');
    return text;
  };
  const std::string line = "Room 117 holds 1.25 tonnes, and 31 of 41 crates.";
  for (const auto& [font, dpi] :
       {std::pair{"DejaVu Sans 9", 300}, {"DejaVu Sans 9", 400}, {"DejaVu Sans Mono 9", 400}}) {
    Picture picture = BlankPicture(2400, 180);
    DrawText(picture, 40, 40, line, {.font = font, .dpi = dpi});
    EXPECT_EQ(withOnes(Read(picture)), withOnes(FoldShapes(line))) << font << " at " << dpi;
  }
}

TEST(AlphabeticReading, WhiteOnBlack) {
  Picture picture = TypesetLines("The children walked home", "Clear Sans 12");
  for (uint8_t& pixel : picture.pixels) pixel = 255 - pixel;
  EXPECT_EQ(FoldShapes(ReadAsLine(picture, kEnglish, ZonePolarity::kLightOnDark).text),
            FoldShapes("The children walked home"));
}

// Typewriting struck hard through a worn ribbon: the ink spreads until the counters of a, e, o and d are a grey
// between ink and paper, and the grain of the paper runs through everything. Read with those counters filled, the
// letters come out as punctuation and figures (six in ten characters right, against eight now).
TEST(AlphabeticReading, HeavyTypewritingKeepsItsCounters) {
  const std::string lines[] = {"The clerk read each report aloud and wrote it down.",
                               "Older ledgers lay stacked beside the dark window."};
  const char* const spreads[] = {"Disk:3.5 -negate -blur 0x2.5 -seed 7 -attenuate 2.5",
                                 "Disk:3 -negate -blur 0x3 -seed 7 -attenuate 3"};
  for (const char* spread : spreads) {
    for (const std::string& line : lines) {
      const Picture struck =
          Convert(TypesetLines(line, "Liberation Mono 13"),
                  std::string("-negate -morphology Dilate ") + spread + " +noise Gaussian -blur 0x0.7");
      EXPECT_GE(TextAccuracy(FoldShapes(line), Read(struck)), 75) << spread << ": " << line;
    }
  }
}

// Crisp heavy bold print at small sizes fills its counters too, but with sharp edges: no threshold lowered for spread
// ink belongs there, and such a line reads as it does without one.
TEST(AlphabeticReading, CrispBoldKeepsItsReading) {
  const std::string lines[] = {"Dozens of sealed boxes reached the depot before dawn.",
                               "Bob added a third spoon of sugar to the cooled cocoa."};
  for (const char* font : {"Cantarell Extra Bold 7", "DejaVu Sans Mono Bold 8", "DejaVu Sans Mono Bold 9"}) {
    for (const std::string& line : lines) {
      Picture picture = BlankPicture(1600, 120);
      DrawText(picture, 30, 30, line, {.font = font, .dpi = 200});
      EXPECT_EQ(Read(picture), FoldShapes(line)) << font << ": " << line;
    }
  }
}

// Heavy typewriting set so close that the descenders of one line nearly meet the ascenders of the next, on a page
// tilted by about a degree: no row between the lines is blank, even across a narrow strip, and the stack reaches the
// line finder as one line. Read as one, it comes out as a few stray marks.
TEST(AlphabeticReading, TightTiltedTypewritingComesApartIntoItsLines) {
  const std::string text =
      "Every morning the baker opens his shop\nbefore the first tram climbs the hill,\n"
      "and by noon his shelves stand empty\nexcept for a few dry rolls and jam.";
  const struct {
    const char* font;
    double tilt;
  } cases[] = {{"Courier Prime Bold 13", 0.8}, {"FreeMono Bold 14", -1.2}, {"DejaVu Sans Mono Bold 12", 1.4}};
  for (const auto& [font, tilt] : cases) {
    Picture page = BlankPicture(1800, 420);
    DrawText(page, 40, 60, text, {.font = font, .lineSpacing = 0.8, .tiltDegrees = tilt});
    const Picture struck = Convert(page, "-morphology Erode Disk:1 -seed 5 +noise Gaussian -blur 0x0.7");
    const ReadPicture read = ReadAsLine(struck, kEnglish);
    EXPECT_GE(TextAccuracy(FoldShapes(text), FoldShapes(read.text)), 80) << font << ": " << read.text;
  }
}

TEST(AlphabeticReading, ABlobCostsOneCharacter) {
  Picture picture = BlankPicture(900, 140);
  const TypesetLine line = DrawText(picture, 40, 40, "The children walked home", {.font = "Go 12"})[0];
  FillBox(picture, line.chars[8], kInk);
  EXPECT_THAT(Read(picture), testing::MatchesRegex("TheChil.?renWalkedh0me"));
}

// Figures set close in a column of amounts touch once the scan blurs them. Such a line has no x-height, and a pair of
// narrow figures is too narrow for the splitters of runs of letters: it came out as one letter ("00" as m, "64" as M, a
// minus sign and a nought as 4). Commas, stops, signs and the l for a one are left to other tests.
TEST(AlphabeticReading, TouchingFiguresKeepTheirFigures) {
  const auto figuresOf = [](const std::string& text) {
    std::string figures;
    for (const char c : text) {
      if (c == 'l' || std::isdigit(static_cast<unsigned char>(c))) figures += c == 'l' ? '1' : c;
    }
    return figures;
  };
  const std::string lines[] = {"4,023.9  1,800.2  3,064.7", "-0.6  -5.2  -22.0  7.04", "90036-0415-27  7,742",
                               "$4,023.9  $2,800.2  $3,064"};
  // In the narrow Nimbus the dollar's piece of "$4" reads too weakly, and the pair still comes out as an M.
  const struct {
    const char* font;
    int spacing;
    int lineCount;
  } faces[] = {{"Liberation Sans Narrow 7", -900, 4},
               {"Nimbus Sans Narrow 7", -900, 3},
               {"Carlito 7", -1400, 4},
               {"Liberation Sans 7", -1400, 4}};
  for (const auto& [font, spacing, lineCount] : faces) {
    for (const std::string& line : std::span(lines).first(lineCount)) {
      // At twice the resolution of the scan, as the page is analysed.
      Picture picture = BlankPicture(2400, 200);
      DrawText(picture, 30, 30, "<span letter_spacing='" + std::to_string(spacing) + "'>" + line + "</span>",
               {.font = font, .dpi = 440});
      const std::string text = Read(Convert(picture, "-blur 0x1.5 -threshold 60%"));
      EXPECT_EQ(figuresOf(text), figuresOf(line)) << font << ": " << text;
    }
  }
}

// Monospaced faces draw a guillemet as two chevrons apart, which are read one by one as '<' or '>'.
TEST(AlphabeticReading, TypewrittenGuillemetsComeOutWhole) {
  const struct {
    LanguageId language;
    const char* line;
  } cases[] = {{kSpanish, "Dijo: «no hay prisa» y se fue."}, {kItalian, "la ditta «Ferro e Legno» di Lodi"}};
  for (const char* font : {"Go Mono 10", "FreeMono 11", "Nimbus Mono PS 10"}) {
    for (const auto& [language, line] : cases) {
      const std::string text = ReadAsLine(TypesetLines(line, font), language).text;
      EXPECT_THAT(text, HasSubstr("«")) << font << ": " << text;
      EXPECT_THAT(text, HasSubstr("»")) << font << ": " << text;
      EXPECT_THAT(text, Not(HasSubstr("<"))) << font << ": " << text;
    }
  }
  // A lone chevron is no half of anything.
  EXPECT_THAT(ReadAsLine(TypesetLines("si a &lt; b, entonces", "Go Mono 10"), kSpanish).text, HasSubstr("<"));
}

// Two chevrons typed one after the other each take a character's room: a shift or a redirection, not a guillemet.
TEST(AlphabeticReading, TypedPairsOfChevronsStayChevrons) {
  const struct {
    LanguageId language;
    const char* line;
    const char* kept;
  } cases[] = {{kSpanish, "calcula y = x &lt;&lt; 2 cada vez", "<<"},
               {kItalian, "poi stampa n &gt;&gt; 3 sul foglio", ">>"},
               {kFrench, "on garde a &lt;&lt; b et c &gt;&gt; d", "<<"}};
  for (const char* font : {"DejaVu Sans Mono 10", "Liberation Serif 10", "Liberation Sans 11"}) {
    for (const auto& [language, line, kept] : cases) {
      const std::string text = ReadAsLine(TypesetLines(line, font), language).text;
      EXPECT_THAT(text, HasSubstr(kept)) << font << ": " << text;
      EXPECT_THAT(text, Not(HasSubstr("«"))) << font << ": " << text;
      EXPECT_THAT(text, Not(HasSubstr("»"))) << font << ": " << text;
    }
  }
}

// Two noughts, or a nought beside another round figure, meet along a stretch of their bowls, and the ink has no valley
// there to cut at: the pair is parted at the middle of its cell, as figures are set to one width.
TEST(AlphabeticReading, RoundFiguresThatMeetArePartedAtTheMiddle) {
  const struct {
    const char* font;
    const char* scan;
  } cases[] = {{"Liberation Sans Narrow 7", "-blur 0x1.5"},
               {"Nimbus Sans Narrow 7", "-blur 0x1.5"},
               {"Liberation Sans Narrow 8", "-blur 0x1.5 -threshold 60%"}};
  for (const auto& [font, scan] : cases) {
    Picture picture = BlankPicture(2400, 200);
    DrawText(picture, 30, 30, "<span letter_spacing='-1400'>500  800  9001</span>", {.font = font, .dpi = 440});
    EXPECT_EQ(FoldShapes(Read(Convert(picture, scan))), FoldShapes("5008009001")) << font << ", " << scan;
  }
}

// The foot of an L cut off from its stem stands where a stop stands, and beside an O the pair reads as a stop and a
// nought. A word of capitals keeps no stop inside it.
TEST(AlphabeticReading, FootOfALetterIsNoStop) {
  for (const std::string line : {"OSLO  LONDON  BLOCK", "SOLO FLOOR GLOBAL"}) {
    Picture picture = BlankPicture(2400, 200);
    DrawText(picture, 30, 30, "<span letter_spacing='-600'>" + line + "</span>",
             {.font = "DejaVu Sans Condensed 8", .dpi = 400});
    const std::string text = Read(Convert(picture, "-blur 0x2"));
    EXPECT_THAT(text, Not(HasSubstr("."))) << text;
  }
}

// A heavy strike fills a comma's curl and runs its tail into its head: the blot reaches from the middle of the small
// letters to below the baseline, taller than half the capitals, and so goes to the letter classifier, which knows it
// only as a full stop. It hangs below the foot of the letter before it all the same, and is a comma; the stops of
// "Mr." and "S.A.", struck as heavy, sit on the baseline and stay stops.
TEST(AlphabeticReading, BlottedCommaAfterASmallLetterStaysAComma) {
  for (const char* font :
       {"Courier Prime Bold 12", "FreeMono Bold 12", "Go Mono Bold 11", "DejaVu Sans Mono Bold 10"}) {
    Picture picture = BlankPicture(2000, 160);
    const TypesetLine typed = DrawText(picture, 40, 40, "the cart, Mr. Dale of S.A. said", {.font = font})[0];
    const int baseline = typed.chars[0].bottom;
    const int xHeight = baseline - typed.chars[2].top;
    for (const TypesetChar& mark : typed.chars) {
      if (mark.code != u',') continue;
      const int centre = (mark.left + mark.right) / 2, halfWidth = 11 * xHeight / 40;
      FillBox(
          picture,
          MakeBoxRect(centre - halfWidth, centre + halfWidth, baseline - 9 * xHeight / 20, baseline + 7 * xHeight / 20),
          kInk);
    }
    const std::string text = Read(Convert(picture, "-morphology Erode Disk:1 -blur 0x0.7"));
    EXPECT_THAT(text, HasSubstr("art,")) << font;
    EXPECT_THAT(text, HasSubstr("r.")) << font;
    EXPECT_THAT(text, HasSubstr("S.")) << font;
  }
}

// Struck heavier still, the blot is as wide as half the capitals, and the letter classifier takes it for a weak small
// letter to be split; after a tall letter as after a small one, it is a comma all the same.
TEST(AlphabeticReading, WideBlottedCommaIsNoLetter) {
  Picture picture = BlankPicture(2000, 160);
  const TypesetLine typed =
      DrawText(picture, 40, 40, "the cart, the bend, Mr. Dale of S.A. said", {.font = "DejaVu Sans Mono Bold 10"})[0];
  const int baseline = typed.chars[0].bottom;
  const int xHeight = baseline - typed.chars[2].top;
  for (const TypesetChar& mark : typed.chars) {
    if (mark.code != u',') continue;
    const int centre = (mark.left + mark.right) / 2, halfWidth = 13 * xHeight / 40;
    FillBox(picture,
            MakeBoxRect(centre - halfWidth, centre + halfWidth, baseline - xHeight / 2, baseline + 9 * xHeight / 20),
            kInk);
  }
  const std::string text = Read(Convert(picture, "-morphology Erode Disk:1 -blur 0x0.7"));
  for (const char* mark : {"art,", "bend,", "S.A."}) EXPECT_THAT(text, HasSubstr(mark)) << text;
}

}  // namespace
}  // namespace qavlexo::test
