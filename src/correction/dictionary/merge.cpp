/*
 * Joins two corrected versions of a page into one, line by line and word by word. For each pair of
 * words it finds the recognised characters they came from and lets ChooseWordVersion decide
 * between them. The words must stay in step in both versions and in the recognised line; as soon
 * as they don't, the whole line is taken from the primary version, or as recognised if that does
 * not fit.
 */
#include "base/bounded_list.h"
#include "correction/dictionary/pages.h"
#include "correction/dictionary/word_versions.h"

namespace qavlexo::dictionary {
namespace {

using Characters = std::span<const CorrectedChar>;

// Takes the next word off the front of `rest`; empty when only spaces are left.
Characters TakeWord(Characters& rest) {
  const auto isSpace = [](const CorrectedChar& character) { return character.code == u' '; };
  const auto start = std::ranges::find_if_not(rest, isSpace);
  const auto end = std::find_if(start, rest.end(), isSpace);
  // The space after the word stays in front of `rest`, and the next call skips it.
  rest = {end, rest.end()};
  return {start, end};
}

// Takes the characters that `word` was made from off `rest`; empty when they cannot be told.
std::span<const ResultChar> TakeRecognisedWord(std::span<const ResultChar>& rest, Characters word) {
  std::optional<size_t> start;
  for (size_t index = 0; index < rest.size(); ++index) {
    if (StartAlike(rest[index], word.front())) {
      // A second possible start before an end leaves the word in doubt, as does an end without a
      // start. `rest` moves on only after a find.
      if (start) break;
      start = index;
    }
    if (!EndAlike(rest[index], word.back())) continue;
    if (!start) break;
    const std::span<const ResultChar> found = rest.subspan(*start, index + 1 - *start);
    rest = rest.subspan(index + 1);
    return found;
  }
  return {};
}

bool AppendAll(BoundedList<CorrectedChar>& line, Characters characters) {
  return std::ranges::all_of(characters, [&](const CorrectedChar& character) { return Append(line, character); });
}

// The versions hold whole lines. False when their words cannot be paired, or the result does not fit.
bool MergeWords(WordVersion primary, WordVersion secondary, std::span<const ResultChar> recognised,
                BoundedList<CorrectedChar>& merged) {
  while (!primary.characters.empty() && !secondary.characters.empty()) {
    const Characters first = TakeWord(primary.characters), second = TakeWord(secondary.characters);
    // Must precede the comparisons, which need a first and a last character. Spaces left at the
    // end of both lines lead here too.
    if (first.empty() || second.empty()) return false;
    if (!StartAlike(first.front(), second.front()) || !EndAlike(first.back(), second.back())) return false;
    const std::span<const ResultChar> source = TakeRecognisedWord(recognised, first);
    // Puts a single space between words, however many the versions had.
    if (source.empty() || (merged.count > 0 && !Append(merged, kCorrectedSpace))) return false;
    if (!AppendAll(merged, ChooseWordVersion({primary.list, first}, {secondary.list, second}, source))) return false;
  }
  // When the secondary line ends first, the rest of the primary one follows unchanged, spaces
  // included. Words left over in the secondary line are dropped.
  return AppendAll(merged, primary.characters);
}

}  // namespace

void MergeCorrectedPages(PageVersion primary, PageVersion secondary, const PageResult& page, CorrectedPage& merged) {
  StartLines(page, merged);
  for (int index = 0; index < page.lineCount; ++index) {
    const Characters primaryLine = Chars(primary.page.lines[index]);
    CorrectedLine& line = merged.lines[index];
    // Writes straight into the slots of the line. After a failure the characters already there
    // don't count, as `charCount` is set only on success.
    BoundedList<CorrectedChar> words{{line.chars, size_t(line.capacity)}};
    if (MergeWords({primary.list, primaryLine}, {secondary.list, Chars(secondary.page.lines[index])},
                   Chars(page.lines[index]), words)) {
      line.charCount = words.count;
    } else if (!WriteLine(primaryLine, line)) {
      WriteLineAsRecognised(page.lines[index], line);
    }
  }
}

}  // namespace qavlexo::dictionary
