// Two undecided cells: one character, or parts of the characters on either side. `first` is the index of the left one.
#include "recognition/cjk/horizontal/run_repair.h"

namespace qavlexo {
namespace {

// An ideograph is believed at a lower confidence than a kana.
bool IsConfidentCjkReading(const CharCell& cell) {
  return (IsKana(cell.codes[0]) && cell.confidence >= 20) || (IsIdeograph(cell.codes[0]) && cell.confidence >= 15);
}

// Two pieces that together are no more than a radical.
Removed JoinNarrowPairToNeighbour(CjkLine& line, int first) {
  const int second = first + 1;
  if (GapAfter(line, first) > line.gapFloor) return std::nullopt;
  const CharCell pair = UnionOfCells(line, first, second);
  const bool narrow = Width(pair) < line.half;
  const bool touchesNeighbour = std::min(GapBefore(line, first), GapAfter(line, second)) <= line.gapFloor;
  // A slender, tall pair qualifies even without a close neighbour; a merely narrow one needs a
  // neighbour that it touches.
  const bool slender = Width(pair) < 2 * line.fifth && Height(pair) > line.half + line.fifth;
  if (!slender && !(narrow && Height(pair) > line.half && touchesNeighbour)) return std::nullopt;

  const CharCell withPrevious = ReadUnionIfFitting(line, first - 1, second);
  const CharCell withNext = ReadUnionIfFitting(line, first, second + 1);
  // A tie names no side to join, so the pair passes to the next rule.
  if (withPrevious.confidence == withNext.confidence) return std::nullopt;
  const bool leftwards = withPrevious.confidence > withNext.confidence;
  const CharCell& joined = leftwards ? withPrevious : withNext;
  if (!IsFair(joined) && !(narrow && joined.confidence >= 15 && IsIdeograph(joined.codes[0]))) return std::nullopt;
  const int from = leftwards ? first - 1 : first;
  // Three cells become one, so two are gone. A refused replacement gives 0, which is still an
  // answer and ends the search in RepairCellRun2.
  return ReplaceCells(line, from, from + 2, joined) ? 2 : 0;
}

bool StandLikePartsOfHa(const CjkLine& line, const CharCell& stem, const CharCell& body) {
  return body.top < stem.top && Width(body) < line.wideSize && Height(stem) < Height(body) &&
         std::abs(Width(body) - Width(stem)) < line.fifth;
}

bool AreOneKana(const CjkLine& line, const CharCell& left, const CharCell& right, const CharCell& joined) {
  const int width = JointWidth(left, right);
  // か is tested before the height, so a low one passes too, if its left part reads as expected and
  // the gap is small.
  if (Reads(joined, u'か')) {
    return ReadsOneOf(left, kLeftPartsOfKa) && width <= line.wideSize && CellGap(left, right) < line.fifth;
  }
  if (Height(joined) <= line.half) return false;
  if (ReadsOneOf(joined, kKanaHa)) return StandLikePartsOfHa(line, left, right);
  if (width >= line.wideSize) return false;
  // The left stroke must be narrower than two thirds of its height: at a height of 14, a width of
  // 9 passes (27 < 28) and 10 does not.
  if (ReadsOneOf(joined, u"いに")) return LiesWithinRowsOf(right, left) && 3 * Width(left) < 2 * Height(left);
  return Reads(joined, u'リ') && left.bottom < right.bottom && ReadsOneOf(left, u"1l") && ReadsOneOf(right, u"Jノ");
}

Removed JoinKanaParts(CjkLine& line, int first) {
  if (!IsJapanesePage()) return std::nullopt;
  const CharCell& left = *CellAt(line, first);
  const CharCell joined = ReadUnion(line, first, first + 1);
  // The bool turns into the count: 1 for a cell removed, 0 for a refusal that still ends the
  // search.
  if (AreOneKana(line, left, *CellAt(line, first + 1), joined)) return ReplaceCells(line, first, first + 1, joined);

  const CharCell* previous = CellAt(line, first - 1);
  // The left piece may instead be the body of a kana whose stem is the previous cell, which leaves
  // the right piece on its own.
  const bool isBodyOfHa = previous && StandLikePartsOfHa(line, *previous, left) && Height(left) > line.half;
  if ((isBodyOfHa && JoinPairIfItReads(line, first - 1, kKanaHa)) || JoinRightStrokeOfKana(line, first)) {
    // Once the left piece has gone into the previous cell, the right one stands at `first` and is
    // repaired as a run of one. The 1 added counts the join itself.
    return RepairCellRun1(line, first) + 1;
  }
  return std::nullopt;
}

// A close neighbour that is still undecided may own one of the pieces, so the two are not joined
// across such a wide gap.
bool IsClearOf(const CjkLine& line, int neighbour, int gap) {
  return gap >= line.meanGap || !IsUndecided(*CellAt(line, neighbour));
}

// The pieces stand as far apart as characters do.
Removed JoinDistantPieces(CjkLine& line, int first) {
  const int second = first + 1;
  const int gap = GapAfter(line, first);
  if (gap <= line.gapFloor || !InRange(gap, line.meanGap, line.meanGap + line.gapFloor)) return std::nullopt;
  if (!IsClearOf(line, first - 1, GapBefore(line, first))) return std::nullopt;
  if (!IsClearOf(line, second + 1, GapAfter(line, second))) return std::nullopt;
  // Two low marks this far apart are not parts of a character. The 0, unlike an empty result, also
  // keeps the remaining rules from trying them.
  if (Height(UnionOfCells(line, first, second)) < line.half) return 0;
  const CharCell joined = ReadUnion(line, first, second);
  // These kana are believed at any confidence, since their parts do stand apart; an ideograph must
  // read fairly well.
  const bool believed =
      ReadsOneOf(joined, kKanaHa) || ReadsOneOf(joined, u"いに") || (IsIdeograph(joined.codes[0]) && IsFair(joined));
  return believed ? ReplaceCells(line, first, second, joined) : Removed{};
}

void PreferLetterReading(const CjkLine& line, CharCell& cell) {
  // A cell that already has a reading outside CJK keeps it.
  if (cell.candidateCount != 0 && !IsCjkGlyphOrSign(cell.codes[0])) return;
  const CharCell letter = ReadAsAlnum(line, cell);
  if (ClearlyBeats(letter, cell)) cell = letter;
}

Removed JoinNearPieces(CjkLine& line, int first) {
  const int second = first + 1;
  const int gap = GapAfter(line, first);
  if (gap <= line.gapFloor) return MergeWithPrevious(line, second) > 0 ? 1 : Removed{};
  if (gap >= line.meanGap || !FitOneCharacter(line, first, second)) return std::nullopt;
  CharCell& left = *CellAt(line, first);
  CharCell& right = *CellAt(line, second);
  // Both pieces get their best reading first, because the union has to beat them. These readings
  // stay even if nothing is joined.
  PreferLetterReading(line, right);
  PreferLetterReading(line, left);
  const CharCell joined = ReadUnion(line, first, second);
  // Below a fair reading, the union must beat both pieces and 5: with pieces at 12 and 18 it needs
  // 19.
  const bool believed = IsFair(joined) || joined.confidence > std::max<int>({left.confidence, right.confidence, 5});
  return believed ? ReplaceCells(line, first, second, joined) : Removed{};
}

bool JoinPairIfConfident(CjkLine& line, int first) {
  const CharCell joined = ReadUnion(line, first, first + 1);
  return IsConfidentCjkReading(joined) && ReplaceCells(line, first, first + 1, joined);
}

Removed JoinOutwards(CjkLine& line, int first) {
  const int second = first + 1;
  // A tall right piece allows a wider character: with a wide size of 44, a height of 46 and a
  // least gap of 3, the limit is 49.
  const int widest = std::max(line.wideSize, Height(*CellAt(line, second)) + line.gapFloor);
  if (SpanOfCells(line, second, second + 1) <= widest && JoinPairIfConfident(line, second)) {
    // The right piece has gone to its other neighbour, so the left one, still at `first`, is
    // repaired alone.
    return RepairCellRun1(line, first) + 1;
  }
  return FitOneCharacter(line, first - 1, first) && JoinPairIfConfident(line, first - 1);
}

}  // namespace

// Returns how many cells were removed, by which RepairRuns moves its index back. The rules take
// the left cell, hence `last - 1`.
int RepairCellRun2(CjkLine& line, int last) {
  if (!CellAt(line, last - 1) || !CellAt(line, last)) return 0;
  for (const auto rule : {JoinNarrowPairToNeighbour, JoinKanaParts, JoinDistantPieces, JoinNearPieces, JoinOutwards}) {
    // This tests whether the rule gave an answer, not whether the count is above 0.
    if (const Removed removed = rule(line, last - 1)) return *removed;
  }
  return 0;
}

}  // namespace qavlexo
