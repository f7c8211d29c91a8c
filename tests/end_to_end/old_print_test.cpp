// Pages set in old faces and printed as old books were: a long s inside words, and italic whose thin arches break
// under ink that a dark threshold has eaten into.
#include <gmock/gmock.h>

#include <vector>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

// The words that each face must read from one French text, drawn in it and printed as a worn print leaves it.
struct FaceWords {
  const char* font;
  std::vector<const char*> words;
};

// A text drawn in a face at a resolution, printed as `print` leaves it, and the words it must read as.
struct PrintedPage {
  const char* text;
  EngineLanguage language;
  const char* font;
  int dpi;
  const char* print;
  std::vector<const char*> words;
};

struct Sheet {
  int width;
  int height;
  int margin = 100;
  double lineSpacing = 1.6;
};

class OldPrint : public Host {
 protected:
  template <size_t N>
  void ExpectWordsOnEachPage(const PrintedPage (&pages)[N], const Sheet& sheet) {
    for (const auto& [text, language, font, dpi, print, words] : pages) {
      Picture page = BlankPicture(sheet.width, sheet.height);
      DrawText(page, sheet.margin, sheet.margin, text, {.font = font, .dpi = dpi, .lineSpacing = sheet.lineSpacing});
      const std::string read = Read(Convert(page, print), language);
      for (const char* word : words) EXPECT_NE(read.find(word), read.npos) << font << ' ' << dpi << ":\n" << read;
    }
  }

  void ExpectWordsInEachFace(const std::string& printed, const std::vector<FaceWords>& faces, int height,
                             const char* print) {
    for (const auto& [font, words] : faces) {
      Picture page = BlankPicture(1800, height);
      DrawText(page, 100, 100, printed, {.font = font, .lineSpacing = 1.6, .language = "fr"});
      const std::string read = Read(Convert(page, print), QAVLEXO_LANGUAGE_FRENCH);
      for (const char* word : words) EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
    }
  }
};

Picture InkedPage(const std::string& text, const std::string& font) {
  Picture page = BlankPicture(1800, 700);
  DrawText(page, 100, 100, text, {.font = font, .lineSpacing = 1.6});
  return Convert(page, "-blur 0x1 -threshold 52% -blur 0x0.5");
}

// The arches of an italic 'm' are thin where they leave a stroke, and there the ink breaks: the first or the last
// stroke stands apart, leaning towards the rest, and each 'm' came out as "ln", "in" or "nl".
TEST_F(OldPrint, AnItalicMKeepsItsStrokes) {
  const struct {
    const char* text;
    EngineLanguage language;
  } pages[] = {
      {"Demain matin nous irons chez le meunier\nqui moud le blé de tout le hameau.", QAVLEXO_LANGUAGE_FRENCH},
      {"The summer came to the mill at home,\nand my mother made some jam for them.", QAVLEXO_LANGUAGE_ENGLISH},
  };
  for (const char* font : {"P052 Italic 13", "TeX Gyre Pagella Italic 13"}) {
    for (const auto& [text, language] : pages) {
      const std::string read = Read(InkedPage(text, font), language);
      EXPECT_GE(TextAccuracy(text, read), 85) << font << ": " << read;
    }
  }
}

// Larger, the 'm' breaks at both arches into three strokes, of which the first two are joined first.
TEST_F(OldPrint, AnItalicMBrokenIntoThreeStrokesIsOneLetter) {
  const std::string text = "Mille hommes marchent dans la brume du matin vers le moulin.";
  const std::string read = Read(InkedPage(text, "P052 Italic 14"), QAVLEXO_LANGUAGE_FRENCH);
  for (const char* word : {"brume", "matin", "moulin"}) EXPECT_NE(read.find(word), read.npos) << read;
}

// The stem of an 'i' beside an 'n' is no loose stroke of an 'm' where its dot or accent stands apart above it, as it
// does in small italic that thin ink has broken, nor where it is the dotless i of Turkish.
TEST_F(OldPrint, AnIBesideAnNIsNoStrokeOfAnM) {
  constexpr const char* kCzech = "Jiné ženy v nemocnici; Lindner a Šindelář vinní, mince, stín, Plzeň,";
  constexpr const char* kTurkish =
      "Kadının anında yazın sonunda çarşının yanında ışın kırın,\naltını sanının kapının önünde.";
  const PrintedPage pages[] = {
      {kCzech, QAVLEXO_LANGUAGE_CZECH, "DejaVu Serif Italic 10", 140, "-blur 0x0.6 -threshold 50%", {" vinn"}},
      {kCzech,
       QAVLEXO_LANGUAGE_CZECH,
       "DejaVu Serif Italic 10",
       200,
       "-resize 70% -blur 0x0.6 -threshold 50%",
       {" vinn"}},
      {kCzech,
       QAVLEXO_LANGUAGE_CZECH,
       "DejaVu Serif Italic 11",
       200,
       "-resize 70% -blur 0x0.6 -threshold 50%",
       {" vinn"}},
      {kTurkish,
       QAVLEXO_LANGUAGE_TURKISH,
       "DejaVu Sans Oblique 10",
       140,
       "-blur 0x0.6 -threshold 50%",
       {"Kadının", "anında", "yanında"}},
  };
  ExpectWordsOnEachPage(pages, {.width = 1600, .height = 300, .margin = 60, .lineSpacing = 1.25});
}

// Thin ink parts the arch of an italic 'h' from its stem, which it leaves high up; leaning, the leg stands further
// off than the least gap, and the letter came out as "ti" or "lr". The two strokes of a 'u' that thin ink broke after
// an 'l' stand as far apart, and read with it as an 'h' even surely: they stay an 'l' and a 'u'.
TEST_F(OldPrint, AnItalicHWhoseArchLeftTheStemIsOneLetter) {
  const PrintedPage pages[] = {
      {"The shepherd sees his sheep pass the hedge, and she hastens home.\n"
       "This is the house whose chimney still smokes, as the harvest is finished.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "P052 Italic 13",
       300,
       "-blur 0x1.2 -threshold 55% -blur 0x0.6",
       {"This ", " the harvest", "chimney"}},
      {"Le chasseur se hâte vers la maison, ses chiens le suivent sous la pluie.",
       QAVLEXO_LANGUAGE_FRENCH,
       "P052 Italic 12",
       300,
       "-blur 0x1 -threshold 52% -blur 0x0.5",
       {"pluie"}},
      // Larger and lighter, the ascender keeps a curve at its foot and reads as a brace.
      {"Chacun se souvient des soirs passés à chanter,\net la chose est sûre : ce pays chaud les charme.",
       QAVLEXO_LANGUAGE_FRENCH,
       "P052 Italic 11",
       400,
       "-blur 0x0.8 -threshold 45% -blur 0x0.5",
       {"chose", "chaud", "charme"}},
      // The 't' after the leg of an 'h' loses its bar and reads as a bare stroke, but it stands taller than the second
      // stroke of a broken 'u' would.
      {"At night the light of eight lamps fell on the right side of the street,\nand the knight fought with all his "
       "might until the sight of the height was bright.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "Cardo Italic 11",
       300,
       "-blur 0x1.2 -threshold 62% -blur 0x0.6",
       {"light", "eight", "right"}},
  };
  ExpectWordsOnEachPage(pages, {.width = 2400, .height = 600});
}

// The tail of an italic f or of a long s hangs below the line and reaches back under the letter before it, so the
// space in front of a word that begins with one measures as narrow as the gaps between some letters. Where a face's
// tail is short, the gap in front of an f inside a word is as wide as the others of the word, and stays closed.
TEST_F(OldPrint, AWordBeginningWithAnItalicFKeepsTheSpaceBeforeIt) {
  const PrintedPage pages[] = {
      {"After the fair, his father gave some of the fruit to friends,\nwho left a fig for the fox and a fish for the "
       "fowl.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "Caladea Italic 12",
       300,
       "-blur 0x1 -threshold 52% -blur 0x0.5",
       {"the fair", "his father", "the fruit"}},
      {"Chacun ſe ſouvient des ſoirs paſſés à chanter, aſſis ſur les marches,\n"
       "et le vieux ſonne la cloche ſans fin quand le ſoleil ſe couche.",
       QAVLEXO_LANGUAGE_FRENCH,
       "EB Garamond Italic 12",
       300,
       "-blur 0x1 -threshold 52% -blur 0x0.5",
       {"se souvient des soirs", "sur les", "cloche sans"}},
      {"Der Förster fuhr früh auf das Feld, um die Fichten im Wald zu prüfen.\n"
       "Im Frühling feiern die Freunde ein fröhliches Fest auf dem Hofweg.",
       QAVLEXO_LANGUAGE_GERMAN,
       "Linux Libertine O Italic 12",
       200,
       "-blur 0x0.7 -threshold 50%",
       {" auf ", "dem Hof"}},
      // Small type scanned coarsely, and a typewriter's italic, leave the gap in front of an f inside a word a pixel
      // or two wider than the line's mean: that is no space.
      {"If one of the officers left before five, the staff of the office would suffer;\n"
       "the chief of the ferry found that half of the freight was left off the raft.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "C059 Italic 11",
       200,
       "-blur 0x0.7 -threshold 50%",
       {"the staff of", "would suffer", "the raft"}},
      {"If one of the officers left before five, the staff of the office would suffer;\n"
       "the chief of the ferry found that half of the freight was left off the raft.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "Courier Prime Code Italic 10",
       300,
       "-blur 0x1.2 -threshold 55% -blur 0x0.6",
       {"that half of"}},
  };
  ExpectWordsOnEachPage(pages, {.width = 2000, .height = 500});
}

// Old French type sets a long s wherever an s begins a word or stands inside one, and the classifiers read it as an f.
// Longer words find their s through the dictionary, and so must the short ones, "se" above all.
TEST_F(OldPrint, ShortFrenchWordsKeepTheirLongS) {
  const std::string printed = "Le marchand ſe plaint du ſel, &amp; ſes fils\nont ſu qu'il eſt trop cher pour eux.";
  for (const char* font : {"P052 12", "P052 13", "Cardo 12"}) {
    Picture page = BlankPicture(1800, 500);
    DrawText(page, 100, 100, printed, {.font = font, .lineSpacing = 1.6, .language = "fr"});
    const std::string read =
        Read(Convert(page, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6"), QAVLEXO_LANGUAGE_FRENCH);
    for (const char* word : {" se ", " sel,", " est "}) EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
  }
}

// Where the page shows that it was set with a long s, a word that the dictionary holds with an f and with an s takes
// the s when its f reads weakly, as the long s does.
TEST_F(OldPrint, APageSetWithTheLongSReadsItInWordsOfBothForms) {
  const std::string printed =
      "Ils ſe ſont aſſis ſous le pont, ſi las qu'ils ſe taiſent ;\nc'eſt le ſoir, &amp; le ſel eſt cher.";
  for (const char* font : {"P052 11", "P052 12", "P052 13"}) {
    Picture page = BlankPicture(1800, 500);
    DrawText(page, 100, 100, printed, {.font = font, .lineSpacing = 1.6, .language = "fr"});
    const std::string read =
        Read(Convert(page, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6"), QAVLEXO_LANGUAGE_FRENCH);
    for (const char* word : {" sont ", " sous "}) EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
  }
}

// A long s touching the 'i' after it reads as an accented U or E, whose accent is the dot of the 'i'. Cut apart, the
// long s reads only weakly as an f, as a stem with the f after it, or as a stem alone.
TEST_F(OldPrint, ALongSBeforeAnIKeepsBothLetters) {
  const std::string tied = "<span letter_spacing='-2600'>ſi</span>";
  const std::string printed = "Le " + tied + "eur prit po" + tied + "tion ſur la rive,\net " + tied +
                              " la crue monte, il ſe retire.\n" + "Son voi" + tied + "n choi" + tied + "t de vi" +
                              tied + "ter la maiſon.";
  ExpectWordsInEachFace(printed,
                        {
                            {"P052 12", {"sieur", "position", " si ", "visiter"}},
                            {"C059 12", {"sieur", "position", " si ", "voisin", "choisit", "visiter"}},
                            {"P052 13", {"position", "voisin"}},
                        },
                        600, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6");
}

// Old books end the imperfect in -oit and -oient, which the word lists of today lack: those words must still find the
// s of their long s. Faces with the old ligatures tie the long s to the t or the i after it, and the two f's together,
// which the classifier takes for a û or an Œ; the dictionary parts them again.
TEST_F(OldPrint, OldVerbsAndTiedLettersOfOldTypeReadAsTheirWords) {
  const std::string printed =
      "<span font_features='hlig=1,dlig=1'>Les bergers ſe levoient avant le jour, &amp; conduiſoient leurs\n"
      "troupeaux vers les prés où l'herbe reſtoit verte ; ils alloient\nviſiter les bois, &amp; leurs affaires "
      "étoient faites le ſoir.</span>";
  const std::vector<const char*> words = {"conduisoient", "visiter", "affaires"};
  ExpectWordsInEachFace(printed, {{"Linux Libertine O 10", words}, {"EB Garamond 12 11", {"conduisoient", "visiter"}}},
                        600, "-morphology Erode Disk:1 -blur 0x1.2 -threshold 57% -blur 0x0.6");
}

// Two long s's tied together read as an Œ, as two f's do.
TEST_F(OldPrint, TwoTiedLongSsReadAsTheirWord) {
  const char* printed =
      "<span font_features='hlig=1,dlig=1'>Les eſſais des jardiniers ont réuſſi,\n"
      "&amp; l'on connoît l'adreſſe de leur main.</span>";
  const PrintedPage pages[] = {
      {printed,
       QAVLEXO_LANGUAGE_FRENCH,
       "Vollkorn 10",
       200,
       "-blur 0x0.7 -threshold 52% -blur 0x0.6",
       {"essais", "adresse"}},
      {printed,
       QAVLEXO_LANGUAGE_FRENCH,
       "EB Garamond 08 11",
       300,
       "-blur 0x1 -threshold 55% -blur 0x0.6",
       {"essais", "adresse"}},
  };
  ExpectWordsOnEachPage(pages, {.width = 1800, .height = 400});
}

// The hook of an italic long s or f reaches over the letter after it, so the two make one cell though their ink
// does not touch; cut at a column, each piece kept a part of the hook and neither read. After a word of one sign the
// tail of the long s takes a part of the space, which must stay.
TEST_F(OldPrint, ALetterUnderTheHookOfAnItalicLongSOrFIsReadApart) {
  const std::string printed =
      "Le berger ſe repoſe &amp; ſes chiens ſe taiſent près de la ferme,\n"
      "la fenêtre reſte ouverte, le fer rougit &amp; ſera froid demain,\n"
      "à ſemer le blé &amp; ſes graines, il fera beau, dit le fermier.";
  const std::vector<const char*> words = {"se repose",  " ses chiens", " taisent ", "la ferme,",
                                          "la fenêtre", "le fer ",     "fermier."};
  ExpectWordsInEachFace(printed, {{"P052 Italic 13", words}, {"TeX Gyre Pagella Italic 13", words}}, 600,
                        "-blur 0x1 -threshold 52% -blur 0x0.5");
  ExpectWordsInEachFace(printed, {{"P052 Italic 14", {"se repose & ses ", "à semer le blé & ses "}}}, 600,
                        "-morphology Erode Disk:1 -blur 0x1 -threshold 50%");
}

// Where the letter under the hook touches the stem of the f, no column parts them, and the cut that does keeps the
// hook with the stroke above the letter. Modern italic sets its f so too.
TEST_F(OldPrint, AnItalicFTouchingTheLetterUnderItsHookKeepsBoth) {
  const PrintedPage pages[] = {
      {"Le facteur frappe à la fenêtre, fatigué de sa tournée du vendredi;\n"
       "sa fille offre un café fort aux fermiers qui font la foire en face.",
       QAVLEXO_LANGUAGE_FRENCH,
       "P052 Italic 12",
       300,
       "-blur 0x1 -threshold 52% -blur 0x0.5 +level 15%,90%",
       {"aux fer"}},
      {"Der Förster fährt früh auf das Feld, um die Fichten zu prüfen;\n"
       "fünf Freunde feiern ein fröhliches Fest auf dem Hof im Frühling.",
       QAVLEXO_LANGUAGE_GERMAN,
       "P052 Italic 12",
       300,
       "-blur 0x1 -threshold 52% -blur 0x0.5 +level 15%,90%",
       {"Freunde feiern"}},
  };
  ExpectWordsOnEachPage(pages, {.width = 2000, .height = 500});
}

// An 'i' under the hook of an italic f touches it by its dot, and the cut under the hook would give the dot to the
// f and read what is left of the 'i', with the end of the bar cut off beside it, as another letter.
TEST_F(OldPrint, AnItalicIUnderTheHookOfAnFKeepsItsDot) {
  const PrintedPage pages[] = {
      {"The fifth file of the firm lists five figs, a fine fish and the fiddle of a filmmaker;\n"
       "if the fire is fierce, fill the fishing boat with fizzy drinks for the fifty fighters.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "Linux Libertine O Italic 13",
       250,
       "-blur 0x1 -threshold 60%",
       {"firm", "five", "figs", "fish", "fill", "fire"}},
  };
  ExpectWordsOnEachPage(pages, {.width = 2200, .height = 450});
}

// Two long s's set as one piece touch at their hooks, and the cell they make reads as no letter, weakly as a joined
// capital, or as a 'g' or a guillemet that stands as tall as an ascender. Cut apart, the halves read as stems or an 'r'
// that the dictionary cannot make into the double s.
TEST_F(OldPrint, TwoLongSsTiedTogetherStayTwoLetters) {
  const std::string tied = "<span letter_spacing='-2600'>ſſ</span>";
  const std::string printed = "Le poi" + tied + "on paſſe, les gens ſe lai" + tied + "ent aller,\net la moi" + tied +
                              "on eſt au" + tied + "i belle que la grange.";
  ExpectWordsInEachFace(printed,
                        {
                            {"Yrsa 10", {"poisson", "laissent", "moisson", "aussi"}},
                            {"Yrsa 11", {"poisson", "laissent", "moisson", "aussi"}},
                            {"P052 12", {"poisson", "laissent", "moisson"}},
                            {"Vollkorn 11", {"poisson", "laissent", "moisson"}},
                            {"Cardo 12", {"poisson", "moisson"}},
                        },
                        500, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6");
}

// In italic the two long s's tied at their hooks both hang below the line, and the cell they make reads weakly as a
// dollar sign. Cut apart, the halves read as a 'j', a stem or an 'f' without a bar: the pair is taken where the cell
// stands close between letters. A dollar sign beside figures, or after a country's capitals, stays.
TEST_F(OldPrint, TwoItalicLongSsTiedTogetherStayTwoLetters) {
  const std::string tied = "<span letter_spacing='-2600'>ſſ</span>";
  const std::string printed = "La maître" + tied + "e a" + tied + "emble les ble" + tied + "és,\nle pa" + tied +
                              "eur pa" + tied + "e de" + tied + "ous la grange.";
  ExpectWordsInEachFace(printed,
                        {
                            {"P052 Italic 13", {"assemble", "passeur", "passe "}},
                            {"Linux Libertine O Italic 12", {"passeur", "passe ", "dessous"}},
                        },
                        500, "-blur 0x1 -threshold 52% -blur 0x0.5");
  const std::string prices = "Le billet coûte $15 ou 12 $ à Montréal,\net le dîner 40 US$ avec le vin.";
  for (const char* font : {"P052 Italic 13", "P052 13"}) {
    const std::string read = Read(InkedPage(prices, font), QAVLEXO_LANGUAGE_FRENCH);
    for (const char* price : {"$15", "12 $", "US$"}) EXPECT_NE(read.find(price), read.npos) << font << ":\n" << read;
  }
}

// Tied at their hooks, the two long s's of an italic may also read weakly as a capital with a joined capital among
// its runners-up, though they hang below the line as no capital does.
TEST_F(OldPrint, TwoItalicLongSsReadAsACapitalStayTwoLetters) {
  const std::string tied = "<span letter_spacing='-2600'>ſſ</span>";
  const std::string printed = "Sous le pont, l'eau ca" + tied + "e &amp; pre" + tied + "e la ma" + tied +
                              "e des glaçons;\nil lai" + tied + "e l'adre" + tied + "e de" + tied +
                              "ous la porte, l'e" + tied + "aim de la tre" + tied + "e s'envole.";
  const std::vector<const char*> words = {"presse", "adresse", "dessous", "tresse"};
  ExpectWordsInEachFace(printed, {{"P052 Italic 13", words}, {"TeX Gyre Pagella Italic 13", words}}, 500,
                        "-blur 0x1 -threshold 52% -blur 0x0.5");
}

// What the tied long s's are taken from is left alone where it is true: a joined capital, wider than it is tall, and
// two f's, which a word may end with.
TEST_F(OldPrint, JoinedCapitalsAndDoubleFsStayAsTheyAre) {
  const std::string printed = "Les Œuvres du poète, son ŒDIPE et le cœur\nde l'œuvre, offerts au chef, sont un bluff.";
  ExpectWordsInEachFace(printed,
                        {
                            {"P052 12", {"Œuvres", "ŒDIPE", "cœur", "offerts", "bluff"}},
                            {"C059 12", {"Œuvres", "ŒDIPE", "cœur"}},
                            {"Yrsa 11", {"ŒDIPE", "cœur", "offerts"}},
                            {"Vollkorn 11", {"Œuvres", "ŒDIPE", "cœur", "offerts", "bluff"}},
                        },
                        500, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6");
}

// Ink that spreads joins a c to the e after it, and the pair reads as the ligature of the two.
TEST_F(OldPrint, ACTouchingAnEStaysTwoLetters) {
  const std::string printed =
      "Ce marchand cède sa place au percepteur,\ncar ce commerce est incertain et ce lieu cerné.";
  for (const char* font : {"P052 12", "C059 12"}) {
    Picture page = BlankPicture(1800, 500);
    DrawText(page, 100, 100, printed, {.font = font, .lineSpacing = 1.6, .language = "fr"});
    const std::string read =
        Read(Convert(page, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6"), QAVLEXO_LANGUAGE_FRENCH);
    for (const char* word : {"place", "percepteur", "commerce", "incertain"}) {
      EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
    }
  }
}

// A long s set as one piece with the 't' after it ties its hook to the top of the 't', and cut from the s, the hook
// stands over the 't' and the letter it touches as an ascender: "str" came out as "lh". A true "lh", as Portuguese
// writes it, has no long s before it and keeps its letters.
TEST_F(OldPrint, ATBelowTheHookOfALongSKeepsItsLetters) {
  const std::string tied = "<span letter_spacing='-2600'>ſt</span>";
  const struct {
    std::string printed;
    EngineLanguage language;
    const char* font;
    std::vector<const char*> words;
  } pages[] = {
      {"Les maçons ont laiſſé leurs in" + tied + "ruments au pied\nde la con" + tied + "ruction du vieux moulin.",
       QAVLEXO_LANGUAGE_FRENCH,
       "P052 12",
       {"instruments", "construction"}},
      {"The masons of the di" + tied + "rict were in" + tied + "ructed\nto raise the " + tied + "ructure anew.",
       QAVLEXO_LANGUAGE_ENGLISH,
       "DejaVu Serif 12",
       {"district", "instructed", "structure"}},
      {"O filho olhou para o trabalho\nda velha no campo.",
       QAVLEXO_LANGUAGE_PORTUGUESE,
       "P052 12",
       {"filho", "olhou", "trabalho", "velha"}},
  };
  for (const auto& [printed, language, font, words] : pages) {
    Picture page = BlankPicture(1800, 500);
    DrawText(page, 100, 100, printed, {.font = font, .lineSpacing = 1.6});
    const std::string read =
        Read(Convert(page, "-morphology Erode Disk:1 -blur 0x1.4 -threshold 58% -blur 0x0.6"), language);
    for (const char* word : words) EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
  }
}

}  // namespace
}  // namespace qavlexo::test
