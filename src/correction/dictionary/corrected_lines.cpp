/*
 * Shares out a page's pool of characters among its lines and fills them within their capacities.
 * StartLines sets only counts and zones, so the pointers and capacities must come from
 * InitCorrectedPage or from the caller.
 */
#include "correction/dictionary/pages.h"

namespace qavlexo::dictionary {

bool InitCorrectedPage(const PageResult& page, CorrectedPage& corrected) {
  int total = 0;
  for (const ResultLine& line : Lines(page)) total += line.charCount;
  // Below this limit a character has at least two slots, so every line has room for its recognised
  // text.
  if (total > kMaxCharsPerPage / 2) return false;

  const float slotsPerChar = float(kMaxCharsPerPage) / float(std::max(total, 1));
  CorrectedChar* next = corrected.pool.data();
  for (int index = 0; index < page.lineCount; ++index) {
    // At 4 slots per character a line of 30 gets 119, and an empty one gets 0 rather than -1.
    const int capacity = std::max(int(page.lines[index].charCount * slotsPerChar) - 1, 0);
    corrected.lines[index] = {.chars = next, .capacity = int16_t(capacity)};
    next += capacity;
  }
  corrected.lineCount = page.lineCount;
  return true;
}

void StartLines(const PageResult& page, CorrectedPage& corrected) {
  corrected.lineCount = page.lineCount;
  for (int index = 0; index < page.lineCount; ++index) {
    corrected.lines[index].charCount = 0;
    corrected.lines[index].zoneIndex = page.lines[index].zoneIndex;
  }
}

bool WriteLine(std::span<const CorrectedChar> characters, CorrectedLine& line) {
  if (std::ssize(characters) > line.capacity) return false;
  std::ranges::copy(characters, line.chars);
  line.charCount = characters.size();
  return true;
}

void WriteLineAsRecognised(const ResultLine& recognised, CorrectedLine& line) {
  line.charCount = std::min(recognised.charCount, line.capacity);
  std::ranges::transform(Chars(recognised).first(line.charCount), line.chars, AsRecognised);
}

}  // namespace qavlexo::dictionary
