/*
 * Corrects a page in Chinese, Japanese or Korean, giving one character for each recognised one.
 * The page's characters are gathered in one list, whose indices are also those of the output pool.
 * Each passage of that list is then read in runs through a single lattice, which is refilled for
 * every run and holds the chosen reading until it is copied out.
 */
#include "correction/dictionary/pages.h"
#include "correction/dictionary/segmentation.h"
#include "correction/glyphs/scripts.h"

namespace qavlexo::dictionary {
namespace {

constexpr int kLeastRunLimit = 50;

struct RunCorrector {
  const WordList& list;
  CandidateLattice lattice;  // as long as a run may be
  std::span<int> wordLengths;
  WorkMemory scratch;
};

// These two leave the reading in `chosen`. They return the last word boundary before the run's end, or 0.

int CorrectCjkRun(const RunCorrector& corrector, CandidateLattice run) {
  const std::span<int> wordLengths = corrector.wordLengths.first(run.size());
  SearchBestSegmentation(corrector.list, run, corrector.scratch, wordLengths);
  // Word lengths of 2, 3 and 2 in a run of 7 move the boundary to 2 and then to 5, where the last
  // word starts. A single word that fills the run leaves 0.
  int boundary = 0;
  while (boundary + wordLengths[boundary] < std::ssize(run)) boundary += wordLengths[boundary];
  return boundary;
}

int CorrectKoreanRun(const RunCorrector& corrector, CandidateLattice run) {
  const auto isInWord = [](const LatticePosition& position) {
    return correction::IsHangulOrHanja(position.candidates[0].code);
  };
  int boundary = 0;
  for (auto word = std::ranges::find_if(run, isInWord); word != run.end();) {
    const auto end = std::find_if_not(word, run.end(), isInWord);
    // The result can be ignored, as a word without a stored reading has its recognised characters
    // in `chosen`.
    std::ignore = BestKoreanWord(corrector.list, {word, end});
    // A word that touches the run's end may go on beyond it, so the boundary stays at the end of
    // the word before.
    if (end != run.end()) boundary = end - run.begin();
    word = std::find_if(end, run.end(), isInWord);
  }
  return boundary;
}

// A full run may have cut its last word short, so the next run reads that word again.
void CorrectPassage(const RunCorrector& corrector, std::span<const ResultChar* const> recognised,
                    CorrectedChar* corrected) {
  const auto correctRun = IsKorean(LanguageOf(corrector.list)) ? CorrectKoreanRun : CorrectCjkRun;
  while (!recognised.empty()) {
    const CandidateLattice run = corrector.lattice.first(std::min(recognised.size(), corrector.lattice.size()));
    for (size_t i = 0; i < run.size(); ++i) FillCjkPosition(corrector.list, *recognised[i], run[i]);
    const int boundary = correctRun(corrector, run);
    // Without a boundary the whole run is kept, or the loop would never advance. With a limit of
    // 50 and a passage of 80, a boundary at 47 keeps 47 characters, and the next run takes the
    // other 33 and keeps them all.
    const size_t kept = run.size() == corrector.lattice.size() && boundary > 0 ? boundary : run.size();
    for (size_t i = 0; i < kept; ++i) *corrected++ = {*recognised[i], ChosenCode(run[i])};
    recognised = recognised.subspan(kept);
  }
}

// Chinese and Japanese words run on over the line ends of a zone.
bool EndsPassage(const WordList& list, const PageResult& page, int line) {
  return IsKorean(LanguageOf(list)) || line + 1 == page.lineCount ||
         page.lines[line + 1].zoneIndex != page.lines[line].zoneIndex;
}

}  // namespace

bool CorrectCjkPageByDictionary(const WordList& list, const PageResult& page, WorkMemory scratch,
                                CorrectedPage& corrected) {
  // A run is longer than the longest stored word: a longest word of 8 gives 50, one of 60 gives
  // 65.
  const int runLimit = std::max(kLeastRunLimit, list.maxLength + 5);
  BoundedList<const ResultChar*> characters{CarveArray<const ResultChar*>(scratch, kMaxCharsPerPage)};
  const CandidateLattice lattice = CarveLattice(list, runLimit, scratch);
  const std::span<int> wordLengths = CarveArray<int>(scratch, runLimit);
  if (!IsCjk(LanguageOf(list)) || AnyMissing(characters.slots, lattice, wordLengths)) return false;
  const RunCorrector corrector{list, lattice, wordLengths, scratch};

  corrected.lineCount = page.lineCount;
  for (int index = 0, passageStart = 0; index < page.lineCount; ++index) {
    const ResultLine& line = page.lines[index];
    corrected.lines[index] = {corrected.pool.data() + characters.count, line.charCount, line.charCount, line.zoneIndex};
    for (const ResultChar& character : Chars(line)) {
      if (!Append(characters, &character)) return false;
    }
    if (!EndsPassage(list, page, index)) continue;
    CorrectPassage(corrector, Items(characters).subspan(passageStart), corrected.pool.data() + passageStart);
    passageStart = characters.count;
  }
  return true;
}

}  // namespace qavlexo::dictionary
