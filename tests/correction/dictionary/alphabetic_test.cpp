#include <gtest/gtest.h>

#include "correction/dictionary/fixtures.h"
#include "correction/dictionary/word_repair.h"
#include "correction/dictionary/word_versions.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

std::vector<int> LeftEdges(const CorrectedLine& line) {
  std::vector<int> edges;
  for (const CorrectedChar& character : Chars(line)) edges.push_back(character.left);
  return edges;
}

TEST(Dictionary, ChoosesTheCheapestStoredReading) {
  const ListContents list =
      List(kEnglish, "also island gone bare hare banana ago", {{u'I', u"l"}, {u'l', u"I"}, {u'q', u"g"}},
           {{u'k', u"h"}, {u'x', u"a"}, {u'z', u"n"}});
  ExpectCorrections({list}, {
                                {"aIso, lsland qone", "also, Island gone"},
                                {"[nhb]are [nbh]are [hb]are", "hare bare hare"},
                                {"[kb]are", "hare"},
                                {"[kb]are", "kare", 60},
                                // No more than half of a word may be guessed.
                                {"b[x][z][x]na b[x][z][x][z]a", "banana bxzxza"},
                                {"aqo", "aqo"},
                            });
  ExpectCorrections({List(kEnglish, "lool", {{u'l', u"1"}, {u'o', u"0"}})}, {{"lo0l lo0x", "1001 lo0x"}});
}

TEST(Dictionary, RepairsLongerWords) {
  ExpectCorrections({List(kEnglish, "modern time first came cone cane bone")},
                    {
                        {"rnodern tiiile", "modern time"},
                        {"moder[m] [a]rst arst", "modern first arst"},
                        // The likelier confusion wins; among equals, the surer place.
                        {"c[e]ne c[q]ne", "cone cone", 54},
                        {"c[e]ne", "cene", 55},
                        {"c[x][x]e", "cxxe"},
                    });
  ExpectCorrections({List(kTurkish, "izmir birim", {})}, {{"lzmir bi[n]m", "İzmir binm"}});
  ExpectCorrections({List(kRussian, "были ёлка")}, {{"бь1ли [е]лка", "были ёлка"}});
}

TEST(Dictionary, LeavesAStoredWordAloneInTheFuzzyMatch) {
  const std::string file = KnowledgeOf({List(kEnglish, "bone cone")});
  const auto page = PageOf("[c]one");
  EXPECT_EQ(TextOf(MatchWordFuzzy(FirstListOf(file), u"cone", Chars(page->lines[0])).value()), u"cone");
}

TEST(Dictionary, RepairsShortWordsByItsTables) {
  ExpectCorrections({List(kEnglish, "tho")}, {{"0f thc, br hfe Tho", "Of the, for life Tho"}});
  ExpectCorrections({List(kGerman, "")}, {{"Lam ini", "kam im"}});
  ExpectCorrections({List(kItalian, "sì")}, {{"11 ll n1a sì dì", "11 Il ma sì di"}});
  ExpectCorrections({List(kRussian, "")}, {{"вь1 БЕ3", "вы БЕЗ"}});
  ExpectCorrections({List(kDutch, "")}, {{"0f thc", "0f thc"}});
}

// Old type sets a long s inside words, which reads as an f; a list that names the s as the f's look-alike takes it
// in a short word of small letters that is no word. A word, a capital, an f at the end, or a list without that
// look-alike keeps what was read.
TEST(Dictionary, ReadsTheLongSOfAShortWordAsAnS) {
  const ListContents list = List(kFrench, "se sa fa sel est font sont ses tas", {{u'f', u"s"}});
  ExpectCorrections({list}, {
                                {"fe fel eft fes", "se sel est ses"},
                                {"font fa taf", "font fa taf"},
                                {"Fe fE f3", "Fe fE f3"},
                            });
  ExpectCorrections({List(kFrench, "se sel")}, {{"fe fel", "fe fel"}});
}

// A page on which several words make a word only with an s for their f was set with a long s, and there a weak f in
// a word that is stored either way is the long s too. A sure f stays, and so does every f of a page without that
// evidence. Where the page has words that are stored with their f only, the bound lies between their f's and the
// long s's.
TEST(Dictionary, ReadsAWeakFAsTheLongSOfItsPage) {
  const ListContents list = List(kFrench, "se est sur sous fous sont font si fi sa fa fertile", {{u'f', u"s"}});
  ExpectCorrections({list}, {
                                {"[f]e e[f]t [f]ur\n[f]ous [f]ont [f]i fa font", "se est sur\nsous sont si fa font"},
                                {"[f]e e[f]t\n[f]ous [f]ont [f]i", "se est\nfous font fi"},
                                {"[f]e e[f]t [f]ur\n[f]ont font", "se est sur\nfont font", 55},
                                {"[f]e e[f]t [f]ur fertile\n[f]ont font", "se est sur fertile\nsont font", 55},
                                // f's that need an s but read as surely as the true f's are no long s's.
                                {"fe eft fur fertile\nfont", "se est sur fertile\nfont"},
                            });
  ExpectCorrections({List(kFrench, "se est sur sous fous")}, {{"[f]e e[f]t [f]ur [f]ous", "fe eft fur fous"}});
}

// Old type ties a c to the e after it, and the pair reads as the ligature it looks like; a word of the ligature's own
// stays as it was read.
TEST(Dictionary, UntiesACAndAnEReadAsOneLetter) {
  ExpectCorrections({List(kFrench, "ce cet cette commerce force")},
                    {{"œ œt œtte commerœ Œtte", "ce cet cette commerce Cette"}, {"sœur cœur forœ", "sœur cœur force"}});
  ExpectCorrections({List(kFrench, "ceci")}, {{"œœi", "œœi"}});
}

// Old type ties the long s to the t or the i after it, the c to the t, and two f's or two long s's together, and
// spread ink runs an e into the s after it or a u into the e; a doubtful glyph that makes no word takes the two
// letters that make one. A sure glyph, a glyph that makes a word, a capital that begins a word, and the glyphs of any
// other language's page stay as they were read.
TEST(Dictionary, PartsTheTiesOfOldTypeAndOfSpreadInk) {
  const ListContents list = List(kFrench, "si les que construire visiter voisin exacte affaires essais vœu");
  ExpectCorrections({list}, {
                                {"l[æ] q[œ] con[û]ruire vi[û]ter [û] voi[G]n exa[â]e a[Œ]aires e[Œ]ais",
                                 "les que construire visiter si voisin exacte affaires essais"},
                                {"conûruire v[œ]u [G].", "conûruire vœu G."},
                            });
  for (const LanguageId language : {kDanish, kGerman, kEnglish, kSpanish}) {
    ExpectCorrections({List(language, "les presst effect visiter es")},
                      {{"l[æ] pr[æ]st e[Œ]ect vi[û]ter [æ]", "læ præst eŒect viûter æ"}});
  }
}

TEST(Dictionary, EvensOutTheCaseOfAWord) {
  const std::pair<std::u16string, std::u16string> cases[] = {{u"WoRd", u"Word"},
                                                             {u"wORD", u"WORD"},
                                                             {u"wOrD", u"wOrD"},
                                                             {u"woRds", u"words"},
                                                             {u"WORds", u"WORds"},
                                                             {u"McDonald", u"Mcdonald"},
                                                             {u"SOMEwHEReS", u"SOMEWHERES"},
                                                             {u"aBc", u"aBc"},
                                                             {u"InterNationAlly", u"internationally"}};
  for (auto [word, expected] : cases) {
    dictionary::NormalizeWordCase(word, kEnglish);
    EXPECT_EQ(ToUtf8(word), ToUtf8(expected));
  }
}

TEST(Dictionary, MendsCharactersByTheirNeighbours) {
  ExpectCorrections({List(kEnglish, "")}, {
                                              {"!he!p! n()t e\\/er", "!help! not ever"},
                                              {"a!b", "a!b"},
                                              {"l think 1 25 l a", "I think 1 25 l a"},
                                              {"'end'. boys' it's", "'end '. boys' it's"},
                                              {"Xl. l1. aXl. V1l)", "XI. l1. aXl. VII)"},
                                          });
  ExpectCorrections({List(kFrench, "")}, {{"ll. 1l) a1l. I'eau 1' x", "II. 11) a1l. l'eau 1' x"}});
  ExpectCorrections({List(kPortuguese, "")}, {{"m€sa € 5€", "mesa € 5€"}});
  // Elsewhere the euro sign is an e only against a letter, with no figure beside it.
  ExpectCorrections({List(kEnglish, "")},
                    {{"th€ tid€s cost €5, 5€ or € 5 in €.", "the tides cost €5, 5€ or € 5 in €."}});
  ExpectCorrections({List(kEnglish, "")}, {{"sales in €m and €bn, €k or th€m", "sales in €m and €bn, €k or them"}});
  ExpectCorrections({List(kGerman, "")}, {{"Di€ €-Kurse", "Die €-Kurse"}});
  ExpectCorrections({List(kRussian, "")}, {{"к€ €5", "к€ €5"}});
}

TEST(Dictionary, GivesRepairedLettersTheBoxesOfTheirSources) {
  const auto page = PageOf("rnodern\ntirne\n[a]rst\nn()t at");
  const auto corrected = Correct(KnowledgeOf({List(kEnglish, "modern time first")}), *page);
  EXPECT_EQ(LeftEdges(corrected->lines[0]), (std::vector{0, 20, 30, 40, 50, 60}));
  EXPECT_EQ(LeftEdges(corrected->lines[1]), (std::vector{0, 10, 30, 40}));
  EXPECT_EQ(LeftEdges(corrected->lines[2]), (std::vector{0, 0, 10, 20, 30}));
  EXPECT_EQ(Width(corrected->lines[3].chars[1]), 18);
  EXPECT_EQ(page->lines[3].charCount, 6);
}

TEST(Dictionary, ReadsAWordAcrossALineEnd) {
  ExpectCorrections({List(kEnglish, "modern time timer")},
                    {
                        {"a rnod-\nern tir-\nne tirne", "a mod-\nern ti-\nme time"},
                        {"n()t rnod-\nern\ntirne", "not mod-\nern\ntime"},
                        {"n()t tirne-", "not tirne-"},
                        {"rnod-\nern", "rnod-\nern"},
                        {"a tirne-\nr tirne", "a tirne-\nr time"},
                    });
}

TEST(Dictionary, KeepsALineThatWouldOutgrowItsRoom) {
  std::string growing;
  for (int word = 0; word < 20; ++word) growing += "br ";
  ExpectCorrections({List(kEnglish, "modern")}, {{growing + "rnod-\nern br", growing + "rnod-\nern for"}});
}

TEST(TwoLists, TakeEachWordFromTheListThatSupportsIt) {
  const ListContents french = List(kFrench, "monde dame main"), english = List(kEnglish, "time mains dome damn");
  const std::vector<Correction> corrections{
      {"rnonde tirne, (tirne) xyzzy", "monde time, (tirne) xyzzy"},
      {"d[o]me", "dome"},
      {"dam[x]", "dame"},
      // English detaches the quotation mark, so the words do not pair.
      {"tirne' rnonde", "tirne' monde"},
      {"n()t tirne", "not time"},
  };
  ExpectCorrections({french, english}, corrections);
  ExpectCorrections({english, french}, corrections);
  // Both change the word, and one character is a smaller change than two.
  ExpectCorrections({List(kFrench, "dame"), List(kEnglish, "darns")}, {{"darn[e]", "darns"}});
}

TEST(TwoLists, MeasureDistanceUpToACap) {
  const auto distance = [](std::string_view from, std::string_view to, int cap) {
    return dictionary::BoundedEditDistance(std::vector<uint8_t>(from.begin(), from.end()),
                                           std::vector<uint8_t>(to.begin(), to.end()), cap);
  };
  EXPECT_EQ(distance("kitten", "sitting", 7), 3);
  EXPECT_EQ(distance("kitten", "sitting", 3), dictionary::kTooDistant);
  EXPECT_EQ(distance("ab", "abcdef", 9), dictionary::kTooDistant);
}

}  // namespace
}  // namespace qavlexo::test
