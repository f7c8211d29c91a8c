// Typewritten pages as archives keep them: aged paper, a body of single-spaced type, notes added by hand. Each page
// here once lost its whole body with status 0.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

constexpr const char* kLedger[] = {
    "The miller kept his ledger by the window and wrote down each sack",
    "of grain that came along the valley road before the winter closed",
    "the pass. The carters brought rye and barley from the upper farms",
    "and took salt, lamp oil and nails back with them. The river turned",
    "the wheel all year except in the coldest weeks, when ice gathered",
    "under the sluice and the boys were sent to break it with long poles.",
    "Every entry shows the weight, the price and the name of the farm,",
    "so that the accounts could be settled at the autumn fair, where the",
    "whole village met to pay its debts and to sell the young cattle.",
    "A page may hold forty entries, or a short letter to the council",
    "about the state of the bridge, which flooded twice in one spring.",
};

// The body in lines as typed, repeated to fill a page.
std::string Body(int lines) {
  std::string body;
  for (int line = 0; line < lines; ++line) body += std::string(kLedger[line % std::size(kLedger)]) + '\n';
  body.pop_back();
  return body;
}

// Yellowed paper in grey, a shade darker towards the foot.
Picture AgedPaper(int dpi) {
  Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
  for (int y = 0; y < page.height; ++y) {
    std::fill_n(page.pixels.begin() + size_t(y) * page.width, page.width, uint8_t(214 - 12 * y / page.height));
  }
  return page;
}

std::string Typed(const std::string& text) { return "<span foreground='#2c2a33'>" + text + "</span>"; }

// A wavy stroke of a pen from one point to another, as thick as a heavy letter's stem.
void PenStroke(Picture& page, int x0, int y0, int x1, int y1, int dpi) {
  const int thickness = dpi / 40, wave = dpi / 40;
  for (int x = x0; x <= x1; x += 2) {
    const int y = y0 + (y1 - y0) * (x - x0) / std::max(1, x1 - x0) + int(wave * std::sin(x / 60.0));
    FillBox(page, MakeBoxRect(x, x + 3, y, y + thickness), 40);
  }
}

using TypewrittenPages = Host;

// A long body typed a degree or so askew, and a few notes in hand below it that lean the other way: the page must be
// levelled by its body, or no line of the body stands clear of the next.
TEST_F(TypewrittenPages, TiltedBodyIsReadDespiteNotesThatLeanTheOtherWay) {
  const std::string body = Body(26);
  for (const auto& [tilt, face] : {std::pair{1.3, "Liberation Mono 11"}, {-1.2, "Go Mono 11"}}) {
    Picture page = AgedPaper(300);
    DrawText(page, 300, 400, Typed(body), {.font = face, .lineSpacing = 1.0, .tiltDegrees = tilt});
    DrawText(page, 300, 2700, "<span foreground='#1e2a78'>seen and passed on\nto the clerk of the fair</span>",
             {.font = "Vollkorn Italic 22", .lineSpacing = 1.6, .tiltDegrees = -1.6 * tilt});
    EXPECT_GT(TextAccuracy(body, Read(page)), 90) << face;
  }
}

// Pen strokes under two lines of dense bold type join their letters, and those of the lines that touch them, into one
// piece as wide as the page: the body is text all the same, not a picture.
TEST_F(TypewrittenPages, DenseTypeJoinedByPenStrokesIsText) {
  const std::string body = Body(30);
  for (const int dpi : {200, 300}) {
    Picture page = AgedPaper(dpi);
    const int left = dpi, top = dpi * 4 / 3;
    const auto lines = DrawText(page, left, top, "<b>" + Typed(body) + "</b>",
                                {.font = "Liberation Mono 11", .dpi = dpi, .lineSpacing = 0.8});
    // Each stroke runs through the descenders of its line, close under the letters.
    for (const int line : {9, 17}) {
      const int under = lines[line].bottom - dpi / 40, next = lines[line + 1].bottom - dpi / 40;
      const int turn = lines[line + 1].left + dpi / 2;
      PenStroke(page, lines[line].left, under, lines[line].right * 3 / 4, under, dpi);
      PenStroke(page, turn, next, lines[line + 1].right, next, dpi);
      PenStroke(page, turn - dpi / 4, under, turn, next, dpi);
    }
    EXPECT_GT(TextAccuracy(body, Read(page)), 60) << dpi << " dpi";
  }
}

// Specks of a few pixels strewn over the page, the same on every run: in the margin, between the lines and among the
// words.
void StrewSpecks(Picture& page, int count, int dpi) {
  uint32_t state = 12345;
  const auto next = [&](int range) {
    state = state * 1103515245 + 12345;
    return int((state >> 8) % uint32_t(range));
  };
  for (int i = 0; i < count; ++i) {
    const int x = next(page.width - 8), y = next(page.height - 8), side = 1 + next(std::max(dpi / 100, 1) + 1);
    FillBox(page, MakeBoxRect(x, x + side, y, y + side), 50);
  }
}

int CountOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// A typewriter sets its commas and full stops in the middle of whole cells, and the gap in front of one is as wide as
// a space of print; specks of the paper read as marks. The marks stand with their words, and no line of specks or
// speck before a line's first word is left.
TEST_F(TypewrittenPages, MarksStandWithTheirWordsAndSpecksGo) {
  const std::string body = Body(11);
  for (const auto& [face, dpi] : {std::pair{"FreeMono Bold 12", 300}, {"Nimbus Mono PS 12", 200}}) {
    Picture page = AgedPaper(dpi);
    DrawText(page, dpi, dpi, Typed(body), {.font = face, .dpi = dpi, .lineSpacing = 1.6});
    StrewSpecks(page, 2 * dpi, dpi);
    // The ribbon spreads the ink of the letters to fill their cells, and the scan blurs it.
    std::string text = Read(Convert(page, "-morphology Erode Disk:1 -blur 0x0.6 -quality 70"));
    std::erase(text, '\r');
    EXPECT_GT(TextAccuracy(body, text), 94) << face;
    EXPECT_LE(CountOf(text, " ,") + CountOf(text, " ."), 2) << face << "\n" << text;
    EXPECT_EQ(CountOf(text, "\n.") + CountOf(text, "\n,"), 0) << face << "\n" << text;
  }
}

// A grain of the paper in every space between two words, low on the line where a full stop stands or high where an
// apostrophe does, far smaller than the stops that the same type strikes: it read as a stop or a quote in place of the
// space and joined the two words into one. The typed marks among them, in abbreviations, figures and names, stay.
TEST_F(TypewrittenPages, SpecksInTheSpacesAreNoMarks) {
  const std::string body =
      "Mr. Hale of the firm Brod S.A. wrote on the 4.5. that the mill at\n"
      "the ford had closed, and that O'Neill, the old asst. clerk, didn't\n"
      "know where the ledgers went. The carts go out at 6.30 each day,\n"
      "and the river is low... We shall write again when the road opens.\n"
      "Send the rye, the oats and the salt to the store by the church.";
  const std::pair<const char*, int> cases[] = {{"FreeMono Bold 11", 300},
                                               {"Courier Prime 12", 300},
                                               {"GNUTypewriter 11", 250},
                                               {"Latin Modern Mono Light 11", 300}};
  for (const auto& [face, dpi] : cases) {
    Picture page = AgedPaper(dpi);
    const auto lines = DrawText(page, dpi, dpi, Typed(body), {.font = face, .dpi = dpi, .lineSpacing = 1.6});
    int count = 0;
    for (const TypesetLine& line : lines) {
      const int xHeight = line.bottom - line.top;
      for (size_t i = 1; i + 1 < line.chars.size(); ++i) {
        const TypesetChar &before = line.chars[i - 1], &space = line.chars[i], &after = line.chars[i + 1];
        if (space.code != u' ' || before.code == u' ' || after.code == u' ') continue;
        const int x = (before.right + after.left) / 2, side = 1;
        const int y = count++ % 2 == 0 ? before.bottom - side - 1 : line.top + xHeight / 5;
        FillBox(page, MakeBoxRect(x, x + side, y, y + side), 40);
      }
    }
    std::string text = Read(Convert(page, "-blur 0x0.6 -quality 75"));
    std::erase(text, '\r');
    EXPECT_GT(TextAccuracy(body, text), 97) << face << "\n" << text;
    EXPECT_EQ(CountOf(text, "."), CountOf(body, ".")) << face << "\n" << text;
    EXPECT_EQ(CountOf(text, "'"), CountOf(body, "'")) << face << "\n" << text;
    for (const char* mark : {"Mr. Hale", "S.A.", "4.5.", "asst. clerk", "6.30", "low...", "didn't"}) {
      EXPECT_THAT(text, testing::HasSubstr(mark)) << face;
    }
  }
}

// A letter typed on a firm's paper, whose printed letterhead is set in type half the size of the typing: its stops are
// half the size of the typed ones, and no specks.
TEST_F(TypewrittenPages, StopsOfAPrintedLetterheadStay) {
  const std::string heading =
      "Brod and Sons Ltd. Mill St. 4, Leeds. Tel. 24.15. Reg. No. 1.2.3. Agents: A. B. C. Co. and D. E. F. Co.";
  const std::string body =
      "Dear Mr. J. K. Novak, thank you for the note of 3.4.1951 about\n"
      "the order No. 17. We sent 2.5 kg of seed, 0.75 of oil and 12.40\n"
      "m of rope to the farm of O'Neil at Green Hill... The rest, i.e.\n"
      "the salt, will follow. Mrs. A. B. Hale said the carts leave at\n"
      "6.30 a.m. and 4.15 p.m. each day. The invoice totals 1,234.56 and\n"
      "is due on 1.6. We hope to see you at the fair. Yours, T. M. Black.";
  constexpr int kDpi = 200;
  Picture page = BlankPicture(1800, 900);
  DrawText(page, 60, 140, body, {.font = "Courier Prime Bold 14", .dpi = kDpi});
  page = Convert(page, "-morphology Dilate Disk:1.5");
  DrawText(page, 60, 60, heading, {.font = "DejaVu Serif 6", .dpi = kDpi});
  const std::string text = Read(Convert(page, "-blur 0x0.5"));
  EXPECT_GT(TextAccuracy(heading + "\n" + body, text), 97) << text;
  for (const char* mark : {"B. C. Co.", "D. E.", "J. K. Novak", "i.e."}) {
    EXPECT_THAT(text, testing::HasSubstr(mark)) << text;
  }
}

// Without keys for the accented vowels, Italian typists struck an apostrophe after the plain one. The word before it
// is no stored word, and the dictionary must not make it into one ("finche'" into "anche'", "citta'" into "atta'").
TEST_F(TypewrittenPages, ItalianAccentsStruckAsApostrophesStandAsTyped) {
  const std::string body =
      "Vi preghiamo di attendere finche' la merce sara' pronta,\n"
      "perche' il trasporto restera' fermo fino a lunedi'.\n"
      "La citta' non potra' pagare piu' di quanto promesso.";
  for (const auto& [face, dpi] : {std::pair{"Nimbus Mono PS 12", 300}, {"Go Mono 11", 240}}) {
    Picture page = AgedPaper(dpi);
    DrawText(page, dpi, dpi, Typed(body), {.font = face, .dpi = dpi, .lineSpacing = 1.6});
    const std::string text = Read(Convert(page, "-blur 0x0.6 -quality 75"), QAVLEXO_LANGUAGE_ITALIAN);
    for (const char* word : {"finche'", "sara'", "perche'", "restera'", "citta'", "potra'", "piu'"}) {
      EXPECT_NE(text.find(word), std::string::npos) << face << ' ' << word << "\n" << text;
    }
  }
}

// A typed exclamation mark is as thin as an l and more than five times as tall as wide. Read as an l or an i, it let
// the dictionary make "agrado!" into "agrados" and "hacía!" into "hacían".
TEST_F(TypewrittenPages, ExclamationMarksAtTheEndsOfWordsStay) {
  const std::string body =
      "Hemos recibido su pedido. ¡Muchas gracias por su agrado!\n"
      "El tren llegó tarde y hacía un frío terrible. ¡Qué viaje!\n"
      "Le esperamos el lunes sin falta. ¡Hasta pronto, amigo!";
  for (const auto& [face, dpi] : {std::pair{"Courier Prime 12", 300}, {"Go Mono 10", 300}}) {
    Picture page = AgedPaper(dpi);
    DrawText(page, dpi, dpi, Typed(body), {.font = face, .dpi = dpi, .lineSpacing = 1.6});
    // A light strike: the grey of the ink's edges goes to the paper, and the strokes thin.
    const std::string text = Read(Convert(page, "-level 0%,60% -blur 0x0.6 -quality 75"), QAVLEXO_LANGUAGE_SPANISH);
    for (const char* word : {"agrado!", "viaje!", "amigo!"}) {
      EXPECT_NE(text.find(word), std::string::npos) << face << ' ' << word << "\n" << text;
    }
  }
}

// A letter of `lineCount` lines: its heading, then `lines` over and over.
template <size_t N>
std::string LetterOf(std::string heading, const char* const (&lines)[N], int lineCount) {
  for (int line = int(std::ranges::count(heading, '\n')); line < lineCount; ++line)
    heading += std::string(lines[line % N]) + '\n';
  heading.pop_back();
  return heading;
}

// A face, the resolution it is typed at, and the least share of its characters that must come out right.
struct InkedFace {
  const char* face;
  int dpi;
  double leastAccuracy;
};

// Heavy type set close on aged paper, its ink spread by a worn ribbon: blurred and cut at a threshold near the paper,
// the strokes thicken.
Picture SpreadInkPage(const std::string& body, const char* face, int dpi, const std::string& blur) {
  Picture page = AgedPaper(dpi);
  DrawText(page, dpi, dpi * 4 / 3, Typed(body), {.font = face, .dpi = dpi, .lineSpacing = 0.8});
  return Convert(page, "-blur " + blur + " -threshold 72% -blur 0x0.8 +level 12%,84%");
}

// Heavy type, its ink spread by a worn ribbon, set so close that the accents of each line touch the descenders of the
// line above, below the short lines of a letter's heading: every line must be read once and whole, not run into its
// neighbours or cut into pieces.
TEST_F(TypewrittenPages, HeavyTypeSetCloseIsReadLineByLine) {
  constexpr const char* kVisit[] = {
      "Ve středu ráno jsme vyjeli z nádraží do malého města, kde nás",
      "čekal starý učitel se svou ženou. Cesta vedla přes kopce a lesy,",
      "a když jsme konečně dorazili, bylo už skoro poledne. Na dvoře",
      "stál vůz naložený dřevem a kůň netrpělivě hrabal kopytem. Paní",
      "domácí nám přinesla horký čaj, chléb s máslem a kousek masa a",
      "potom nám ukázala pokoje v prvním patře. Večer se všichni sešli",
      "v kuchyni u velkých kamen a dlouho vyprávěli o tom, co zažili",
      "během války a jak těžké bylo najít práci v továrně nebo na poli.",
  };
  constexpr int kLines = 44;
  const std::string body = LetterOf("Jan Dvořák\nDlouhá 12\nKroměříž\ndne 3. března\n", kVisit, kLines);
  const InkedFace cases[] = {{"GNUTypewriter 11", 250, 69}, {"FreeMono Bold 11", 300, 79}};
  for (const auto& [face, dpi, leastAccuracy] : cases) {
    const std::string text = Read(SpreadInkPage(body, face, dpi, "0x1.5"), QAVLEXO_LANGUAGE_CZECH);
    int lines = 0;
    for (size_t start = 0; start < text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      lines += text.find_first_not_of(" \r\t\xef\xbb\xbf", start) < end;
      start = end + 1;
    }
    // The heading's short lines still come out in a few pieces more.
    EXPECT_LE(lines, kLines + 7) << face;
    EXPECT_GT(TextAccuracy(body, text), leastAccuracy) << face;
  }
}

// Heavy type set close, as a carbon copy holds it: the image of each line, cut from the page between the lines, takes
// in the feet of the line above and the heads of the line below, while the line's own accents reach as high, so that
// no row at its edges is blank. Those pieces must not join the letters beside them or be read as marks.
TEST_F(TypewrittenPages, PiecesOfTheNeighbouringLinesStayOutOfALine) {
  constexpr const char* kHarvest[] = {
      "Letos bylo obilí sklizeno dříve než v minulých letech, protože",
      "léto bylo suché a teplé. Sedláci z horních vesnic přivezli zrno",
      "do mlýna už v srpnu a mlynář musel najmout dva pomocníky navíc.",
      "Na podzim se potom konala velká slavnost na návsi u kostela, kde",
      "hrála hudba a děti tančily kolem ozdobeného věnce z klasů a květin.",
  };
  const std::string body = LetterOf("", kHarvest, 30);
  // Where those pieces were read with the line, these read 70, 90 and 90 %.
  const InkedFace cases[] = {
      {"Liberation Mono Bold 11", 200, 78}, {"GNUTypewriter 11", 250, 92}, {"FreeMono Bold 11", 300, 93}};
  for (const auto& [face, dpi, leastAccuracy] : cases) {
    const std::string text = Read(SpreadInkPage(body, face, dpi, "0x1.4"), QAVLEXO_LANGUAGE_CZECH);
    EXPECT_GT(TextAccuracy(body, text), leastAccuracy) << face << ", " << dpi << " dpi";
  }
}

// A typist breaks a word at the end of a line with a hyphen. Struck heavy, the hyphen is a blot thicker than a flat bar
// at the middle of the small letters, which the letter classifier, knowing no hyphen, reads without confidence as a
// full stop: the broken word then ends its sentence.
TEST_F(TypewrittenPages, AHeavyHyphenThatEndsALineStaysAHyphen) {
  constexpr const char* kOrchard[] = {
      "Na jaře jsme v sadu za domem vysadili dvanáct nových jablo-",
      "ní a hrušní, které nám poslal strýc z vesnice pod horami. Kaž-",
      "dý strom dostal kůl, aby ho vítr neohnul, a děti nosily vo-",
      "du z potoka v malých konvích. Soused se smál, že z toho nic",
      "nebude, ale na podzim už visela na větvích první červená ja-",
      "blka a babička z nich upekla velký koláč pro celou rodinu",
  };
  const std::string body = LetterOf("", kOrchard, 24);
  const int hyphens = CountOf(body, "-\n");
  for (const auto& [face, dpi] : {std::pair{"GNUTypewriter 11", 250}, {"FreeMono Bold 11", 300}}) {
    std::string text = Read(SpreadInkPage(body, face, dpi, "0x1.5"), QAVLEXO_LANGUAGE_CZECH);
    std::erase(text, '\r');
    EXPECT_GE(CountOf(text, "-\n"), hyphens - 2) << face << "\n" << text;
    EXPECT_LE(CountOf(text, ".\n"), 1) << face << "\n" << text;
  }
}

// The same close heavy type in paragraphs, a blank line after each: the first line of a paragraph has no line above
// it and the last none below, while the line beyond the other edge reaches into its image as into any other's. Those
// pieces must go too, or they join the letters beside them as accents and are read as apostrophes and stops.
TEST_F(TypewrittenPages, TheEndLinesOfAParagraphLoseTheirNeighboursPiecesToo) {
  constexpr const char* kMill[] = {
      "Za vsí stál starý mlýn, který patřil rodině Novotných už sto let.",
      "Každé jaro čistili náhon, opravovali kolo a natírali okenice.",
      "Mlynář vstával před svítáním a chodil se dívat, kolik je vody.",
      "",
      "Jeho žena pekla chléb pro celou ves a v sobotu prodávala koláče.",
      "Děti nosily mouku v malých pytlících až na samý konec silnice.",
      "Večer seděli všichni u stolu a poslouchali rádio z města.",
      "",
  };
  const std::string body = LetterOf("", kMill, 31);
  // Where those pieces were read with the line, these read 81 and 93 %.
  const InkedFace cases[] = {{"Liberation Mono Bold 11", 200, 82}, {"FreeMono Bold 11", 300, 95}};
  for (const auto& [face, dpi, leastAccuracy] : cases) {
    const std::string text = Read(SpreadInkPage(body, face, dpi, "0x1.4"), QAVLEXO_LANGUAGE_CZECH);
    EXPECT_GT(TextAccuracy(body, text), leastAccuracy) << face << ", " << dpi << " dpi";
  }
}

// A typist's justified lines, padded with extra spaces so that the gaps of neighbouring lines stand in the same
// columns, in heavy type set close: blank space between the words and between the lines must not cut the body into
// blocks that each take a slice of the same lines.
TEST_F(TypewrittenPages, JustifiedHeavyTypeIsReadAsOneBody) {
  constexpr const char* kSmithy[] = {
      "Der  alte Schmied  öffnete jeden Morgen  das schwere Tor  der",
      "Werkstatt  und heizte  zuerst die Esse  an. Danach prüfte  er",
      "die Eisen,  die der Bauer  vom Hügel am  Vortag bestellt  hat",
      "und legte  das Werkzeug  auf der langen  Bank zurecht.  Gegen",
      "neun  Uhr  kam  der Lehrling  mit zwei  Pferden, deren  Eisen",
      "sich  gelockert hatten,  und wartete  im Hof. Am Mittag  kam",
      "ein Brief  der Gemeinde,  in dem um die  Reparatur des Gitters",
      "vor der Schule  gebeten wurde,  und der Schmied  schrieb die",
  };
  constexpr int kLines = 44;
  const std::string body = LetterOf("Karl Weber\nLindengasse 9\nAm 4. Mai\n", kSmithy, kLines);
  // Where the blocks held slices of the lines, these read 32, 31 and 79 %.
  const InkedFace cases[] = {
      {"Nimbus Mono PS Bold 11", 250, 58}, {"Nimbus Mono PS Bold 11", 300, 40}, {"FreeMono Bold 11", 300, 81}};
  for (const auto& [face, dpi, leastAccuracy] : cases) {
    const Picture page = SpreadInkPage(body, face, dpi, "0x1.6");
    EXPECT_GT(TextAccuracy(body, Read(page, QAVLEXO_LANGUAGE_GERMAN)), leastAccuracy) << face << ", " << dpi << " dpi";
  }
}

// A note written small in the blank beside the short lines of a body, within the body's box: it is read as lines of
// its own, and no body line takes the note's words in.
TEST_F(TypewrittenPages, ANoteBesideShortLinesStaysOutOfThem) {
  const std::string body =
      "The ferryman counted the crossings of each day on a slate by the\n"
      "door and copied them into his book when the light went,\n"
      "with the tolls\n"
      "of carts and horses\n"
      "kept apart\n"
      "from those on foot\n"
      "and a line for the weather below.\n"
      "In the dry months the river fell so low that the boat ran aground,\n"
      "and the ferryman waded across with the mail held over his head.";
  const char* const kNote = "ask the\nmayor on\nMonday";
  const struct {
    const char* font;
    int dpi;
  } cases[] = {{"Liberation Serif 12", 200}, {"DejaVu Sans 11", 300}, {"DejaVu Sans Mono 11", 300}};
  for (const auto& [font, dpi] : cases) {
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 500 * dpi / 100);
    const auto lines = DrawText(page, dpi, dpi, body, {.font = font, .dpi = dpi, .lineSpacing = 1.5});
    const int widest = std::ranges::max(lines, {}, [](const TypesetLine& line) { return line.right; }).right;
    DrawText(page, dpi + 72 * (widest - dpi) / 100, lines[2].top + 3 * (lines[3].top - lines[2].top) / 5, kNote,
             {.font = std::string(font, std::string_view(font).rfind(' ')) + " 9", .dpi = dpi, .lineSpacing = 2.2});
    const std::string text = Read(page);
    EXPECT_THAT(text, testing::HasSubstr("Monday")) << font << ", " << dpi << " dpi";
    std::istringstream read(text);
    for (std::string line; std::getline(read, line);) {
      if (line.find("tolls") != std::string::npos || line.find("horses") != std::string::npos ||
          line.find("apart") != std::string::npos || line.find("foot") != std::string::npos) {
        EXPECT_THAT(line, testing::Not(testing::AnyOf(testing::HasSubstr("ask"), testing::HasSubstr("mayor"),
                                                      testing::HasSubstr("Monday"))))
            << font << ", " << dpi << " dpi";
      }
    }
  }
}

// Typewriting struck hard through a worn ribbon onto grainy, yellowed paper: the ink spreads over the counters and its
// edges go soft, the strike fades in patches, and the grain leaves pinholes in the strokes. Read as cut, the pinholes
// break the letters apart and nearly half the characters come out wrong; such lines are read from their blurred grey,
// and their counters reopened after.
TEST_F(TypewrittenPages, HeavyStrikesThroughAWornRibbonAreReadFromTheirBlur) {
  const struct {
    const char* face;
    int dpi;
    const char* blur;
    EngineLanguage language;
    const char* text;
    double leastAccuracy;
  } cases[] = {
      {"Courier Prime 11", 200, "0x1", QAVLEXO_LANGUAGE_ENGLISH,
       "The inspector noted that the boiler in the east wing needs repair.\n"
       "Copies of the minutes were sent to every member of the board.\n"
       "ANNUAL REPORT OF THE HARBOUR TRUST",
       80},
      {"Courier Prime 10", 200, "0x1", QAVLEXO_LANGUAGE_GERMAN,
       "Die Abschrift des Vertrages liegt bei der Kanzlei in der Hauptstraße.\n"
       "Wir bitten um Antwort bis zum Ende der nächsten Woche.\n"
       "BESCHLUSS DES KREISTAGES VOM 9. APRIL 1951",
       80},
      {"Courier Prime 10", 200, "0x0.7", QAVLEXO_LANGUAGE_CZECH,
       "Okresní úřad oznamuje, že silnice bude v září uzavřena.\n"
       "Žádáme Vás o zaslání potvrzení do konce měsíce.\n"
       "ZPRÁVA O ČINNOSTI MÍSTNÍHO NÁRODNÍHO VÝBORU",
       68},
  };
  for (const auto& [face, dpi, blur, language, text, leastAccuracy] : cases) {
    SCOPED_TRACE(face);
    Picture page = BlankPicture(9 * dpi / 4 * 4, 2 * dpi / 4 * 4);
    DrawText(page, dpi / 4, dpi / 4, text, {.font = face, .dpi = dpi});
    const std::string scan = folder / "scan.jpg";
    SavePicture(page, scan,
                std::string("-negate -morphology Dilate Disk:1 -blur ") + blur +
                    " \\( +clone -seed 1 +noise Random -blur 0x12 -auto-level -level 0,285% +level 35%,100% \\) "
                    "-compose multiply -composite -negate -colorspace sRGB \\( +clone -fill '#e9dcb2' -colorize 100 "
                    "\\) -compose multiply -composite -seed 1 -attenuate 1.2 +noise Gaussian -quality 85");
    const std::string read = Read(LoadPicture(scan, 3), language);
    EXPECT_GT(TextAccuracy(text, read), leastAccuracy) << read;
  }
}

// A typed list opens each item with a dash and a space: the dash stands further from the first word than a stop stands
// from the word it ends, and must not be left out of the line as a speck.
TEST_F(TypewrittenPages, DashesThatOpenTheItemsOfAListAreKept) {
  const auto DashedItems = [](const std::string& text) {
    return CountOf(text, "- contare") + CountOf(text, "- pagare") + CountOf(text, "- scrivere");
  };
  const std::string list =
      "Da fare entro sabato:\n- contare le casse del magazzino;\n- pagare il fabbro;\n- scrivere al notaio.";
  for (const char* face : {"Go Mono 10", "Courier Prime 12", "CMU Typewriter Text 12"}) {
    Picture page = AgedPaper(300);
    DrawText(page, 300, 400, Typed(list), {.font = face, .lineSpacing = 1.5});
    const std::string text = Read(page, QAVLEXO_LANGUAGE_ITALIAN);
    EXPECT_EQ(DashedItems(text), 3) << face << "\n" << text;
  }
}

// Whether the word `after` is the next one after the word `before`, whatever spaces, breaks and stops stand between.
bool ReadsOnFrom(const std::string& text, const std::string& before, const std::string& after) {
  const size_t at = text.find(before);
  return at != std::string::npos && text.find_first_not_of(" \r\n.,", at + before.size()) == text.find(after, at);
}

// A typewriter's spaces stand in columns, and in a short paragraph of heavy type set close, whose lines touch, a typist
// who leaves two spaces after a full stop can leave them at the same place in every line: a blank channel down the
// paragraph, two or three spaces wide. The paragraph is read line by line across it. Typed columns set a wider gutter
// apart keep their order, the left one read first.
TEST_F(TypewrittenPages, ShortParagraphIsReadAcrossAChannelOfAlignedSpaces) {
  constexpr const char* kLeft[] = {"Za humny stál starý mlýn.", "Děti tam hrály celé léto.",
                                   "kde se pásly čtyři krávy."};
  constexpr const char* kRight[] = {"Kolem vedla cesta k lesu,", "Večer se vracely přes louku,",
                                    "Pastevec seděl pod dubem."};
  const auto typed = [&](const std::string& gutter) {
    std::string body;
    for (size_t line = 0; line < std::size(kLeft); ++line) body += kLeft[line] + gutter + kRight[line] + '\n';
    body.pop_back();
    return body;
  };
  for (const auto& [face, dpi] : {std::pair{"Liberation Mono Bold 12", 300}, {"FreeMono Bold 12", 200}}) {
    SCOPED_TRACE(face);
    const auto read = [&](const std::string& body) {
      Picture page = AgedPaper(dpi);
      DrawText(page, dpi, dpi, Typed(body), {.font = face, .dpi = dpi, .lineSpacing = 0.8});
      return Read(Convert(page, "-blur 0x0.8"), QAVLEXO_LANGUAGE_CZECH);
    };
    const std::string paragraph = read(typed("  "));
    EXPECT_TRUE(ReadsOnFrom(paragraph, "mlýn", "Kolem")) << paragraph;
    EXPECT_TRUE(ReadsOnFrom(paragraph, "lesu", "Děti")) << paragraph;
    const std::string columns = read(typed(std::string(8, ' ')));
    EXPECT_TRUE(ReadsOnFrom(columns, "krávy", "Kolem")) << columns;
  }
}

// A typewriter without a key for ú strikes the acute over the u with a key of its own, higher above the x-height than
// the ascenders reach, so that the whole letter stands as tall as a capital with its mark. The u under the mark is of
// x-height all the same, and the letter stays small; the capitals of the same lines stay capitals.
TEST_F(TypewrittenPages, ASmallLetterUnderAHighStruckMarkStaysSmall) {
  constexpr const char* kLines[] = {
      "Na úřadě ležely úhledné složky s úředními dopisy.",
      "Úterní porada skončila k večeru, bez úspěchu.",
      "Kdo chtěl úvěr, přinesl úplný seznam svých účtů.",
      "Škola v Žatci dostala úpravu oken až v létě.",
  };
  for (const auto& [face, dpi] : {std::pair{"Liberation Mono 12", 300}, {"Nimbus Mono PS 12", 250}}) {
    // The letters as typed, and over them a line that holds the acutes struck above the u's.
    std::string letters, marks;
    for (const std::string line : kLines) {
      for (size_t at = 0; at < line.size();) {
        const size_t length = (line[at] & 0x80) == 0 ? 1 : (line[at] & 0xe0) == 0xc0 ? 2 : 3;
        const bool smallU = line.compare(at, length, "ú") == 0;
        letters += smallU ? "u" : line.substr(at, length);
        marks += smallU ? "´" : " ";
        at += length;
      }
      letters += '\n';
      marks += '\n';
    }
    Picture page = AgedPaper(dpi);
    const TextStyle style{.font = face, .dpi = dpi, .lineSpacing = 2.0};
    DrawText(page, dpi, dpi, Typed(letters), style);
    DrawText(page, dpi, dpi - dpi / 60, Typed(marks), style);
    const std::string text = Read(Convert(page, "-blur 0x0.6 -quality 80"), QAVLEXO_LANGUAGE_CZECH);
    EXPECT_EQ(CountOf(text, "Ú"), 1) << face << "\n" << text;
    EXPECT_GE(CountOf(text, "ú"), 8) << face << "\n" << text;
    EXPECT_EQ(CountOf(text, "škola") + CountOf(text, "žatci"), 0) << face << "\n" << text;
  }
}

// Struck as heavy, the stops of an ellipsis run together into a blot as flat as a thick hyphen; but it lies on the
// baseline, below the middle of the small letters, and stays stops: read as a hyphen, it would join the word before it
// to the next.
TEST_F(TypewrittenPages, AHeavyEllipsisAfterAWordIsNoHyphen) {
  constexpr const char* kPause[] = {
      "He spoke… and went out. I wrote… then slept… then woke up…",
      "We waited by the gate while the rain came down on the hill-",
      "side, and the dogs slept under the cart in the warm straw.",
  };
  const std::string body = LetterOf("", kPause, 18);
  const int hyphens = CountOf(body, "-\n");
  for (const auto& [face, dpi] : {std::pair{"FreeMono Bold 12", 300}, {"Courier Prime 12", 250}}) {
    std::string text = Read(SpreadInkPage(body, face, dpi, "0x1.7"), QAVLEXO_LANGUAGE_ENGLISH);
    std::erase(text, '\r');
    EXPECT_LE(CountOf(text, "- "), 1) << face << "\n" << text;
    EXPECT_GE(CountOf(text, "-\n"), hyphens - 2) << face << "\n" << text;
  }
}

}  // namespace
}  // namespace qavlexo::test
