#include <cctype>
#include <string_view>
#include <vector>

#include "end_to_end/host.h"
#include "support/prose.h"

namespace qavlexo::test {
namespace {

using Languages = Host;

TEST_F(Languages, EveryAlphabeticOneReadsItsPage) {
  for (const Prose& prose : AlphabeticProse()) {
    for (const char* font : {"Liberation Serif 12", "DejaVu Sans 10"}) {
      const std::string text = Read(ParagraphPage(prose.text, {.font = font, .language = prose.tag}), prose.language);
      EXPECT_GE(TextAccuracy(prose.text, text), 98) << prose.tag << " in " << font << ":\n" << text;
    }
  }
}

// The comma under Ģ, Ķ and Ņ stands apart from its letter, below the baseline: the line must take it in, and the cell
// of the letter must keep it.
TEST_F(Languages, LatvianCapitalsKeepTheirCommas) {
  const std::string text = "Vakarā Ņina un Ģirts gāja mājās.\n\nMēs redzējām Ķemeru parku.";
  for (const char* font : {"Carlito 11", "Liberation Sans 11"}) {
    const std::string read = Read(ParagraphPage(text, {.font = font, .language = "lv"}), QAVLEXO_LANGUAGE_LATVIAN);
    for (const char* word : {"Ņina", "Ģirts", "Ķemeru"}) EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
  }
}

// A line whose accents stand higher than its ascenders, in a language rich in them, has its image cut at the tops of
// the accents, all at one height: they are the line's own and must stay on their letters.
TEST_F(Languages, TheAccentsThatStandHighestStayOnTheirLetters) {
  const struct {
    const char* text;
    const char* tag;
    EngineLanguage language;
  } cases[] = {
      {"Az őszi esők után a földeken dolgozó emberek késő estig\n"
       "hordták a terményt, mert a gyümölcsösök és a szőlők termése\n"
       "idén bőséges volt, és a fiúk a régi dalokat énekelték.",
       "hu", QAVLEXO_LANGUAGE_HUNGARIAN},
      {"Když se večer vrátil domů, žena už čekala s teplou večeří.\n"
       "Děti si hrály na dvoře a pes ležel pod stolem v kuchyni.\n"
       "Příští týden pojedou všichni na výlet k řece, kde je klid.",
       "cs", QAVLEXO_LANGUAGE_CZECH},
  };
  for (const auto& [text, tag, language] : cases) {
    for (const auto& [font, dpi] : {std::pair{"DejaVu Sans 11", 150}, {"DejaVu Serif 9", 200}}) {
      const std::string read =
          Read(ParagraphPage(text, {.font = font, .dpi = dpi, .lineSpacing = 1.0, .language = tag}), language);
      EXPECT_GE(TextAccuracy(text, read), 99) << tag << " in " << font << " at " << dpi << " dpi:\n" << read;
    }
  }
}

// A capital with a mark above stands no taller than a small letter with its mark beside the ascenders of some faces,
// so the height of its box alone would lower it; the letter under the mark is of capital height, and it stays a
// capital.
TEST_F(Languages, CapitalsUnderTheirMarksStayCapitals) {
  const struct {
    const char* text;
    const char* tag;
    EngineLanguage language;
    const char* font;
    int dpi;
    std::vector<const char*> words;
  } cases[] = {
      {"Úterý ráno přišel Šimon Čermák do úřadu v Žďáru.\nŠest úžasných dnů strávil na chatě v Újezdě.",
       "cs",
       QAVLEXO_LANGUAGE_CZECH,
       "Liberation Mono 10",
       300,
       {"Úterý", "Šimon", "Čermák", "Šest", "Újezdě"}},
      {"Źródło wody bije pod starą sosną w Łodzi.\nŻółw szedł powoli, a Ślązak ćwiczył na łące.",
       "pl",
       QAVLEXO_LANGUAGE_POLISH,
       "Gentium Plus 8",
       300,
       {"Źródło", "Żółw", "Ślązak"}},
      {"Űrhajós lett a fiú, és Ödön büszke volt rá.\nÖt óra múlva érkezik a vonat Győrbe.",
       "hu",
       QAVLEXO_LANGUAGE_HUNGARIAN,
       "FreeMono 11",
       250,
       {"Űrhajós", "Ödön", "Öt"}},
      {"Über die Brücke fuhr ein Ölwagen nach Österreich.\nÜbung macht den Meister, sagte Jürgen müde.",
       "de",
       QAVLEXO_LANGUAGE_GERMAN,
       "Liberation Mono 12",
       200,
       {"Über", "Ölwagen", "Österreich", "Übung"}},
  };
  for (const auto& [text, tag, language, font, dpi, words] : cases) {
    const std::string read = Read(ParagraphPage(text, {.font = font, .dpi = dpi, .language = tag}), language);
    for (const char* word : words) EXPECT_NE(read.find(word), read.npos) << tag << " in " << font << ":\n" << read;
    // The small letters with the same marks stay small.
    EXPECT_GE(TextAccuracy(text, read), 95) << tag << " in " << font << ":\n" << read;
  }
}

// Old French type sets a long s inside words, which the classifiers read as f; the words must come out with their s.
TEST_F(Languages, FrenchOldTypeReadsTheLongSAsS) {
  const std::string printed = "Le ſeigneur voulut ſuivre la rivière juſqu'à ſa maiſon.";
  for (const char* font : {"EB Garamond 12", "Cardo 11", "Junicode Two Beta 12"}) {
    const std::string read = Read(ParagraphPage(printed, {.font = font, .language = "fr"}), QAVLEXO_LANGUAGE_FRENCH);
    for (const char* word : {"seigneur", "suivre", "maison"}) {
      EXPECT_NE(read.find(word), read.npos) << font << ":\n" << read;
    }
  }
}

// Spanish words begin with "ll" as often as with any pair of letters; in small type the two stems may read together
// as an 'H', but they stay the letters they are.
TEST_F(Languages, SpanishWordsKeepTheDoubleLTheyBeginWith) {
  const std::string printed = "La lluvia llega tarde y la llave del llano quedó llena de barro.";
  for (const int dpi : {150, 200}) {
    for (const char* font : {"Nimbus Roman 9", "Liberation Serif 9", "C059 10"}) {
      const TextStyle style = {.font = font, .dpi = dpi, .language = "es"};
      const std::string read = Read(ParagraphPage(printed, style), QAVLEXO_LANGUAGE_SPANISH);
      for (const char* word : {"llega", "llave", "llano", "llena"}) {
        EXPECT_NE(read.find(word), read.npos) << font << " at " << dpi << " dpi:\n" << read;
      }
    }
  }
}

// Whether `word` stands in `text` with no letter or figure of ASCII beside it.
bool HoldsTheWord(std::string_view text, std::string_view word) {
  const auto isWordByte = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !isWordByte(text[at - 1])) && (end == text.size() || !isWordByte(text[end]))) return true;
  }
  return false;
}

// A Roman numeral of two strokes stands where a barless 'H' might, at a word's start with a letter's gap or a sign
// after it; read as figures or as strokes it may be, but never as a letter of its own.
TEST_F(Languages, ANumeralOfTwoStrokesIsNoH) {
  const std::string printed = "The deeds of Charles II and Pius II, then Part II: the gift of Henry II.";
  for (const char* font : {"DejaVu Serif 12", "Liberation Serif 11", "Gentium Plus 12", "C059 11"}) {
    const std::string read = Read(ParagraphPage(printed, {.font = font}));
    EXPECT_FALSE(HoldsTheWord(read, "H")) << font << ":\n" << read;
  }
}

}  // namespace
}  // namespace qavlexo::test
