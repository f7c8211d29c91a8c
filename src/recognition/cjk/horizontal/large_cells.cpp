// The decision on a cell of a Chinese or Japanese line, from the widest shapes down to the thinnest.
#include "recognition/cells/cell_cuts.h"
#include "recognition/cells/confusion_pairs.h"
#include "recognition/cjk/horizontal/cell_decision.h"

namespace qavlexo {
namespace {

// Characters of an unusual shape, which are believed at a low confidence in a cell of that shape.
constexpr std::u16string_view kFlatCharacters = u"つへべぺエニマユ二";
constexpr std::u16string_view kTallCharacters = u"きぎしむをイトネミレ卜";
constexpr std::u16string_view kSquareCharacters = u"コヨン";
constexpr std::u16string_view kNarrowCharacters = u"うくぐしりイカクグトミリレ力卜";
constexpr std::u16string_view kNarrowestCharacters = u"うイトミリ卜";

bool ReadsAtLeast(const CharCell& cell, std::u16string_view codes, int confidence) {
  return ReadsOneOf(cell, codes) && cell.confidence >= confidence;
}

// Such a reading is not believed of a narrow cell.
bool ReadsAsFullWidthCharacter(const CharCell& cell) {
  return IsIdeograph(cell.codes[0]) || IsKanaMergeSetB(cell.codes[0]);
}

// The cut is looked for on either side of three quarters of a character's size.
int TryCutCandidates(const CjkLine& line, const CharCell& cell) {
  // With size 40, quarter 10 and half 20, a cell starting at 100 has its pivot at 130 and is
  // searched from 110 to 130, then up to 150 or its right edge. The profile is tried on both sides
  // before FindColumnCut is, and 0 means that no cut was found.
  ZoneState& zone = line.context.zone;
  const int pivot = cell.left + line.size - line.quarter;
  const int farthest = std::min<int>(pivot + line.half, cell.right);
  if (const int cut = FindCellCutByProfile(zone, cell, cell.left + line.quarter, pivot, CutAxis::kColumn)) return cut;
  if (const int cut = FindCellCutByProfile(zone, cell, pivot, farthest, CutAxis::kColumn)) return cut;
  if (const int cut = FindColumnCut(zone, cell, pivot - line.half, pivot)) return cut;
  return FindColumnCut(zone, cell, pivot, farthest);
}

// Below kFairConfidence, a half at 20 passes only beside one at 30 or more.
bool AreTwoCharacters(const CellSplit& halves) {
  const auto [weaker, stronger] = std::minmax(halves.left.confidence, halves.right.confidence);
  return weaker >= kFairConfidence || (weaker >= 20 && stronger >= 30);
}

Verdict CutWideCell(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (trial.width <= line.wideSize + line.fifth) return std::nullopt;
  // A fair reading of the whole keeps even a very wide cell from being cut.
  if (IsFair(trial.cell)) return CellStatus::kCjk;
  trial.cell.codes[0] = 0;
  const int excess = trial.width - 2 * line.pitch;
  // With pitch 44, fifth 8 and gapFloor 3, widths from 81 to 98 count as two characters side by
  // side. If the halves read badly they are dropped and the cell is still whole for the search
  // below.
  if (excess > -line.fifth && excess < line.gapFloor + line.fifth) {
    const CellSplit halves = ReadHalves(trial, CentreX(trial.cell));
    if (AreTwoCharacters(halves)) return TakeHalves(trial, halves);
  }
  const int column = TryCutCandidates(line, trial.cell);
  // Without a cut the cell goes on whole and without a code. After one, the following rules decide
  // on the left piece, whose size CutCellAt has measured.
  if (column != 0 && !CutCellAt(trial, column)) return CellStatus::kUndecided;
  return std::nullopt;
}

// Ends the decision for every small cell, so the rules after it can count on one side being longer
// than line.half.
Verdict DecideIfSmall(CellTrial& trial) { return IsLarge(trial) ? Verdict{} : DecideSmallCjkCell(trial); }

bool HasWholeCharacterSize(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  const int width = trial.width;
  const int height = trial.height;
  // With size 40, third 13, fifth 8 and gapFloor 3, these heights and widths just pass in turn: 26
  // by 32, 26 by 26, 37 by 26, and 32 by 23. The last needs wide gaps on both sides, since so
  // narrow a cell could be part of a character.
  const int twoThirds = 2 * line.third;
  if (height >= twoThirds && width >= line.size - line.fifth) return true;
  if (height >= twoThirds && width >= twoThirds && AreWithin(line.fifth, width, height)) return true;
  if (height >= line.size - line.gapFloor && width >= twoThirds) return true;
  return height >= line.size - line.fifth && width >= line.half + line.gapFloor &&
         std::min(GapBefore(trial), GapAfter(trial)) > line.meanGap;
}

// Size alone settles it: the status is kCjk however weak the reading is.
Verdict DecideWholeCharacter(CellTrial& trial) {
  if (!HasWholeCharacterSize(trial)) return std::nullopt;
  EnsureCjkReading(trial.line, trial.cell);
  return CellStatus::kCjk;
}

Verdict DecideFlatShape(CellTrial& trial) {
  const CjkLine& line = trial.line;
  CharCell& cell = trial.cell;
  if (trial.height >= 2 * line.third || trial.height <= line.quarter) return std::nullopt;
  // With size 40, this leaves cells at least 29 wide and from 11 to 25 high.
  if (trial.width < line.size - line.fifth - line.gapFloor) return std::nullopt;
  EnsureCjkReading(line, cell);
  const bool believed = ReadsAtLeast(cell, kFlatCharacters, 11) ||
                        (IsIdeograph(cell.codes[0]) && cell.confidence >= 10) ||
                        (IsKana(cell.codes[0]) && IsFair(cell));
  // The bar comes last because it overwrites the reading, which must not happen to one that is
  // believed.
  if (believed || ReadAsBar(line, cell)) return CellStatus::kCjk;
  return std::nullopt;
}

// The cell takes the letter but stays undecided, so the status that AdoptLetter returns is ignored
// on purpose.
CellStatus LeaveUndecided(CellTrial& trial) {
  if (ReadsAsFullWidthCharacter(trial.cell)) AdoptLetter(trial);
  return CellStatus::kUndecided;
}

bool IsParenthesisReadAsKana(CellTrial& trial) {
  if (!ReadsOneOf(trial.cell, u"うつラ")) return false;
  const CharCell& letter = LetterReading(trial);
  return ReadsAtLeast(letter, u")", kSureConfidence) || IsConfusionPair(ConfusionSet::kAlnum, letter);
}

bool IsCornerBracketReadAsCliff(CellTrial& trial) {
  if (!ReadsOneOf(trial.cell, u"厂广")) return false;
  const CharCell& letter = LetterReading(trial);
  // In a slender cell the bracket wins even at a lower confidence than the ideograph.
  return Reads(letter, u'「') && (letter.confidence >= trial.cell.confidence || 2 * trial.width < trial.height);
}

Verdict DecideTallShape(CellTrial& trial) {
  const CjkLine& line = trial.line;
  // Refers to the trial's cell, so it shows the reading that EnsureCjkReading makes below.
  const CharCell& cell = trial.cell;
  if (trial.height < 2 * line.third || trial.width <= line.third) return std::nullopt;
  if (trial.height - trial.width < line.fifth) return std::nullopt;
  EnsureCjkReading(line, trial.cell);
  // Must come before the tests for kana and sure readings, which would accept a confident う or 厂.
  if (IsParenthesisReadAsKana(trial) || IsCornerBracketReadAsCliff(trial)) return AdoptLetter(trial);

  const bool standsAlone = std::min(GapBefore(trial), GapAfter(trial)) >= line.meanGap;
  if (IsKanaMergeSetA(cell.codes[0]) && (cell.confidence >= 20 || standsAlone)) return CellStatus::kCjk;
  if (ReadsAtLeast(cell, kTallCharacters, 12) || IsSure(cell)) return CellStatus::kCjk;

  const CharCell& letter = LetterReading(trial);
  // A colon is kept out, because after a Latin letter or digit a confidence of 30 would be enough
  // for it.
  if (!Reads(letter, u':') && ContinuesLatinWord(trial)) return AdoptLetter(trial);
  if (IsConvincingTallLetter(letter) || ReadsAtLeast(letter, u"「」", kFairConfidence)) return AdoptLetter(trial);
  return LeaveUndecided(trial);
}

Verdict DecideSquareShape(CellTrial& trial) {
  const CharCell& cell = trial.cell;
  // Larger squares were settled by DecideWholeCharacter; what arrives here is, for size 40,
  // something like 22 by 24.
  if (!IsSquare(trial)) return std::nullopt;
  EnsureCjkReading(trial.line, trial.cell);
  if (IsSure(cell) || (IsKanaMergeSetB(cell.codes[0]) && cell.confidence >= 20) ||
      IsConfusionPair(ConfusionSet::kCjk, cell) || ReadsAtLeast(cell, kSquareCharacters, 12)) {
    return CellStatus::kCjk;
  }
  return IsLowLetter(trial) ? AdoptLetter(trial) : Verdict{};
}

// The stroke may be the left part of the character behind it.
Verdict JoinStrokeWithNext(CellTrial& trial, int widestGap) {
  CjkLine& line = trial.line;
  const int next = trial.index + 1;
  // FitOneCharacter also fails when there is no next cell, so the dereference below relies on this
  // line.
  if (GapAfter(trial) > widestGap || !FitOneCharacter(line, trial.index, next)) return std::nullopt;
  if (Height(*CellAt(line, next)) <= line.half) return std::nullopt;
  const CharCell joined = ReadUnion(line, trial.index, next);
  if (!IsFair(joined) || !IsCjkGlyphOrSign(joined.codes[0])) return std::nullopt;
  // If the cells cannot be replaced, the answer is kUndecided, which still ends the decision.
  return ReplaceCells(line, trial.index, next, joined) ? CellStatus::kCjk : CellStatus::kUndecided;
}

// The tests run from strict to lenient, and their order matters: a narrow character at 12 beats
// any letter, a fair letter beats a character believed at only 5, and joining is tried when
// neither reading convinces.
Verdict DecideFreeStroke(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (!IsNarrowStroke(trial) || std::min(GapBefore(trial), GapAfter(trial)) <= line.gapFloor) return std::nullopt;
  EnsureCjkReading(line, trial.cell);
  if (ReadsAtLeast(trial.cell, kNarrowCharacters, 12)) return CellStatus::kCjk;
  const CharCell& letter = LetterReading(trial);
  // Slashes and colons are easily seen in a bare stroke, so being fair is not enough for them; a
  // colon gets a stricter test below.
  if (IsFair(letter) && !ReadsOneOf(letter, u"/:\\")) return AdoptLetter(trial);
  if (ReadsAtLeast(trial.cell, kNarrowestCharacters, 5)) return CellStatus::kCjk;
  const bool isColon = ReadsAtLeast(letter, u":", kSureConfidence) && 2 * trial.width < trial.height;
  if (isColon || (IsDigitOtherThanOne(letter) && letter.confidence >= 20)) return AdoptLetter(trial);
  if (const Verdict joined = JoinStrokeWithNext(trial, line.fifth)) return joined;
  // Changes the reading without answering, so the bracket and stem rules still have their turn.
  if (ReadsAsFullWidthCharacter(trial.cell)) AdoptLetter(trial);
  return std::nullopt;
}

Verdict DecideAnyBracket(CellTrial& trial) { return DecideBracket(trial, u"「」"); }

Verdict DecideStem(CellTrial& trial) {
  if (!IsFullHeightStem(trial)) return std::nullopt;
  const CharCell& letter = LetterReading(trial);
  if (ReadsOneOf(letter, u"!1]l")) {
    // Joining goes first, since the left stroke of a character can also read as a good 1.
    if (const Verdict joined = JoinStrokeWithNext(trial, trial.line.gapFloor)) return joined;
    if (letter.confidence >= 40 || ReadsAsFullWidthCharacter(trial.cell)) return AdoptLetter(trial);
  }
  return LeaveUndecided(trial);
}

// The order carries meaning. Cutting and trimming change the size that all later rules measure,
// small cells leave next, and DecideStem stands last because it answers for every stem it accepts.
constexpr DecisionRule kRules[] = {
    CutWideCell,     TrimTallCell,      DecideIfSmall,    DecideWholeCharacter, DecideDash, DecideFlatShape,
    DecideTallShape, DecideSquareShape, DecideFreeStroke, DecideAnyBracket,     DecideStem,
};

}  // namespace

CellStatus DecideCjkCell(CjkLine& line, int index) {
  CellTrial trial = MakeCellTrial(line, index);
  return ApplyFirstRule(trial, kRules);
}

}  // namespace qavlexo
