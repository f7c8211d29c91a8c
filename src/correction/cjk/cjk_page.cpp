/*
 * Runs the correction passes over a page in place, line by line, and tells whether text is left on
 * it. A line first loses its spaces, so that the kana and punctuation passes find real characters
 * as neighbours; spaces are worked out again from the gaps at the end, once no pass will add or
 * remove other characters.
 */
#include <algorithm>

#include "correction/cjk/cjk_context.h"
#include "correction/cjk/passes.h"
#include "correction/correction.h"
#include "correction/spacing/spacing.h"

namespace qavlexo {
namespace correction {
namespace {

constexpr int kLeastThickness = 5;

bool IsUsable(const ResultLine& line) {
  return HasSoundCount(line) && (!line.vertical || PageIs(LanguageId::kJapanese));
}

int CountCodes(const ResultLine& line, CodeTest test) { return int(std::ranges::count_if(Chars(line), test, Code)); }

// One full stop or comma is enough for recognition to leave a line of English the kind of the page.
bool IsLatinText(const ResultLine& line) {
  if (line.vertical) return false;
  // Two kana or ideographs need at least 17 ASCII letters beside them; with none, one letter is
  // enough, but digits alone are not.
  return line.kind != LineKind::kCjk || CountCodes(line, IsAsciiLetter) > 8 * CountCodes(line, IsKanaOrIdeograph);
}

void FixKanaAndPunctuation(PageResult& page, int lineIndex) {
  ResultLine& line = page.lines[lineIndex];
  if (line.kind != LineKind::kCjk || Thickness(line) < kLeastThickness) return;
  if (IsLatinText(line) && CountCodes(line, IsKanaOrIdeograph) == 0) return;
  if (PageIs(LanguageId::kJapanese)) {
    FixHiraganaKatakanaLookalikes(line);
    FixKatakanaIdeographLookalikes(line);
    FixSmallKanaBySize(line);
  }
  FixCjkDashAndPunctuation(page, lineIndex);
}

// Whether the line has any text left.
bool PostProcessCjkLine(PageResult& page, int lineIndex) {
  ResultLine& line = page.lines[lineIndex];
  // An emptied line leaves by the zero count below, before any pass reads its characters.
  if (!IsUsable(line)) SetCharCount(line, 0);
  RemoveSpaceChars(line);
  if (line.charCount == 0) return false;
  FixKanaAndPunctuation(page, lineIndex);
  if (IsLatinText(line)) {
    InsertSpacesByGaps(line);
  } else if (line.kind == LineKind::kCjk) {
    InsertSpacesAtWideGaps(line);
  }
  return true;
}

}  // namespace
}  // namespace correction

bool PostProcessCjkResult(PageResult& page) {
  if (page.lineCount > kMaxLinesPerPage) return false;
  bool hasText = false;
  // Unlike ||, the |= still processes the lines after the first one with text.
  for (int i = 0; i < page.lineCount; ++i) hasText |= correction::PostProcessCjkLine(page, i);
  return hasText;
}

}  // namespace qavlexo
