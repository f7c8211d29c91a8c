// The decision on a cell of a Korean line, from the widest shapes down to the thinnest.
#include "recognition/cells/cell_cuts.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cjk/hangul/hangul.h"
#include "recognition/cjk/horizontal/cell_decision.h"

namespace qavlexo {
namespace {

// What an upright vowel reads as by itself.
constexpr std::u16string_view kVowelStrokes = u"1[]{}";

const CharCell* Previous(const CellTrial& trial) { return CellAt(trial.line, trial.index - 1); }

bool AreTwoSyllables(const CellSplit& halves) {
  const auto& [left, right] = halves;
  const auto [weaker, stronger] = std::minmax(left.confidence, right.confidence);
  if (weaker >= 20 || stronger >= kSureConfidence || (weaker >= 15 && stronger >= 30)) return true;
  return (IsLookAlikePair(left) && right.confidence >= 20) || (IsLookAlikePair(right) && left.confidence >= 20) ||
         (IsLookAlikePair(left) && IsLookAlikePair(right) && weaker >= 12);
}

int ColumnBetweenTwoSyllables(const CjkLine& line, const CharCell& cell) {
  const int middle = CentreX(cell);
  const int column = FindCutColumn(line.context.zone, cell, middle - 6, middle + line.fifth);
  return column > middle && column - cell.left <= line.pitch + line.gapFloor ? column : middle;
}

// Then the cell starts with the vowel stroke that belongs to that glyph.
bool FollowsLeftGlyph(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  const CharCell* previous = Previous(trial);
  if (!previous || !InRange(Width(*previous), line.pitch / 2 + 1, line.pitch - line.gapFloor)) return false;
  if (IsKoreanGlyph(previous->codes[0]) && previous->confidence < 10) return true;
  return previous->bottom <= trial.cell.bottom - line.gapFloor &&
         (ReadsOneOf(*previous, u"70") || IsUndecided(*previous));
}

int FindFirstSyllableEnd(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  const CharCell& cell = trial.cell;
  const int pivot = cell.left + line.pitch - line.fifth;
  std::array windows = {std::pair(pivot, std::min(cell.right - 1, pivot + 2 * line.fifth)),
                        std::pair(cell.left + 1, pivot)};
  if (FollowsLeftGlyph(trial)) std::swap(windows[0], windows[1]);
  for (const auto findCut : {FindCutColumn, FindColumnCut}) {
    for (const auto& [from, to] : windows) {
      if (const int column = findCut(line.context.zone, cell, from, to)) return column;
    }
  }
  return 0;
}

Verdict CutWideCell(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (trial.width < line.wideSize) return std::nullopt;
  if (IsFair(trial.cell)) return CellStatus::kCjk;
  trial.cell.codes[0] = 0;
  if (InRange(trial.width - 2 * line.pitch, -line.fifth, line.fifth + line.gapFloor)) {
    const CellSplit halves = ReadHalves(trial, ColumnBetweenTwoSyllables(line, trial.cell));
    if (AreTwoSyllables(halves)) return TakeHalves(trial, halves);
  }
  const int column = FindFirstSyllableEnd(trial);
  if (column == 0) return std::nullopt;
  if (!CutCellAt(trial, column)) return CellStatus::kUndecided;
  if (trial.width >= line.pitch - line.quarter) RecognizeCellCjk(trial.cell, line.context);
  return std::nullopt;
}

Verdict DecideIfSmall(CellTrial& trial) {
  if (IsLarge(trial)) return std::nullopt;
  for (const DecisionRule rule : {DeleteSpeck, DecideHighMark, DecideLowMark}) {
    if (const Verdict verdict = rule(trial)) return verdict;
  }
  return ReadSignInBand(trial) ? CellStatus::kLatin : CellStatus::kUndecided;
}

// No Hanja is twice as high as wide.
bool ReadingSuitsShape(const CellTrial& trial) {
  return trial.height < 2 * trial.width || !IsHanja(trial.cell.codes[0]);
}

Verdict DecideWholeSyllable(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (trial.width < line.pitch - line.fifth || trial.height < line.size - std::max(line.fifth, line.gapFloor))
    return {};
  EnsureCjkReading(line, trial.cell);
  return ReadingSuitsShape(trial) ? CellStatus::kCjk : Verdict{};
}

Verdict DecideTallShape(CellTrial& trial) {
  const CjkLine& line = trial.line;
  const CharCell& cell = trial.cell;
  if (trial.height < 2 * line.third || 2 * trial.width <= line.pitch) return std::nullopt;
  if (trial.height - trial.width < line.fifth) return std::nullopt;
  EnsureCjkReading(line, trial.cell);
  if (IsFair(cell) && ReadingSuitsShape(trial)) return CellStatus::kCjk;

  const CharCell& letter = LetterReading(trial);
  const bool isWideColon = Reads(letter, u':') && trial.width > line.third;
  if ((!isWideColon && ContinuesLatinWord(trial)) || IsConvincingTallLetter(letter)) return AdoptLetter(trial);
  if (IsHanja(cell.codes[0]) && cell.confidence < 10 && letter.confidence > cell.confidence + 5) AdoptLetter(trial);
  return CellStatus::kUndecided;
}

Verdict DecideSquareShape(CellTrial& trial) {
  const CharCell& cell = trial.cell;
  if (!IsSquare(trial)) return std::nullopt;
  if (IsLowLetter(trial)) return AdoptLetter(trial);
  if (trial.width < trial.line.pitch - trial.line.quarter) return std::nullopt;
  EnsureCjkReading(trial.line, trial.cell);
  return cell.confidence >= (IsLookAlikePair(cell) ? 10 : 20) ? CellStatus::kCjk : Verdict{};
}

int WidthWithPrevious(const CellTrial& trial) { return SpanOfCells(trial.line, trial.index - 1, trial.index); }
CharCell ReadWithPrevious(const CellTrial& trial) { return ReadUnion(trial.line, trial.index - 1, trial.index); }

CellStatus TakeWithPrevious(CellTrial& trial, const CharCell& joined) {
  return ReplaceCells(trial.line, trial.index - 1, trial.index, joined) ? CellStatus::kMergedLeft
                                                                        : CellStatus::kUndecided;
}

// Behind a digit, a left glyph and a stroke are more likely two further digits.
bool MayFollowLeftGlyph(const CellTrial& trial) {
  const CharCell* previous = Previous(trial);
  return previous && Width(*previous) < trial.line.pitch && !CellReads(trial.line, trial.index - 2, IsAsciiDigit);
}

// A left glyph ends above the foot of its stroke.
bool IsWholeOnBaseline(const CellTrial& trial, const CharCell& previous) {
  const int slack = Reads(previous, u'0') ? 2 : trial.line.gapFloor;
  return previous.confidence >= 15 && previous.bottom > trial.cell.bottom - slack;
}

Verdict JoinVowelStroke(CellTrial& trial) {
  const CjkLine& line = trial.line;
  const bool likeVowel = ReadsOneOf(LetterReading(trial), kVowelStrokes) || 5 * trial.width < 2 * trial.height;
  if (!likeVowel || !MayFollowLeftGlyph(trial)) return std::nullopt;
  const CharCell& previous = *Previous(trial);
  if (IsWholeOnBaseline(trial, previous) || WidthWithPrevious(trial) > line.wideSize + line.gapFloor) return {};
  const CharCell joined = ReadWithPrevious(trial);
  const bool believed = joined.confidence >= 20 || IsHangulPair(previous, joined) || IsLookAlikePair(joined) ||
                        (IsHangulPairSecond(joined) && joined.confidence > previous.confidence);
  return believed ? TakeWithPrevious(trial, joined) : Verdict{};
}

// The vowel ㅐ is an H.
CellStatus JoinDoubleStroke(CellTrial& trial) {
  const CjkLine& line = trial.line;
  const CharCell* previous = Previous(trial);
  if (!previous || 2 * trial.width > line.pitch || Width(*previous) >= line.pitch) return AdoptLetter(trial);
  const CharCell joined = ReadUnionIfFitting(line, trial.index - 1, trial.index);
  const bool believed = joined.confidence >= 20 || IsLookAlikePair(joined) ||
                        (joined.confidence >= 15 && joined.confidence > previous->confidence);
  return believed ? TakeWithPrevious(trial, joined) : AdoptLetter(trial);
}

// In serif faces the first consonant of 가 or 아 stands apart from its vowel, and reads as a 7 or a 0 well enough
// to be taken for a digit before the vowel beside it is seen ("가격" as "7l격"). The vowel rises to the consonant's
// top and runs on below its foot, as no figure after a digit does, and the two read as one syllable.
std::optional<CharCell> ReadWithVowelAfter(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  const CharCell* vowel = CellAt(line, trial.index + 1);
  if (!vowel || vowel->top > trial.cell.top || vowel->bottom <= trial.cell.bottom + line.gapFloor) return {};
  if (2 * Width(*vowel) > line.pitch || !FitOneCharacter(line, trial.index, trial.index + 1)) return {};
  CharCell joined = ReadUnion(line, trial.index, trial.index + 1);
  if (!IsHangulSyllable(joined.codes[0]) || joined.confidence < 20) return {};
  return joined;
}

Verdict DecideNarrowStroke(CellTrial& trial) {
  if (!IsNarrowStroke(trial)) return std::nullopt;
  const CharCell& letter = LetterReading(trial);
  const bool isThinSign = ReadsOneOf(letter, u"():ij") && IsSure(letter) && 2 * trial.width < trial.height;
  const bool isDigit = IsDigitOtherThanOne(letter) && letter.confidence >= 20;
  if (isDigit) {
    if (const std::optional<CharCell> syllable = ReadWithVowelAfter(trial)) {
      return ReplaceCells(trial.line, trial.index, trial.index + 1, *syllable) ? CellStatus::kCjk
                                                                               : CellStatus::kUndecided;
    }
  }
  if (isThinSign || isDigit) return AdoptLetter(trial);
  if (const Verdict joined = JoinVowelStroke(trial)) return joined;
  return Reads(letter, u'H') ? JoinDoubleStroke(trial) : Verdict{};
}

Verdict DecideParenthesis(CellTrial& trial) { return DecideBracket(trial, u""); }

// All that the join of a stem asks but the width.
bool MayBeStemOfPrevious(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (!MayFollowLeftGlyph(trial)) return false;
  const CharCell* beforeGlyph = CellAt(line, trial.index - 2);
  if (beforeGlyph && !IsKoreanGlyph(beforeGlyph->codes[0]) && !IsFair(*beforeGlyph)) return false;
  if (trial.height < 3 * trial.width && !ReadsOneOf(LetterReading(trial), kVowelStrokes)) return false;
  const CharCell& previous = *Previous(trial);
  if (IsSure(previous) && (IsAsciiLetter(previous.codes[0]) || InRange(previous.codes[0], u'2', u'9'))) return false;
  return GapBefore(trial) <= line.fifth;
}

bool MayJoinStem(CellTrial& trial) {
  return MayBeStemOfPrevious(trial) && WidthWithPrevious(trial) <= trial.line.pitch + trial.line.gapFloor;
}

// A syllable of two upright strokes, as 제 and 배, is wider than the line's pitch, and its last stroke stood apart
// from the rest, which read as a whole syllable (저, 바), and came out as an l or a 1: "제1조" as "저l1조". Up to the
// widest character, the stroke joins when the two read as a syllable better than the rest alone.
std::optional<CharCell> ReadWideSyllableWithStem(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (!MayBeStemOfPrevious(trial) || WidthWithPrevious(trial) > line.wideSize + line.gapFloor) return {};
  CharCell joined = ReadWithPrevious(trial);
  if (!IsHangulSyllable(joined.codes[0]) || !IsFair(joined) || joined.confidence <= Previous(trial)->confidence) {
    return {};
  }
  return joined;
}

Verdict DecideStem(CellTrial& trial) {
  if (!IsFullHeightStem(trial)) return std::nullopt;
  if (MayJoinStem(trial)) {
    const CharCell& previous = *Previous(trial);
    const CharCell joined = ReadWithPrevious(trial);
    const bool isKnown = joined.confidence >= 5 && (IsLookAlikePair(joined) || IsHangulPair(previous, joined));
    if (isKnown || joined.confidence >= 20 || joined.confidence > previous.confidence) {
      return TakeWithPrevious(trial, joined);
    }
  } else if (const std::optional<CharCell> syllable = ReadWideSyllableWithStem(trial)) {
    return TakeWithPrevious(trial, *syllable);
  }
  if (HasCode(trial.cell) && !IsHanja(trial.cell.codes[0])) return CellStatus::kUndecided;
  AdoptLetter(trial);
  return IsFair(trial.cell) ? CellStatus::kLatin : CellStatus::kUndecided;
}

constexpr DecisionRule kRules[] = {
    CutWideCell,     TrimTallCell,      DecideIfSmall,      DecideWholeSyllable, DecideDash,
    DecideTallShape, DecideSquareShape, DecideNarrowStroke, DecideParenthesis,   DecideStem,
};

}  // namespace

CellStatus DecideHangulCell(CjkLine& line, int index) {
  CellTrial trial = MakeCellTrial(line, index);
  return ApplyFirstRule(trial, kRules);
}

}  // namespace qavlexo
