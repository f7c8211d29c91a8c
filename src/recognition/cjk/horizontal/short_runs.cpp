// Runs of three and of four undecided cells, which their gaps part into shorter ones.
#include "recognition/cjk/horizontal/run_repair.h"

namespace qavlexo {
namespace {

// Whether `gap` is clearly wider than the gap `inner` beside it.
bool Dwarfs(const CjkLine& line, int gap, int inner) { return gap > std::max(2 * inner, line.gapFloor); }

// The gaps and fits are measured once, before anything is joined. They hold from rule to rule
// because a rule that answers empty has removed no cell.
struct Triple {
  int first, middle, last;
  int leftGap, rightGap;
  bool leftPairFits, rightPairFits;
};

// An empty answer leaves the run to the next rule, whereas 0 ends the repair with nothing removed.
// The latter happens here when the reading is good enough but ReplaceCells refuses.
Removed JoinAllThree(CjkLine& line, const Triple& run) {
  if (std::max(run.leftGap, run.rightGap) > line.meanGap / 2) return std::nullopt;
  const CharCell joined = ReadUnionIfFitting(line, run.first, run.last);
  if (joined.confidence <= 10) return std::nullopt;
  return ReplaceCells(line, run.first, run.last, joined) ? 2 : 0;
}

// With a gapFloor of 3, a gap of 5 beside one of 2 dwarfs it, because 5 is more than 4. A gap of 4
// does not, and then needs to reach meanGap or to stand where the pair does not fit.
bool SetsPieceApart(const CjkLine& line, int gap, int otherGap, bool pairFits) {
  return gap > otherGap && (gap >= line.meanGap || Dwarfs(line, gap, otherGap) || !pairFits);
}

// These two join a pair and then repair the piece that is left over.
Removed MergeLeftPair(CjkLine& line, const Triple& run) {
  // The pair now stands at the first index, so the piece left over has moved from the last index
  // to the middle one. The added 1 is the cell that the pair gave up.
  return MergeWithPrevious(line, run.middle) > 0 ? RepairCellRun1(line, run.middle) + 1 : Removed{};
}
Removed MergeRightPair(CjkLine& line, const Triple& run) {
  // A join on the right leaves the first piece at its own index.
  return MergeWithPrevious(line, run.last) > 0 ? RepairCellRun1(line, run.first) + 1 : Removed{};
}

// The closer pair is tried first, then the other. If neither joins, the piece that stands apart is
// offered to its neighbours, and that result is final even when it is 0.
Removed JoinCloserPair(CjkLine& line, const Triple& run) {
  if (run.rightPairFits && SetsPieceApart(line, run.leftGap, run.rightGap, run.leftPairFits)) {
    if (const Removed removed = MergeRightPair(line, run)) return removed;
    if (const Removed removed = MergeLeftPair(line, run)) return removed;
    return RepairCellRun1(line, run.first);
  }
  if (run.leftPairFits && SetsPieceApart(line, run.rightGap, run.leftGap, run.rightPairFits)) {
    if (const Removed removed = MergeLeftPair(line, run)) return removed;
    if (const Removed removed = MergeRightPair(line, run)) return removed;
    return RepairCellRun1(line, run.last);
  }
  return std::nullopt;
}

// Against a fair rival the pair needs more than twice its confidence, so at least 41 against 20.
// Against a weaker rival it needs to be above kFairConfidence.
bool Outreads(const CharCell& pair, const CharCell& other) {
  return pair.confidence > (IsFair(other) ? 2 * other.confidence : kFairConfidence);
}

Removed JoinBetterPair(CjkLine& line, const Triple& run) {
  // The right pair may be too wide as long as the left pieces stand closer together. Its reading
  // then still serves as the rival of the left pair.
  if (!run.leftPairFits || (run.leftGap >= run.rightGap && !run.rightPairFits)) return std::nullopt;
  const CharCell left = ReadUnion(line, run.first, run.middle);
  const CharCell right = ReadUnion(line, run.middle, run.last);
  if (Outreads(left, right)) {
    return ReplaceCells(line, run.first, run.middle, left) ? RepairCellRun1(line, run.middle) + 1 : 0;
  }
  if (Outreads(right, left)) {
    return ReplaceCells(line, run.middle, run.last, right) ? RepairCellRun1(line, run.first) + 1 : 0;
  }
  return std::nullopt;
}

Removed RepairOuterPiece(CjkLine& line, const Triple& run) {
  // The first piece may be the right stroke of a kana before the run. Once it is gone, the other
  // two have moved down and end at the middle index.
  if (run.rightGap < run.leftGap && JoinRightStrokeOfKana(line, run.first)) return RepairCellRun2(line, run.middle) + 1;
  // The last piece goes first, and the first piece is tried only if nothing was removed, so the
  // indices of the run still hold for that second call.
  int removed = run.rightGap > line.meanGap ? RepairCellRun1(line, run.last) : 0;
  if (removed == 0 && run.leftGap > line.meanGap) removed = RepairCellRun1(line, run.first);
  // Whichever end has gone, the other two now end at the middle index.
  return removed > 0 ? RepairCellRun2(line, run.middle) + removed : Removed{};
}

struct Quadruple {
  int first, last;
  int leftGap, middleGap, rightGap;
  bool leftPairFits, rightPairFits, leftThreeFit, rightThreeFit;
};

// The pairs can be told apart by widths, when both fit and no three pieces do, or by gaps. With a
// meanGap of 6, widths need a middle gap of 3 or more, and gaps need a middle one of 6 with outer
// ones of 3 or less.
Removed JoinTwoPairs(CjkLine& line, const Quadruple& run) {
  const bool byWidths = run.leftPairFits && run.rightPairFits && !run.leftThreeFit && !run.rightThreeFit &&
                        run.middleGap >= line.meanGap / 2;
  const bool byGaps = run.middleGap >= line.meanGap && std::max(run.leftGap, run.rightGap) <= line.meanGap / 2;
  if (!byWidths && !byGaps) return std::nullopt;
  // The right pair is joined first, because a join on the left would shift its index.
  const int removed = MergeWithPrevious(line, run.last);
  return removed + MergeWithPrevious(line, run.first + 1);
}

// One outer pair is close together while the other two pieces cannot be a pair. After a join on
// the left the rest of the run ends one index earlier, while after one on the right it still ends
// at first + 1.
Removed JoinOuterPair(CjkLine& line, const Quadruple& run) {
  const auto isTight = [&](int gap) { return gap <= line.gapFloor && Dwarfs(line, run.middleGap, gap); };
  if (isTight(run.leftGap) && run.leftPairFits && !run.leftThreeFit && !run.rightPairFits) {
    return MergeWithPrevious(line, run.first + 1) > 0 ? RepairCellRun2(line, run.last - 1) + 1 : 0;
  }
  if (isTight(run.rightGap) && run.rightPairFits && !run.rightThreeFit && !run.leftPairFits) {
    return MergeWithPrevious(line, run.last) > 0 ? RepairCellRun2(line, run.first + 1) + 1 : 0;
  }
  return std::nullopt;
}

Removed JoinInnerPair(CjkLine& line, const Quadruple& run) {
  if (run.middleGap > line.gapFloor || !Dwarfs(line, std::min(run.leftGap, run.rightGap), run.middleGap)) return {};
  if (!FitOneCharacter(line, run.first + 1, run.last - 1) || run.leftThreeFit || run.rightThreeFit) return {};
  int removed = MergeWithPrevious(line, run.last - 1);
  // If the inner pair was joined, the last piece has moved down by one, and subtracting the count
  // finds it. The first piece comes after it, so that its own join cannot shift the index used
  // here.
  removed += RepairCellRun1(line, run.last - removed);
  return removed + RepairCellRun1(line, run.first);
}

bool SetsThreeApart(const CjkLine& line, int gap, int widestInnerGap) {
  return Dwarfs(line, gap, widestInnerGap) || (gap >= line.meanGap && gap > widestInnerGap);
}

Removed JoinThreeOfFour(CjkLine& line, const Quadruple& run) {
  const bool tooWideForOne = SpanOfCells(line, run.first, run.last) > line.size + line.gapFloor;
  const auto joinThreeFrom = [&](int first) {
    const CharCell joined = ReadUnion(line, first, first + 2);
    // A run too wide for one character has to be parted somewhere, so an ideograph is accepted
    // from 8 on instead of 13.
    const int needed = tooWideForOne && IsIdeograph(joined.codes[0]) ? 8 : 13;
    return joined.confidence >= needed && ReplaceCells(line, first, first + 2, joined);
  };
  // The join is tried last in the condition, so the line changes only when the fit and the gaps
  // agree. If the left three read too poorly, the right three still get their chance.
  if (run.leftThreeFit && SetsThreeApart(line, run.rightGap, std::max(run.leftGap, run.middleGap)) &&
      joinThreeFrom(run.first)) {
    return RepairCellRun1(line, run.first + 1) + 2;
  }
  if (run.rightThreeFit && SetsThreeApart(line, run.leftGap, std::max(run.rightGap, run.middleGap)) &&
      joinThreeFrom(run.first + 1)) {
    return RepairCellRun1(line, run.first) + 2;
  }
  return std::nullopt;
}

// Here the gaps must be below gapFloor, and a confidence of 10 is enough, while JoinAllThree needs
// more than 10.
Removed JoinAllFour(CjkLine& line, const Quadruple& run) {
  if (std::max({run.leftGap, run.middleGap, run.rightGap}) >= line.gapFloor) return std::nullopt;
  const CharCell joined = ReadUnionIfFitting(line, run.first, run.last);
  if (joined.confidence < 10) return std::nullopt;
  return ReplaceCells(line, run.first, run.last, joined) ? 3 : 0;
}

}  // namespace

int RepairCellRun3(CjkLine& line, int last) {
  const int first = last - 2;
  const int middle = last - 1;
  if (!CellAt(line, first) || !CellAt(line, last)) return 0;
  const Triple run = {first,
                      middle,
                      last,
                      GapBefore(line, middle),
                      GapAfter(line, middle),
                      FitOneCharacter(line, first, middle),
                      FitOneCharacter(line, middle, last)};
  // The first rule with an answer ends the repair, even if the answer is 0, so the order runs from
  // the whole run down to a single outer piece.
  for (const auto rule : {JoinAllThree, JoinCloserPair, JoinBetterPair, RepairOuterPiece}) {
    if (const Removed removed = rule(line, run)) return *removed;
  }
  // No rule has removed anything, so the three cells are still in place. They become Latin where
  // they have no code or where the letter leads by 10, as 22 does over 12. Cells counts from
  // line.start, hence the subtraction.
  for (CharCell& cell : Cells(line).subspan(first - line.start, 3)) {
    const CharCell letter = ReadAsAlnum(line, cell);
    if (!HasCode(cell) || ClearlyBeats(letter, cell)) cell = WithStatus(letter, CellStatus::kLatin);
  }
  return 0;
}

// Two Korean syllables whose vowels stand apart from their consonants, as 가 and 아 do in serif faces, make four pieces
// that only pair off one way, but where the syllables are set as close as their pieces the gap between the pairs is
// too narrow for the rules above, and the pieces went on to be read as letters ("가가" as "구1구1"). The pairs are
// taken when each reads as a syllable.
Removed JoinTwoSyllables(CjkLine& line, const Quadruple& run) {
  if (!IsKorean(g_languageId) || !run.leftPairFits || !run.rightPairFits || run.leftThreeFit || run.rightThreeFit) {
    return std::nullopt;
  }
  const auto readsSyllable = [](const CharCell& cell) { return IsHangulSyllable(cell.codes[0]) && IsFair(cell); };
  const CharCell left = ReadUnion(line, run.first, run.first + 1);
  const CharCell right = ReadUnion(line, run.last - 1, run.last);
  if (!readsSyllable(left) || !readsSyllable(right)) return std::nullopt;
  // The right pair is replaced first to keep the indices of the left one. If the left replacement
  // then fails, the answer is 1, for the cell that is already gone.
  if (!ReplaceCells(line, run.last - 1, run.last, right)) return 0;
  return ReplaceCells(line, run.first, run.first + 1, left) ? 2 : 1;
}

int RepairCellRun4(CjkLine& line, int last) {
  const int first = last - 3;
  if (!CellAt(line, first) || !CellAt(line, last)) return 0;
  const Quadruple run = {first,
                         last,
                         GapAfter(line, first),
                         GapAfter(line, first + 1),
                         GapBefore(line, last),
                         FitOneCharacter(line, first, first + 1),
                         FitOneCharacter(line, last - 1, last),
                         FitOneCharacter(line, first, last - 1),
                         FitOneCharacter(line, first + 1, last)};
  // When no rule answers, the cells stay undecided. Unlike RepairCellRun3, this routine does not
  // fall back to letter readings.
  for (const auto rule : {JoinTwoPairs, JoinOuterPair, JoinInnerPair, JoinThreeOfFour, JoinAllFour, JoinTwoSyllables}) {
    if (const Removed removed = rule(line, run)) return *removed;
  }
  return 0;
}

}  // namespace qavlexo
