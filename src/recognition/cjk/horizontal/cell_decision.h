// The first decision on a cell of a horizontal line: is it a whole character, two that touch, a speck or a sign? What
// is left undecided is probably a piece, and is repaired later together with its neighbours. Here is what the rules for
// Chinese and Japanese share with those for Korean.
#pragma once

#include <optional>
#include <span>

#include "recognition/cjk/horizontal/neighbours.h"

namespace qavlexo {

struct CellTrial {
  CjkLine& line;
  int index;
  CharCell& cell;
  LineBand band;
  int width;  // after any cut or trimming, but before a classifier has cropped the cell
  int height;
  std::optional<CharCell> letter;  // see LetterReading
};

// A rule that answers ends the decision. kMergedLeft means that the cell is gone, kSplit that it has become two.
using Verdict = std::optional<CellStatus>;
using DecisionRule = Verdict (*)(CellTrial&);

CellTrial MakeCellTrial(CjkLine& line, int index);
CellStatus ApplyFirstRule(CellTrial& trial, std::span<const DecisionRule> rules);

// For Chinese and Japanese lines.
CellStatus DecideCjkCell(CjkLine& line, int index);

inline int GapBefore(const CellTrial& trial) { return GapBefore(trial.line, trial.index); }
inline int GapAfter(const CellTrial& trial) { return GapAfter(trial.line, trial.index); }

inline bool IsLarge(const CellTrial& trial) { return std::max(trial.width, trial.height) > trial.line.half; }
inline bool IsSquare(const CellTrial& trial) {
  return std::min(trial.width, trial.height) >= trial.line.third &&
         AreWithin(trial.line.fifth, trial.width, trial.height);
}
inline bool IsNarrowStroke(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  return trial.height >= line.half + line.gapFloor && InRange(trial.width, line.fifth, line.half);
}
inline bool IsFullHeightStem(const CellTrial& trial) {
  return trial.height >= trial.line.size - trial.line.fifth && trial.width <= trial.line.third;
}
inline int TwiceOffCentre(const CellTrial& trial) {
  return std::abs(trial.cell.top + trial.cell.bottom - 2 * trial.band.middle);
}

// A copy of the cell as the alphanumeric classifier reads it, made when first asked for.
const CharCell& LetterReading(CellTrial& trial);
CellStatus AdoptLetter(CellTrial& trial);

CellStatus SettleAs(CellTrial& trial, char16_t code, int confidence, CellStatus status);

// Whether the letter reading is good enough to carry on the Latin word or number before it.
bool ContinuesLatinWord(CellTrial& trial);
// Whether it is good enough for a tall, narrow cell wherever that stands.
bool IsConvincingTallLetter(const CharCell& letter);
bool IsDigitOtherThanOne(const CharCell& cell);
// Whether a square cell stands on the foot of the band without reaching its top, and reads like a letter.
bool IsLowLetter(CellTrial& trial);

// For a cell that is too wide. The halves come back read.
CellSplit ReadHalves(const CellTrial& trial, int column);
CellStatus TakeHalves(CellTrial& trial, const CellSplit& halves);
// Leaves both pieces without a code; the trial goes on with the left one. False when the line has no room.
bool CutCellAt(CellTrial& trial, int column);

// Never answers.
Verdict TrimTallCell(CellTrial& trial);

// Makes a cell that is one even stroke the ideograph for one. Any other is left without a reading.
bool ReadAsBar(const CjkLine& line, CharCell& cell);

Verdict DecideDash(CellTrial& trial);
Verdict DecideBracket(CellTrial& trial, std::u16string_view cornerBrackets);

// For small cells.
Verdict DeleteSpeck(CellTrial& trial);
Verdict DecideHighMark(CellTrial& trial);
Verdict DecideLowMark(CellTrial& trial);
// With the symbol classifier, held against the band. Answers whether that settled it.
bool ReadSignInBand(CellTrial& trial);
CellStatus DecideSmallCjkCell(CellTrial& trial);

}  // namespace qavlexo
