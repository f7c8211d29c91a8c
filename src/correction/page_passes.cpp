#include <algorithm>

#include "correction/case/case.h"
#include "correction/correction.h"
#include "correction/lookalikes/lookalikes.h"
#include "correction/spacing/spacing.h"

namespace qavlexo {
namespace {

using namespace correction;

// Of a line with more words, the last takes the last of these turns.
constexpr int kMaxMeasuredWords = 80;

bool HasText(const ResultLine& line) { return line.chars && line.charCount > 0 && Height(line) > 0; }

// A character on its own has nothing to be measured against.
bool IsWorthCorrecting(const ResultLine& line) {
  return line.kind != LineKind::kCjk && HasText(line) && (line.charCount > 1 || CodeAt(line, 0) == u'1');
}

void FixCaseOfWord(ResultLine& line, WordRange word, HeightModes& modes) {
  BuildWordHeightModes(line, word, modes);
  if (modes.word.count == 1) {
    FixCaseOneMode(line, word, modes);
    FixCapitalIOneMode(line, word, modes);
  } else if (modes.word.count == 2) {
    FixCaseTwoModes(line, word, modes);
  } else if (modes.word.count == 3) {
    FixCaseThreeModes(line, word, modes);
  }
  FixWordCase(line, word, modes);
}

void FixCaseOfWords(ResultLine& line, HeightModes& modes) {
  const CodeTest isSpace = [](char16_t code) { return code == u' '; };
  WordRange word = NextWord(line, 0, isSpace);
  for (int number = 1; Length(word) > 0; ++number) {
    const WordRange following = NextWord(line, word.last + 1, isSpace);
    if (number < kMaxMeasuredWords || Length(following) == 0) FixCaseOfWord(line, word, modes);
    word = following;
  }
}

bool IsSpeckMark(const ResultChar& glyph) { return IsOneOf(glyph, u".,'`:;\"/\\|()[]{}<>!«»‘’“”„"); }

// Specks, stamps and the strokes of handwriting on old paper are read as marks, and a line of nothing but marks
// holds no text. Dashes and stars may rule a page's sections off, and one sign such as % or # may stand alone in a
// row of a table, so such lines are kept; one stop, quote, stroke or bracket alone is a speck.
bool HoldsOnlyMarks(const ResultLine& line) {
  if (line.kind == LineKind::kCjk || !HasText(line)) return false;
  const auto isRule = [](const ResultChar& glyph) { return IsOneOf(glyph, u" -–—_=*"); };
  const auto isWordChar = [](const ResultChar& glyph) { return IsLetterOrDigit(Code(glyph)); };
  if (std::ranges::any_of(Chars(line), isWordChar) || std::ranges::all_of(Chars(line), isRule)) return false;
  const auto marks = std::ranges::count_if(Chars(line), [](const ResultChar& glyph) { return !IsSpace(glyph); });
  return marks > 1 || std::ranges::any_of(Chars(line), IsSpeckMark);
}

void FixCaseOfLine(ResultLine& line) {
  HeightModes modes = BuildLineHeightModes(line);
  if (LooksAllCapitals(line, modes)) return FixAllCapitals(line);
  FixCaseOfWords(line, modes);
  CorrectCaseByHeight(line, modes);
  SettleMarkedTwinsByBody(line, modes);
}

}  // namespace

void PostProcessSpacing(PageResult& page) {
  const int twiceTypewriterPitch = TwiceTypewriterPitch(page);
  // A typewriter strikes every stop of a page with the same type; print mixes sizes, and its stops with them.
  const std::optional<StopSize> stops = twiceTypewriterPitch > 0 ? MeasureStops(page) : std::nullopt;
  for (ResultLine& line : Lines(page)) {
    if (!HasText(line) || std::ranges::all_of(Chars(line), IsSpace)) continue;
    RemoveSpaceChars(line);
    if (stops && line.kind != LineKind::kCjk) RemoveSpecksAmongStops(line, *stops);
    const int twiceCellWidth = TwiceCellWidth(line, twiceTypewriterPitch);
    MendPiecesAndMarks(line, twiceCellWidth);
    InsertSpacesByGaps(line, twiceCellWidth);
  }
}

void PostProcessAlphabeticPage(PageResult& page) {
  const bool isTypewritten = TwiceTypewriterPitch(page) > 0;
  for (int i = 0; i < page.lineCount; ++i) {
    if (HoldsOnlyMarks(page.lines[i])) {
      SetCharCount(page.lines[i], 0);
      continue;
    }
    if (!IsWorthCorrecting(page.lines[i])) continue;
    FixCaseOfLine(page.lines[i]);
    CorrectLineConfusions(page, i);
  }
  if (isTypewritten) ReadDottedIReadAsAcute(page);
}

bool PostProcessCjkPage(PageResult& page) {
  if (page.lineCount > kMaxLinesPerPage) return false;
  bool corrected = false;
  for (int i = 0; i < page.lineCount; ++i) {
    ResultLine& line = page.lines[i];
    if (!HasSoundCount(line)) {
      SetCharCount(line, 0);
    } else if (line.kind != LineKind::kUnset) {
      CorrectCaseByHeightCjk(line, BuildLineHeightModes(line));
      CorrectLineConfusionsCjk(page, i);
      corrected = true;
    }
  }
  return corrected;
}

}  // namespace qavlexo
