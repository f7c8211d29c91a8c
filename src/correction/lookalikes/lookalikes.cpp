/*
 * Runs the look-alike rules over one line in a fixed order: marked figures, words, single
 * characters, then whole numbers. A Cyrillic page gets only the words and the single characters. A
 * line whose count is unsound is emptied instead.
 */
#include "correction/lookalikes/lookalikes.h"

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

void CorrectLine(PageResult& page, int lineIndex, void (&correctCharInLine)(const Place&)) {
  ResultLine& line = page.lines[lineIndex];
  if (!HasSoundCount(line)) return SetCharCount(line, 0);

  if (!IsCyrillicPage()) ReadMarkedFigures(line);
  // Must precede the old-style figures, which are found by the letter codes that the case rules
  // give them.
  CorrectWords(line);
  for (int i = 0; i < line.charCount; ++i) correctCharInLine(PlaceOf(line, i));
  if (IsCyrillicPage()) return;
  ReadShortLineAsNumber(line);
  ReadOldStyleFigures(line);
  ReadFiguresOfSlashedDates(line);
  ReadFiguresOfGroupedNumbers(line);
  ReadBracketsOfNumbers(line);
  if (lineIndex + 1 < page.lineCount) ReadFirstItemNumber(line, page.lines[lineIndex + 1]);
}

}  // namespace

void CorrectLineConfusions(PageResult& page, int lineIndex) {
  CorrectLine(page, lineIndex, IsCyrillicPage() ? CorrectCyrillicCharInLine : CorrectLatinCharInLine);
}

void CorrectLineConfusionsCjk(PageResult& page, int lineIndex) {
  CorrectLine(page, lineIndex, CorrectCjkPageCharInLine);
}

}  // namespace qavlexo::correction
