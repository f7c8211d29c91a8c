#include "correction/dictionary/line_words.h"

#include "correction/dictionary/caron_e.h"
#include "correction/dictionary/long_s.h"
#include "correction/dictionary/punctuation.h"
#include "correction/dictionary/ringless_u.h"
#include "correction/dictionary/word_repair.h"

namespace qavlexo::dictionary {
namespace {

Word ChosenWord(CandidateLattice lattice) {
  Word word;
  for (const LatticePosition& position : lattice) word.codes[word.length++] = ChosenCode(position);
  return word;
}

Word CorrectWord(const WordList& list, std::span<const ResultChar> recognised, CandidateLattice lattice, int longSBound,
                 int smallLetterHeight) {
  for (size_t i = 0; i < recognised.size(); ++i) FillAlphabeticPosition(list, recognised[i], lattice[i]);
  const bool found = SearchWordCandidates(list, lattice);
  Word word = ChosenWord(lattice);
  if (!found) {
    const std::optional<Word> repaired = CorrectWordByLength(list, TextOf(word), recognised);
    if (!repaired) {
      const std::span<char16_t> codes = std::span(word.codes).first(word.length);
      ReadHookedLettersForCaronE(list, codes, recognised);
      ReadFilledAsForRinglessUs(list, codes, recognised, smallLetterHeight);
      return word;
    }
    word = *repaired;
  }
  if (longSBound > 0) ReadWeakFsAsLongS(list, recognised, longSBound, word);
  NormalizeWordCase(std::span(word.codes).first(word.length), LanguageOf(list));
  return word;
}

// The recognised character whose box goes to the one at `index`. A joined letter takes its last piece, except at the
// start, so that the word keeps its extent.
int SourceOf(const Word& word, int index) {
  const EditSpan& edit = word.edit;
  if (index < edit.position) return index;
  if (index >= edit.position + edit.outputCount) return index + edit.sourceCount - edit.outputCount;
  return edit.position == 0 ? 0 : edit.position + edit.sourceCount - 1;
}

}  // namespace

void CorrectLineWords(const WordList& list, BoundedList<ResultChar>& line, CandidateLattice lattice, OutputLine& output,
                      int longSBound) {
  FixCharactersInLine(line, LanguageOf(list));
  const int smallLetterHeight = SmallLetterHeight(Items(line));
  for (int start = 0; start < line.count;) {
    int length = 0;
    while (start + length < line.count && IsWordCharacter(line[start + length].codes[0])) ++length;
    if (length == 0) {
      const char16_t code = line[start].codes[0];
      Append(output, {code, code == u' ' ? kNoSource : int16_t(start)});
    } else {
      const Word word =
          CorrectWord(list, Items(line).subspan(start, length), lattice.first(length), longSBound, smallLetterHeight);
      for (int i = 0; i < word.length; ++i) Append(output, {word.codes[i], int16_t(start + SourceOf(word, i))});
    }
    start += std::max(length, 1);
  }
  FixDigitLetterConfusions(output, LanguageOf(list));
}

}  // namespace qavlexo::dictionary
