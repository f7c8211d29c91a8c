/*
 * Measures how many words of real prose come out wrong, first after the rules and then after the
 * dictionary. ReadInEveryFace typesets a language's text in six faces and two sizes, lets a test's
 * function spoil the recognised lines, and runs both stages on the same page, counting after each.
 * The tests differ in what they spoil and in how the two tallies must compare, with each other or
 * with the number of words spoilt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "correction/dictionary/fixtures.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using Words = std::vector<std::string>;

struct Prose {
  LanguageId language;
  std::string name;
};

const Prose kProse[] = {{LanguageId::kEnglish, "english"}, {LanguageId::kGerman, "german"},
                        {LanguageId::kFrench, "french"},   {LanguageId::kPolish, "polish"},
                        {LanguageId::kTurkish, "turkish"}, {LanguageId::kRussian, "russian"}};

// Only the first line of the file is used. Without a line break find gives npos, and substr then
// returns the whole text.
std::string Load(const Prose& prose) {
  const std::string text = ReadFile(SourceFolder() + "/tests/correction/rules/prose/" + prose.name + ".txt");
  return text.substr(0, text.find('\n'));
}

Words Split(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

struct Tally {
  int words = 0;
  int wrong = 0;
  std::string misreadings;
};

// Compares the words as bags, whatever their order, and each word read answers for one printed
// word only. With "the cat the" printed and "the cat teh" read, the second "the" finds no partner:
// three words, one wrong, and "teh" among the misreadings.
void CountWrongWords(const std::string& printed, const std::string& line, Tally& tally) {
  Words read = Split(line);
  for (const std::string& word : Split(printed)) {
    ++tally.words;
    const auto found = std::ranges::find(read, word);
    if (found == read.end()) {
      ++tally.wrong;
    } else {
      read.erase(found);
    }
  }
  for (const std::string& word : read) tally.misreadings += word + ' ';
}

struct Tallies {
  Tally afterRules, afterDictionary;
};

// `spoil` sees each line before the rules do.
template <class Spoil>
Tallies ReadInEveryFace(const Prose& prose, Spoil spoil) {
  const std::string knowledge = ReadFile(DataFolder() + "/knowledge_" + prose.name + ".dat");
  Tallies tallies;
  for (const std::string face :
       {"Liberation Serif", "Liberation Sans", "Liberation Mono", "DejaVu Serif", "DejaVu Sans", "PT Serif"}) {
    for (const char* size : {" 10", " 12"}) {
      const std::vector<TypesetLine> printed = Typeset(Load(prose), {.font = face + size, .width = 1900});
      const auto page = RecognisedPage(prose.language, printed);
      // std::ref hands on the one spoil object instead of a copy for each page, so any state it
      // holds lasts through all twelve settings.
      std::ranges::for_each(Lines(*page), std::ref(spoil));
      CorrectByRules(*page);
      // RecognisedPage makes one line for each typeset line, so the same index finds the printed
      // text.
      for (int i = 0; i < page->lineCount; ++i) {
        CountWrongWords(printed[i].text, ToUtf8(TextOf(page->lines[i])), tallies.afterRules);
      }
      // The corrected text is matched by line number too, so its line breaks must fall where the
      // printed ones do.
      std::istringstream corrected(TextOf(*Correct(knowledge, *page)));
      std::string line;
      for (int i = 0; std::getline(corrected, line); ++i)
        CountWrongWords(printed[i].text, line, tallies.afterDictionary);
    }
  }
  return tallies;
}

TEST(Prose, GetsItsSpacesAndCaseFromShapesAlone) {
  for (const Prose& prose : kProse) {
    const auto [tally, corrected] = ReadInEveryFace(prose, [](ResultLine&) {});
    RecordProperty(prose.name, std::to_string(tally.wrong) + " of " + std::to_string(tally.words));
    // At most one word in a hundred may be wrong: 12 of 1200 pass, 13 do not.
    EXPECT_LE(100 * tally.wrong, tally.words) << prose.name << ": " << tally.misreadings;
    EXPECT_LE(corrected.wrong, tally.wrong) << prose.name << ": " << corrected.misreadings;
  }
}

// Needs a free slot behind the last character. The tail moves up by one, copied from its end
// because source and target overlap, which leaves a copy of the letter in the second slot. So both
// pieces keep its confidence, and the second its right edge. A letter 20 wide that starts at 100
// becomes a piece from 100 to 112 and another from 114.
void BreakLetter(ResultLine& line, int index, char16_t left, char16_t right) {
  std::copy_backward(line.chars + index, line.chars + line.charCount, line.chars + line.charCount + 1);
  ++line.charCount;
  ResultChar& first = line.chars[index];
  ResultChar& second = line.chars[index + 1];
  first.right = int16_t(first.left + 3 * Width(first) / 5);
  first.codes[0] = left;
  second.left = int16_t(first.right + 2);
  second.codes[0] = right;
}

// The classifier reports shapes, and a round letter comes as the digit, a tall stroke as l or 1.
char16_t LookAlikeOf(char16_t code) {
  // The lines have been through ShapeCode, which reports a printed o or O as 0, so a round letter
  // reaches this table as 0 and leaves it as O.
  constexpr std::pair<char16_t, char16_t> kLookAlikes[] = {{u'l', u'1'}, {u'1', u'l'}, {u'o', u'0'},
                                                           {u'O', u'0'}, {u'0', u'O'}, {u'Ы', u'l'}};
  const auto found = std::ranges::find(kLookAlikes, code, &std::pair<char16_t, char16_t>::first);
  return found == std::end(kLookAlikes) ? 0 : found->second;
}

// Misreads, without much confidence, at most one character of a word. Returns the number of words spoilt.
int PutInLookAlikes(ResultLine& line) {
  int spoilt = 0;
  for (int i = 0; i < line.charCount; ++i) {
    ResultChar& glyph = line.chars[i];
    const char16_t code = glyph.codes[0];
    if (!LookAlikeOf(code)) continue;
    // Runs from 25 to 50 with the position, always below kClearWinner, and is the same on every
    // run. It is set before BreakLetter, which copies it to both pieces.
    glyph.confidence = int16_t(25 + i % 26);
    glyph.codes[0] = LookAlikeOf(code);
    if (code == u'Ы') BreakLetter(line, i, u'Ь', u'l');
    ++spoilt;
    while (i < line.charCount && line.chars[i].codes[0] != u' ') ++i;
  }
  return spoilt;
}

// French fares worst, as its rules leave a 1 at the start of a word to the dictionary.
TEST(Prose, HasFewerLookAlikeErrorsAfterTheRules) {
  for (const Prose& prose : kProse) {
    int spoilt = 0;
    const auto [tally, corrected] = ReadInEveryFace(prose, [&](ResultLine& line) { spoilt += PutInLookAlikes(line); });
    RecordProperty(prose.name, std::to_string(spoilt) + " to " + std::to_string(tally.wrong) + " to " +
                                   std::to_string(corrected.wrong));
    // The limit is a fifth of the spoilt words, or all of them for French: with 100 spoilt, fewer
    // than 20 may stay wrong. With none spoilt the limit is 0 and the check fails.
    EXPECT_LT(tally.wrong, spoilt / (prose.language == LanguageId::kFrench ? 1 : 5))
        << prose.name << ": " << tally.misreadings;
    EXPECT_LE(corrected.wrong, tally.wrong) << prose.name << ": " << corrected.misreadings;
  }
}

// Breaks m into rn, and the Cyrillic en into ghe and te, once in a word.
void PutInBrokenLetters(ResultLine& line) {
  for (int i = 0; i < line.charCount; ++i) {
    const char16_t code = line.chars[i].codes[0];
    // The capital stands for the small letter as well, since ShapeCode reports both as the
    // capital.
    if (code != u'm' && code != u'Н') continue;
    line.chars[i].confidence = int16_t(25 + i % 26);
    BreakLetter(line, i, code == u'm' ? u'r' : u'Г', code == u'm' ? u'n' : u'Т');
    while (i < line.charCount && line.chars[i].codes[0] != u' ') ++i;
  }
}

// Words of two letters, and those longer than the language's list, stay broken.
TEST(Prose, HasFewerBrokenLettersAfterTheDictionary) {
  for (const Prose& prose : kProse) {
    const auto [tally, corrected] = ReadInEveryFace(prose, PutInBrokenLetters);
    RecordProperty(prose.name, std::to_string(tally.wrong) + " to " + std::to_string(corrected.wrong));
    // Whole numbers for less than two thirds: of 90 words wrong after the rules, at most 59 may
    // remain.
    EXPECT_LT(3 * corrected.wrong, 2 * tally.wrong) << prose.name << ": " << corrected.misreadings;
  }
}

}  // namespace
}  // namespace qavlexo::test
