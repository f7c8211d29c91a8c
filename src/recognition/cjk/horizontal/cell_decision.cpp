/*
 * Tries rules on one cell of a horizontal line until one answers, and supplies the tests, cuts and
 * readings that those rules share. A trial refers to the line and the cell themselves, so what a
 * rule changes is changed in the line, while band, width and height are values taken at the start.
 * A rule that cuts or trims must measure again, because later rules go by the stored size. The
 * letter reading is made once and then kept, so cutting and trimming have to come before the first
 * rule that asks for it.
 */
#include "recognition/cjk/horizontal/cell_decision.h"

#include "recognition/cells/box_trimming.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/confusion_pairs.h"
#include "recognition/cells/row_trimming.h"

namespace qavlexo {
namespace {

// Band and letter stay as they were; only the size follows the cell.
void MeasureAgain(CellTrial& trial) {
  trial.width = Width(trial.cell);
  trial.height = Height(trial.cell);
}

bool FollowsDigit(const CellTrial& trial) { return CellReads(trial.line, trial.index - 1, IsAsciiDigit); }

// A half lower than line.half is tried as the bar alone, so a flat 一 is still found without asking
// the CJK classifier about a scrap.
void ReadHalf(const CjkLine& line, CharCell& half) {
  if (Height(half) >= line.half) {
    RecognizeCellCjk(half, line.context);
  } else {
    ReadAsBar(line, half);
  }
}

CellStatus DecideLongDash(CellTrial& trial) {
  const CjkLine& line = trial.line;
  // With size 40 and fifth 8, a cell 45 by 12 passes: 45 is at least 36, and it misses the size by
  // 5.
  const bool fillsItsPlace = trial.width >= 3 * trial.height && std::abs(trial.width - line.size) < line.fifth;
  if (ReadAsBar(line, trial.cell) || fillsItsPlace) return SettleAs(trial, u'一', kFairConfidence, CellStatus::kCjk);
  EnsureCjkReading(line, trial.cell);
  // Korean text has no kana, so a flat stroke there is a dash whatever it reads as.
  if (!IsKorean(g_languageId) && Reads(trial.cell, u'へ') && IsFair(trial.cell)) return CellStatus::kCjk;
  return SettleAs(trial, u'-', kFairConfidence, CellStatus::kLatin);
}

}  // namespace

// The index must lie in the line, since the cell is dereferenced unchecked.
CellTrial MakeCellTrial(CjkLine& line, int index) {
  CharCell& cell = *CellAt(line, index);
  SelectRegionForCell(line.context.zone, cell);
  return {line, index, cell, GetCjkLineBand(line, index), Width(cell), Height(cell), std::nullopt};
}

// A rule without an answer may still have changed the cell, and the next one sees that. An answer
// of kUndecided also ends the search, because only an empty verdict goes on.
CellStatus ApplyFirstRule(CellTrial& trial, std::span<const DecisionRule> rules) {
  for (const DecisionRule rule : rules) {
    if (const Verdict verdict = rule(trial)) return *verdict;
  }
  return CellStatus::kUndecided;
}

const CharCell& LetterReading(CellTrial& trial) {
  if (!trial.letter) trial.letter = ReadAsAlnum(trial.line, trial.cell);
  return *trial.letter;
}

// Replaces the whole cell, so any comparison with its CJK reading has to be made before.
CellStatus AdoptLetter(CellTrial& trial) {
  trial.cell = LetterReading(trial);
  return CellStatus::kLatin;
}

CellStatus SettleAs(CellTrial& trial, char16_t code, int confidence, CellStatus status) {
  SetReading(trial.cell, code, confidence);
  return status;
}

bool ContinuesLatinWord(CellTrial& trial) {
  const CharCell* previous = CellAt(trial.line, trial.index - 1);
  if (!previous || !IsSettledAsLatin(*previous) || !IsAsciiAlnum(previous->codes[0])) return false;
  const CharCell& letter = LetterReading(trial);
  if (letter.confidence >= 30) return true;
  // After a digit less is asked: a second digit passes at 15 and a percent sign at any confidence,
  // while a letter at 18 fails.
  return FollowsDigit(trial) && (Reads(letter, u'%') || (IsAsciiDigit(letter.codes[0]) && letter.confidence >= 15));
}

bool IsDigitOtherThanOne(const CharCell& cell) { return IsAsciiDigit(cell.codes[0]) && !Reads(cell, u'1'); }

// A 1 is left out of the lenient digit test, so a weak 1 passes only as a confusion pair.
bool IsConvincingTallLetter(const CharCell& letter) {
  return IsConfusionPair(ConfusionSet::kAlnum, letter) || (IsDigitOtherThanOne(letter) && letter.confidence >= 20) ||
         (ReadsOneOf(letter, u"()") && IsFair(letter)) || (Reads(letter, u'?') && letter.confidence >= 35) ||
         (IsAsciiLetter(letter.codes[0]) && IsSure(letter));
}

bool IsLowLetter(CellTrial& trial) {
  const int fromFoot = std::abs(trial.band.bottom - trial.cell.bottom);
  const int fromTop = std::abs(trial.band.top - trial.cell.top);
  // Position is tested before the classifier is asked. With gapFloor 3, a cell 2 from the foot and
  // 12 from the top goes on, since 2 is below 9.
  if (trial.height <= 2 * trial.line.fifth || fromFoot >= fromTop - trial.line.gapFloor) return false;
  const CharCell& letter = LetterReading(trial);
  return (IsAsciiAlnum(letter.codes[0]) && letter.confidence >= 30) || (Reads(letter, u'%') && FollowsDigit(trial)) ||
         IsConfusionPair(ConfusionSet::kAlnum, letter);
}

// The line is not touched, so a caller may drop halves that read badly; TakeHalves stores them.
CellSplit ReadHalves(const CellTrial& trial, int column) {
  CellSplit halves = SplitCellAtColumn(trial.line.context.zone, trial.cell, column);
  ReadHalf(trial.line, halves.left);
  ReadHalf(trial.line, halves.right);
  return halves;
}

CellStatus TakeHalves(CellTrial& trial, const CellSplit& halves) {
  return StoreSplit(trial.line, trial.index, halves) ? CellStatus::kSplit : CellStatus::kUndecided;
}

bool CutCellAt(CellTrial& trial, int column) {
  CellSplit pieces = SplitCellAtColumn(trial.line.context.zone, trial.cell, column);
  // Both pieces would otherwise carry the code read from the uncut cell.
  pieces.left.codes[0] = pieces.right.codes[0] = 0;
  if (!StoreSplit(trial.line, trial.index, pieces)) return false;
  MeasureAgain(trial);
  return true;
}

Verdict TrimTallCell(CellTrial& trial) {
  ZoneState& zone = trial.line.context.zone;
  const int tallest = trial.line.size + trial.line.quarter;
  if (trial.height <= tallest) return std::nullopt;
  ShrinkCellToInk(trial.cell, zone);
  // Trimming to the band of a cell without neighbours would leave nothing of it.
  const LineBand& band = trial.band;
  // The band is used only when shrinking to the ink was not enough.
  if (Height(trial.cell) > tallest && band.top < band.bottom) {
    TrimCellRows(zone, trial.line, trial.cell, band.top, band.bottom);
  }
  MeasureAgain(trial);
  // The old code belonged to the untrimmed shape.
  trial.cell.codes[0] = 0;
  return std::nullopt;
}

bool ReadAsBar(const CjkLine& line, CharCell& cell) {
  if (!IsCellHorizontalBar(line.context, cell)) return false;
  SetReading(cell, u'一', kFairConfidence);
  return true;
}

Verdict DecideDash(CellTrial& trial) {
  const CjkLine& line = trial.line;
  const int width = trial.width;
  const int height = trial.height;
  // Both sides are doubled to stay in whole numbers: with half 20, the centre may lie less than 10
  // from the middle of the band.
  if (TwiceOffCentre(trial) >= line.half) return std::nullopt;
  // With pitch 40 and third 13, a stroke 32 by 12 is long and one of 20 by 8 is a hyphen. Widths
  // from 26 to 31 fall between the two and are left to later rules.
  if (width >= 4 * line.pitch / 5 && 2 * width >= 5 * height && height <= line.third) return DecideLongDash(trial);
  if (width > line.third && width < 2 * line.third && 2 * height < width && height < line.third) {
    return SettleAs(trial, u'-', kSureConfidence, CellStatus::kLatin);
  }
  return std::nullopt;
}

Verdict DecideBracket(CellTrial& trial, std::u16string_view cornerBrackets) {
  const CjkLine& line = trial.line;
  // One open side is enough, and the end of a line counts as open because its gap is endless.
  const bool hasOpenSide = std::max(GapBefore(trial), GapAfter(trial)) >= line.meanGap;
  const bool slender = trial.width > line.fifth && trial.width <= line.third && 2 * trial.width < trial.height;
  if (!hasOpenSide || !slender || trial.height <= line.half) return std::nullopt;
  const CharCell& letter = LetterReading(trial);
  // A parenthesis must be almost of full height, while a corner bracket needs only more than half.
  const bool isParenthesis = ReadsOneOf(letter, u"()") && trial.height > line.size - line.fifth;
  const bool isCorner = ReadsOneOf(letter, cornerBrackets);
  return IsFair(letter) && (isParenthesis || isCorner) ? AdoptLetter(trial) : Verdict{};
}

}  // namespace qavlexo
