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
  return line.kind != LineKind::kCjk || CountCodes(line, IsAsciiLetter) > 8 * CountCodes(line, IsKanaOrIdeograph);
}

void FixKanaAndPunctuation(PageResult& page, int lineIndex) {
  ResultLine& line = page.lines[lineIndex];
  if (line.kind != LineKind::kCjk || Thickness(line) < kLeastThickness) return;
  if (IsLatinText(line) && CountCodes(line, IsKanaOrIdeograph) == 0) return;
  if (PageIs(LanguageId::kJapanese)) {
    FixColumnLongVowels(page, lineIndex);
    FixHiraganaKatakanaLookalikes(line);
    FixKatakanaIdeographLookalikes(line);
    FixSmallKanaBySize(line);
  }
  FixCjkDashAndPunctuation(page, lineIndex);
}

// Japanese is written with 、。 or with ，．, and in worn print the ones pass for the others. A page keeps to one
// style.
void UnifyJapaneseStop(PageResult& page, char16_t western, char16_t japanese) {
  const auto forEachStop = [&](auto visit) {
    for (ResultLine& line : Lines(page)) {
      for (int i = 1; i < line.charCount; ++i) {
        if (IsKanaOrIdeograph(CodeAt(line, i - 1)) && CodeAt(line, i + 1) != u'.') visit(line.chars[i]);
      }
    }
  };
  int lead = 0;
  forEachStop([&](const ResultChar& glyph) { lead += (Code(glyph) == japanese) - (Code(glyph) == western); });
  if (lead > 0) forEachStop([&](ResultChar& glyph) { Replace(glyph, {&western, 1}, japanese); });
}

// Whether the line has any text left.
bool PostProcessCjkLine(PageResult& page, int lineIndex) {
  ResultLine& line = page.lines[lineIndex];
  if (!IsUsable(line)) SetCharCount(line, 0);
  RemoveSpaceChars(line);
  if (line.charCount == 0) return false;
  FixKanaAndPunctuation(page, lineIndex);
  IsLatinText(line) ? InsertSpacesByGaps(line) : InsertSpacesAtWideGaps(line);
  return true;
}

}  // namespace
}  // namespace correction

bool PostProcessCjkResult(PageResult& page) {
  if (page.lineCount > kMaxLinesPerPage) return false;
  bool hasText = false;
  for (int i = 0; i < page.lineCount; ++i) hasText |= correction::PostProcessCjkLine(page, i);
  if (g_languageId == LanguageId::kJapanese) {
    correction::UnifyJapaneseStop(page, u',', u'、');
    correction::UnifyJapaneseStop(page, u'.', u'。');
  }
  return hasText;
}

}  // namespace qavlexo
