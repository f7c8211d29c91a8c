#include <gtest/gtest.h>

#include "correction/dictionary/fixtures.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

struct Blot {
  const char* language;
  const char* recognised;  // [x] is a letter read as x without much confidence, and nothing else offered
  const char* expected;
};

void ExpectReadBack(std::span<const Blot> blots) {
  for (const Blot& blot : blots) {
    const std::string knowledge = ReadFile(DataFolder() + "/knowledge_" + blot.language + ".dat");
    ASSERT_FALSE(knowledge.empty()) << blot.language;
    const auto page = PageOf(blot.recognised);
    EXPECT_EQ(TextOf(*Correct(knowledge, *page)), blot.expected) << blot.language << ' ' << blot.recognised;
  }
}

// Heavy typing fills counters and closes gaps, so that m and a come as n, n as m, z as s, s as e, and the hook of š
// and č reads as the one of ě. A word with two such letters is past the repair of one letter, and even one may be
// mended the wrong way: only the confusions that the language's file carries lead it back.
TEST(Typescript, BlottedLettersAreReadBackFromTheLanguagesLists) {
  const Blot kBlots[] = {
      {"czech", "[n][n]lba", "malba"},
      {"czech", "[n][n]pka", "mapka"},
      {"czech", "[n]ě[ě]ťan", "měšťan"},
      {"czech", "[s]n[n]čit", "značit"},
      {"czech", "[e]lu[m]ce", "slunce"},
      {"english", "[n]o[n]ents", "moments"},
      {"english", "mo[m]k[e]", "monks"},
      {"german", "[n][n]len", "malen"},
      {"german", "Ha[m]d[e]chuh", "Handschuh"},
      // Ten letters: the Italian list holds every form of that length.
      {"italian", "allogg[l]ate", "alloggiate"},
      {"italian", "situa[s]ione", "situazione"},
  };
  ExpectReadBack(kBlots);
}

// The confusions leave out an e that comes as o: with it, a name or a foreign word whose o and n the classifier doubts
// became a stored word of the page's language.
TEST(Typescript, NamesWithDoubtfulVowelsStayAsRead) {
  const Blot kNames[] = {
      {"german", "Sim[e][o]n", "Simeon"},
      {"czech", "ray[o][n]", "rayon"},
  };
  ExpectReadBack(kNames);
}

// A Spanish exclamation opens with ¡, which the classifier finds as like an i as the i itself. At a word's start before
// a capital, a doubtful i or l that may be the sign is the sign; elsewhere, and in other languages, it stays a letter.
TEST(Typescript, InvertedExclamationMarkBeforeACapitalIsTheSign) {
  const Blot kMarks[] = {
      {"spanish", "[i¡]Por fin", "¡Por fin"}, {"spanish", "\"[l¡]Basta", "\"¡Basta"}, {"spanish", "[i¡]ba", "iba"},
      {"spanish", "[i]Por", "iPor"},          {"english", "[i¡]Pod", "ipod"},
  };
  ExpectReadBack(kMarks);
}

}  // namespace
}  // namespace qavlexo::test
