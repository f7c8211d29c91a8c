/*
 * Corrects each line by a word list and writes it out, reading a word broken by a hyphen at the
 * line end as one. The second half of such a word is corrected together with the first, waits in
 * the carried list and opens the next line, so lines must be taken in page order. All lines share
 * one set of buffers and one lattice, carved from the scratch memory.
 */
#include <utility>

#include "correction/dictionary/line_words.h"
#include "correction/dictionary/long_s.h"
#include "correction/dictionary/pages.h"
#include "correction/dictionary/punctuation.h"
#include "correction/glyphs/line.h"

namespace qavlexo::dictionary {
namespace {

// Each correction overwrites `output`, so its result must be copied to `line` or `carried` before
// the next one.
struct LineBuffers {
  std::array<ResultChar, kMaxCharsPerLine> joined;
  std::array<OutputChar, kMaxOutputChars> output;
  std::array<CorrectedChar, kMaxOutputChars> line;
  std::array<CorrectedChar, kMaxOutputChars> carried;
};

struct PageCorrector {
  const WordList& list;
  CandidateLattice lattice;
  LineBuffers& buffers;
  BoundedList<CorrectedChar> line;     // the line being put together
  BoundedList<CorrectedChar> carried;  // the rest of a word that began on the line before
  int carriedSources;                  // the recognised characters which that rest stands for
  int longSBound;                      // below it, an f may be a long s
};

bool IsInWord(const ResultChar& character) { return IsWordCharacter(character.codes[0]); }

// Where the word starts that a hyphen at the end of the line breaks. Something must stand before it.
std::optional<int> FindLineEndHyphen(std::span<const ResultChar> line) {
  if (line.empty() || line.back().codes[0] != u'-') return std::nullopt;
  // In "a well-" the walk goes back from the hyphen at 6 to the w at 2.
  int start = line.size() - 1;
  while (start > 0 && IsInWord(line[start - 1])) --start;
  return start > 0 ? std::optional(start) : std::nullopt;
}

std::span<const ResultChar> FindLineStartWord(std::span<const ResultChar> line) {
  return {line.begin(), std::ranges::find_if_not(line, IsInWord)};
}

// The line must not be empty. The rest needs two characters or more and must not start to the
// right of the hyphen's end, and without the hyphen both parts must fit in one line's buffer.
bool CanJoin(std::span<const ResultChar> hyphenated, std::span<const ResultChar> wordEnd) {
  return wordEnd.size() >= 2 && hyphenated.back().right >= wordEnd[0].left &&
         hyphenated.size() - 1 + wordEnd.size() <= kMaxCharsPerLine;
}

// The returned span points into the shared output buffer, and `characters` may come back with a
// smaller count.
std::span<const OutputChar> CorrectWords(PageCorrector& corrector, BoundedList<ResultChar>& characters) {
  OutputLine output{corrector.buffers.output};
  CorrectLineWords(corrector.list, characters, corrector.lattice, output, corrector.longSBound);
  return Items(output);
}

void AppendOutput(BoundedList<CorrectedChar>& line, std::span<const OutputChar> output,
                  std::span<const ResultChar> sources) {
  for (const auto [code, source] : output) {
    // Each source is an index into the list that was corrected, so `sources` must be that same
    // list; a space put in by the correction has no recognised character behind it.
    Append(line, source == kNoSource ? kCorrectedSpace : CorrectedChar{sources[source], code});
  }
}

// The dictionary sees the broken word whole; then its halves go back to their lines.
void CorrectWithWordEnd(PageCorrector& corrector, std::span<const ResultChar> hyphenated,
                        std::span<const ResultChar> wordEnd) {
  BoundedList<ResultChar> joined{corrector.buffers.joined};
  // The whole line goes in, not just the broken word, and only its hyphen is left out.
  for (const ResultChar& character : hyphenated.first(hyphenated.size() - 1)) Append(joined, character);
  for (const ResultChar& character : wordEnd) Append(joined, character);
  const std::span<const OutputChar> output = CorrectWords(corrector, joined);

  // Taken after the correction, which may have shortened the list: with 12 characters left and 4
  // from the next line, that line starts at 8.
  const int firstOfNextLine = joined.count - wordEnd.size();
  const auto lineBreak = std::ranges::find_if(output, [&](OutputChar c) { return c.source >= firstOfNextLine; });
  AppendOutput(corrector.line, {output.begin(), lineBreak}, Items(joined));
  // The hyphen was kept from the dictionary and now closes the first half again.
  Append(corrector.line, AsRecognised(hyphenated.back()));
  AppendOutput(corrector.carried, {lineBreak, output.end()}, Items(joined));
  // Counts recognised characters, not corrected ones, because the next line uses it to skip its
  // own input.
  corrector.carriedSources = wordEnd.size();
}

// The characters from `end` on are half a word, and stay as recognised.
void CorrectInPlace(PageCorrector& corrector, ResultLine& line, int start, int end) {
  // The list lies directly over the line's characters, so the correction changes the page itself.
  BoundedList<ResultChar> words{Chars(line).subspan(start), end - start};
  AppendOutput(corrector.line, CorrectWords(corrector, words), words.slots);
  const std::span<const ResultChar> unfinished = Chars(line).subspan(end);
  for (const ResultChar& character : unfinished) Append(corrector.line, AsRecognised(character));
  // When the words have shrunk, the unfinished half moves down to close the hole. With start 0,
  // end 15 and 20 characters, a loss of two copies the last five to 13 and sets the count to 18.
  // It was appended to the output above, before this move.
  if (start + words.count < end) {
    std::ranges::copy(unfinished, words.end());
    correction::SetCharCount(line, start + words.count + unfinished.size());
  }
}

void CorrectLine(PageCorrector& corrector, ResultLine& line, std::span<const ResultChar> nextLine,
                 CorrectedLine& corrected) {
  corrector.line.count = 0;
  for (const CorrectedChar& character : corrector.carried) Append(corrector.line, character);
  // Taken and reset in one step, since this line may set a new count for the next.
  const int start = std::exchange(corrector.carriedSources, 0);
  corrector.carried.count = 0;

  // Leaves out the characters that were already corrected with the line before.
  const std::span<const ResultChar> own = Chars(line).subspan(start);
  const std::optional<int> brokenWord = FindLineEndHyphen(own);
  // The broken word is tested first because CanJoin reads the last character of the line.
  if (const auto wordEnd = FindLineStartWord(nextLine); brokenWord && CanJoin(own, wordEnd)) {
    CorrectWithWordEnd(corrector, own, wordEnd);
  } else {
    // A half that cannot be joined is kept from the dictionary; with no broken word the range runs
    // to the end of the line.
    CorrectInPlace(corrector, line, start, start + brokenWord.value_or(own.size()));
  }

  if (WriteLine(Items(corrector.line), corrected)) return;
  WriteLineAsRecognised(line, corrected);
  // Nothing is carried over from a line written as recognised, so the next line is corrected from
  // its own first character.
  corrector.carried.count = corrector.carriedSources = 0;
}

}  // namespace

bool CorrectAlphabeticPage(const WordList& list, PageResult& page, WorkMemory scratch, CorrectedPage& corrected) {
  LineBuffers* buffers = CarveRecord<LineBuffers>(scratch);
  const CandidateLattice lattice = CarveLattice(list, kMaxCharsPerLine, scratch);
  // Too little scratch memory ends the work before any output line is started.
  if (!buffers || AnyMissing(lattice)) return false;
  PageCorrector corrector{
      list, lattice, *buffers, {buffers->line}, {buffers->carried}, 0, LongSConfidenceBound(list, page)};

  StartLines(page, corrected);
  for (int index = 0; index < page.lineCount; ++index) {
    // The last line gets an empty successor, so a hyphen at its end finds nothing to join.
    const auto nextLine = index + 1 < page.lineCount ? Chars(page.lines[index + 1]) : std::span<ResultChar>();
    CorrectLine(corrector, page.lines[index], nextLine, corrected.lines[index]);
  }
  return true;
}

}  // namespace qavlexo::dictionary
