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

// Heavy typing fills counters and closes gaps, so that m and a come as n, z as s, e as o, s as e, and the hook of
// š and č reads as the one of ě. A word with two such letters is past the repair of one letter: only the confusions
// that the language's file carries lead it back.
TEST(Typescript, BlottedLettersAreReadBackFromTheLanguagesLists) {
  const Blot kBlots[] = {
      {"czech", "[n]ísto", "místo"},
      {"czech", "[n][n]tka", "matka"},
      {"czech", "[n]ě[ě]ťan", "měšťan"},
      {"czech", "[s]n[n]čit", "značit"},
      {"english", "[n]o[n]ent", "moment"},
      {"german", "B[n]u[o]r", "Bauer"},
      // Ten letters: the Italian list holds every form of that length.
      {"italian", "allogg[l]ate", "alloggiate"},
      {"italian", "situa[s]ione", "situazione"},
  };
  for (const Blot& blot : kBlots) {
    const std::string knowledge = ReadFile(DataFolder() + "/knowledge_" + blot.language + ".dat");
    ASSERT_FALSE(knowledge.empty()) << blot.language;
    const auto page = PageOf(blot.recognised);
    EXPECT_EQ(TextOf(*Correct(knowledge, *page)), blot.expected) << blot.language << ' ' << blot.recognised;
  }
}

}  // namespace
}  // namespace qavlexo::test
