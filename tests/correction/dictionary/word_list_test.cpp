/*
 * Checks the word lists themselves: the letter codes, the lookup, the validation of a knowledge
 * file, the shipped language files and the tools that build lists. Most tests make a file in
 * memory with KnowledgeOf, validate it and look words up through FirstListOf, whose result is a
 * view, so the file's string has to outlive it. The last tests stop earlier and compare the
 * expanded forms or the words of a recipe directly.
 */
#include <gtest/gtest.h>

#include "base/language_files.h"
#include "correction/correction.h"
#include "correction/dictionary/fixtures.h"
#include "knowledge/inflection.h"
#include "knowledge/recipe.h"
#include "platform/unicode.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using namespace dictionary;
using enum LanguageId;

TEST(LetterCodes, AreThoseOfTheFileFormat) {
  // Code 0 belongs to both ¡ and Ё, so the way back needs the language, as the two calls with code
  // 0 show. Characters without a code of their own, such as a digit or 中, share 0xF0.
  const std::pair<char16_t, int> codes[] = {{u'¡', 0},    {u'ÿ', 0x3F}, {u'Ā', 0x40}, {u'a', 0x61}, {u'ā', 0x7B},
                                            {u'ỹ', 0xE9}, {u'Ё', 0},    {u'ӯ', 0xEE}, {u'_', 0xF0}, {u'7', 0xF0},
                                            {u'×', 0xF0}, {u'ѐ', 0xF0}, {u'中', 0xF0}};
  for (const auto& [letter, code] : codes) EXPECT_EQ(MapDictCode(letter), code) << int(letter);
  EXPECT_EQ(UnmapDictCode(0, kEnglish), u'¡');
  EXPECT_EQ(UnmapDictCode(0, kRussian), u'Ё');
  EXPECT_EQ(UnmapDictCode(0xEF, kRussian), std::nullopt);

  int pairs = 0;
  // The bound leaves out 0xFFFF: with <= the 16-bit counter would wrap to 0 and the loop would not
  // end.
  for (char16_t letter = 0; letter < 0xFFFF; ++letter) {
    const char16_t small = Lowered(letter, kEnglish);
    pairs += small != letter;
    // Each letter that has a small form must come back from it unchanged, and the small form must
    // have a code, since lists are stored in small letters.
    EXPECT_TRUE(small == letter || (Raised(small, kEnglish) == letter && MapDictCode(small) != kNoLetterCode));
  }
  // Pins the size of the case tables: a pair added or lost there changes this count.
  EXPECT_EQ(pairs, 172);
}

TEST(WordList, MatchesWrittenWordsAndTheStartOfOthers) {
  struct Case {
    LanguageId language;
    std::string words;
    std::vector<std::pair<std::u16string, int>> matches;
  };
  // The code of é lies below that of a, and that of ł above.
  const Case cases[] = {
      {kPolish,
       "łasa lasy lésa lała Lato ¡¡ a",
       {{u"lato", 4},
        {u"lésa", 4},
        {u"lała", 4},
        {u"łasa", 4},
        {u"¡¡", 2},
        {u"a", 1},
        {u"lasa", 3},
        {u"la5y", 2},
        {u"masy", 0},
        {u"las", 0}}},
      {kRussian, "Ёлка елка ёжик", {{u"ёлка", 4}, {u"елка", 4}, {u"ежик", 1}, {u"Ёлка", 0}}},
      {kTurkish, "IŞIK İzin", {{u"ışık", 4}, {u"izin", 4}, {u"işik", 1}, {u"ızın", 1}}},
      {kChineseSimplified, "中国 中华 国家 中国人", {{u"中华", 2}, {u"中国人", 3}, {u"中国入", 2}, {u"申国", 0}}},
      {kFinnish, "", {{u"a", 0}, {u"talo", 0}}}};
  for (const auto& [language, words, matches] : cases) {
    const std::string file = KnowledgeOf({List(language, words)});
    ASSERT_TRUE(ValidateKnowledge(BytesOf(file)));
    for (const auto& [word, length] : matches) EXPECT_EQ(MatchWord(FirstListOf(file), word), length) << ToUtf8(word);
  }
}

TEST(Knowledge, RefusesListsThatNoPageCouldUse) {
  const auto isValid = [](LanguageId first, LanguageId second) {
    // The temporary file lives until the end of this full expression, which is long enough for the
    // view passed on.
    return ValidateKnowledge(BytesOf(KnowledgeOf({List(first, "ab"), List(second, "cd")})));
  };
  EXPECT_TRUE(isValid(kFrench, kGerman));
  EXPECT_TRUE(isValid(kEnglish, kJapanese));
  // One language twice is refused, and so are two CJK languages together. A CJK list passes beside
  // English but not beside French.
  EXPECT_FALSE(isValid(kEnglish, kEnglish));
  EXPECT_FALSE(isValid(kFrench, kKoreanHangul));
  EXPECT_FALSE(isValid(kJapanese, kChineseSimplified));
}

// The sanitizers see any read outside the file.
TEST(Knowledge, IsRefusedOrHarmlessWhateverItsDamage) {
  const knowledge::Alternatives alternatives{{u'q', u"g"}, {u'申', u"中"}};
  for (const ListContents& list : {List(kEnglish, "go quit quite gone", alternatives, alternatives),
                                   List(kChineseSimplified, "中国 中国人 国家", alternatives, alternatives)}) {
    const std::string sound = KnowledgeOf({list});
    // The only candidate of [q]o is q, so reaching the stored word go takes the look-alike or
    // confusion entries. That way their damaged bytes are read too, not just those of the words.
    const auto page = PageOf("[q]o [q]uit [q]on[a] [申]国人家");
    int refused = 0;
    // Cuts the file at every length from 4 bytes up, and puts four values in turn into every byte
    // from that place on.
    for (size_t at = 4; at < sound.size(); ++at) {
      EXPECT_FALSE(ValidateKnowledge(BytesOf(sound).first(at)));
      for (const char value : {'\0', '\x09', '\x7F', '\xFF'}) {
        std::string damaged = sound;
        damaged[at] = value;
        if (ValidateKnowledge(BytesOf(damaged))) {
          // The corrected text does not matter here; the call only has to finish within bounds and
          // keep the number of lines.
          Correct(damaged, *page);
        } else {
          ++refused;
        }
      }
    }
    // There are fewer than 4 * size damaged copies, so more than a quarter of them must be
    // refused. This keeps the test from passing with a validation that lets nearly everything
    // through.
    EXPECT_GT(refused, std::ssize(sound));
  }
}

TEST(KnowledgeFiles, HoldTheWordsOfTheirLanguages) {
  const std::map<LanguageId, std::u16string> samples{{kEnglish, u"Marie"},
                                                     {kFrench, u"aujourd"},
                                                     {kGerman, u"Größe"},
                                                     {kItalian, u"sì"},
                                                     {kSpanish, u"vía"},
                                                     {kPortuguese, u"ações"},
                                                     {kDutch, u"huizen"},
                                                     {kDanish, u"størrelse"},
                                                     {kNorwegian, u"første"},
                                                     {kSwedish, u"böckerna"},
                                                     {kHungarian, u"házban"},
                                                     {kLatvian, u"grāmatām"},
                                                     {kLithuanian, u"žmonių"},
                                                     {kPolish, u"książką"},
                                                     {kTurkish, u"IŞIKLAR"},
                                                     {kCzech, u"řekami"},
                                                     {kRussian, u"Ёлками"},
                                                     {kUkrainian, u"їхніми"},
                                                     {kUzbekCyrillic, u"ўзбек"},
                                                     {kJapanese, u"ありがたみ"},
                                                     {kChineseSimplified, u"图书馆"},
                                                     {kChineseTraditional, u"圖書館"}};
  for (const LanguageFiles& language : kLanguageFiles) {
    SCOPED_TRACE(language.knowledge);
    const std::string file = ReadFile(DataFolder() + '/' + std::string(language.knowledge));
    ASSERT_TRUE(ValidateKnowledge(BytesOf(file)));
    EXPECT_LE(file.size(), kMaxKnowledgeBytes);
    const WordList list = FirstListOf(file);
    EXPECT_EQ(LanguageOf(list), language.id);
    // A language without a sample must have an empty list, so whoever gives such a language words
    // must add a sample above. The check for the key comes first because at() throws on a missing
    // one.
    EXPECT_TRUE(samples.contains(language.id) ? IsStoredInLowerCase(list, samples.at(language.id))
                                              : list.groupCount == 0);
  }
}

// A group of one length and first letter holds 32,767 words. Where a language has more, the length stays, and the
// words left out are the last of those that no look-alike, confusion or merge would take for another stored word.
TEST(KnowledgeFiles, KeepTheWordsThatCorrectionWouldDamageWhereAGroupOverflows) {
  // The loop adds 32,768 five-letter words with x, and xperi makes 32,769, so two must go. The
  // last word is xhppp, and all those after xhooo contain a p, which the confusion may turn into
  // the o of another stored word. That leaves xhooo and xhoon as the last two that can be spared.
  ListContents list = List(kEnglish, "abc abcdef xped xperi", {}, {{u'p', u"o"}});
  for (int n = 0; n <= INT16_MAX; ++n) {
    // Takes one hexadecimal digit of n as a letter from a to p: 0 gives xaaaa and 0x7FFF gives
    // xhppp. With the highest digit first, the words come in alphabetical order.
    const auto letter = [n](int place) { return char16_t(u'a' + (n >> 4 * place) % 16); };
    list.words.push_back({u'x', letter(3), letter(2), letter(1), letter(0)});
  }
  const std::string file = KnowledgeOf({list});  // the list points into it
  const WordList stored = FirstListOf(file);
  // The overflow of the five-letter group must not cost the list its longer words.
  EXPECT_EQ(stored.maxLength, 6);
  for (const std::u16string_view word : {u"abc", u"xaaaa", u"xhoom", u"xhppp", u"xperi", u"abcdef"}) {
    EXPECT_TRUE(IsStored(stored, word)) << ToUtf8(word);
  }
  // The p of xhppp may have been an o, and xperi may be the xped of a worn d.
  EXPECT_FALSE(IsStored(stored, u"xhooo"));
  EXPECT_FALSE(IsStored(stored, u"xhoon"));
}

TEST(KnowledgeFiles, InflectStemsByTheirAffixRules) {
  const std::string affixes =
      "SET ISO8859-1\nNEEDAFFIX !\nFORBIDDENWORD *\nPFX U Y 1\nPFX U 0 un .\n"
      "SFX D Y 2\nSFX D y ied [^aeiou]y\nSFX D 0 ed [aeiou]y\nSFX R N 1\nSFX R 0 er/S .\nSFX S Y 1\nSFX S 0 s .\n";
  std::string forms;
  knowledge::ExpandSpellingDictionary(affixes, "4\ntry/DU\nplay/DR!\ncaf\xE9/S po:noun\nbad/S*\n", 6,
                                      [&](std::u16string_view form) { forms += ToUtf8(form) + ' '; });
  // The limit of 6 letters drops untried and players. The bare play is missing because its ! flag
  // demands an affix, and bad because its * flag forbids it. The byte E9 becomes é through the SET
  // line.
  EXPECT_EQ(forms, "try untry tried played player café cafés ");
}

TEST(KnowledgeFiles, KeepTheLongerWordsThatTheListWouldDamage) {
  std::vector<std::string> sources;
  const ListContents list = knowledge::FollowRecipe(
      u"[german]\nlongest 4\nadd made Marie Maren l'ami\n[dutch]\nadd huis", u"german", kGerman, sources);
  // Marie has five letters but stays, since its ri may be read as a d, which gives the stored
  // made. Maren has no such neighbour and goes. Of l'ami only ami is kept, and the section of the
  // other language adds nothing.
  EXPECT_EQ(list.words, (std::vector<std::u16string>{u"made", u"ami", u"marie"}));
}

TEST(KnowledgeFiles, StoreTheOldEndingsOfTheWordsThatHaveTheNewOnes) {
  std::vector<std::string> sources;
  // With 8 letters disaient is too long to be stored, so it yields no disois either, though that
  // would fit. The bare aient is kept but gets no old forms, and paraît comes too late for them.
  const ListContents list = knowledge::FollowRecipe(
      u"[french]\nlongest 7\nadd mais étaient disaient aient\nold-endings aient>ois,oit,oient aît>oît\nadd paraît",
      u"french", kFrench, sources);
  // Only the words that were stored before the line get old forms, and none longer than the list keeps.
  EXPECT_EQ(list.words,
            (std::vector<std::u16string>{u"mais", u"étaient", u"aient", u"étois", u"étoit", u"étoient", u"paraît"}));
}

}  // namespace
}  // namespace qavlexo::test
