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

// No Czech word holds ě at its start or after a letter other than b, d, f, m, n, p, t and v. There a doubtful ě is
// the hook of a š, č or ž: the one that makes a stored word, also in words too short for the lattice, or else the one
// that its other readings offer, as in words too long for the list.
TEST(Typescript, CaronEWhereNoneCanStandIsAHookedLetter) {
  const Blot kHooks[] = {
      {"czech", "ko[ěš]", "koš"},
      {"czech", "[ěč]aj", "čaj"},
      {"czech", "[ě.]e", "že"},  // no hook among its readings, but the list knows the word
      {"czech", "a[ěž]", "až"},  // the readings go first where two letters make stored words
      {"czech", "[Ěž]ák", "Žák"},
      {"czech", "pokra[ěč]ování", "pokračování"},
      {"czech", "[ě.]x", "ěx"},                  // neither the list nor the readings say which
      {"czech", "neodm[ěš]něný", "neodměněný"},  // an ě may stand after m
      {"czech", "Ň[ěš]kdo", "Ňěkdo"},            // after a misread caron the ě is a real one
      {"czech", "1[ěš]lo", "1ělo"},              // a digit is a misread letter, and may be one of those
      {"czech", "s[ěe]", "sě"},                  // a reading without a hook makes a stored word
      {"czech", "k[ěeš]", "kě"},
      {"german", "ko[ěš]", "koě"},
  };
  ExpectReadBack(kHooks);
}

TEST(Typescript, CaronEReadWithConfidenceStays) {
  const std::string knowledge = ReadFile(DataFolder() + "/knowledge_czech.dat");
  const auto page = PageOf("ko[ěš]", /*doubtful=*/60);
  EXPECT_EQ(TextOf(*Correct(knowledge, *page)), "koě");
}

// A filled a reads as ů, but a ring would rise above the small letters beside it. Every character of these lines
// stands as high as the others, unless the case raises the ů by a ring's height.
TEST(Typescript, RinglessUIsTheFilledAOfAStoredWord) {
  const struct {
    const char* language;
    const char* recognised;
    int doubtful;
    bool withRing;
    const char* expected;
  } kCases[] = {
      {"czech", "p[ů*]n se ozve", 40, false, "pan se ozve"},  // no taller than the small letters beside it
      {"czech", "p[ů*]n se ozve", 40, true, "půn se ozve"},   // its ring is there
      {"czech", "p[ů*]n se ozve", 60, false, "půn se ozve"},  // read with confidence
      {"czech", "d[ů*]l se ozve", 40, false, "důl se ozve"},  // a stored word as it reads
      {"czech", "[ů*]x se ozve", 40, false, "ůx se ozve"},    // no stored word with an a
      {"czech", "p[ů*]n", 40, false, "půn"},                  // one small letter is no measure of the line
      {"german", "d[ů*]s ist es", 40, false, "das ist es"},   // a ů that cannot stand there
  };
  for (const auto& [language, recognised, doubtful, withRing, expected] : kCases) {
    const std::string knowledge = ReadFile(DataFolder() + "/knowledge_" + language + ".dat");
    const auto page = PageOf(recognised, doubtful);
    ResultChar& u = page->lines[0].chars[std::string_view(recognised).starts_with('[') ? 0 : 1];
    if (withRing) u.top -= 8;
    EXPECT_EQ(TextOf(*Correct(knowledge, *page)), expected) << recognised << ' ' << doubtful << ' ' << withRing;
  }
}

// A Spanish exclamation opens with ¡, which the classifier finds as like an i as the i itself, and which starts about
// where the small letters do. At a word's start before a capital, a doubtful i or l that may be the sign and starts
// lower than the capital is the sign; one as high as the capital is the I of a word in capitals, and elsewhere, and in
// other languages, it stays a letter.
TEST(Typescript, InvertedExclamationMarkBeforeACapitalIsTheSign) {
  const struct {
    Blot blot;
    int16_t top;  // of the doubtful characters, in a line whose letters stand from 0 to 20
  } kMarks[] = {
      {{"spanish", "[i¡]Por fin", "¡Por fin"}, 6}, {{"spanish", "\"[l¡]Basta", "\"¡Basta"}, 6},
      {{"spanish", "[i¡]ba", "iba"}, 6},           {{"spanish", "[i]Por", "iPor"}, 6},
      {{"english", "[i¡]Pod", "ipod"}, 6},         {{"spanish", "con [l¡]VA", "con lVA"}, 0},
      {{"spanish", "el [l¡]PC", "el lPC"}, 1},
  };
  const std::string knowledge[] = {ReadFile(DataFolder() + "/knowledge_spanish.dat"),
                                   ReadFile(DataFolder() + "/knowledge_english.dat")};
  constexpr int kDoubtful = 40;
  for (const auto& [blot, top] : kMarks) {
    const auto page = PageOf(blot.recognised, kDoubtful);
    for (ResultChar& character : Chars(page->lines[0])) {
      if (character.confidence == kDoubtful) character.top = top;
    }
    const std::string& list = knowledge[std::string_view(blot.language) == "spanish" ? 0 : 1];
    EXPECT_EQ(TextOf(*Correct(list, *page)), blot.expected) << blot.recognised << " from " << top;
  }
}

}  // namespace
}  // namespace qavlexo::test
