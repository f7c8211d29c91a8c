// Whether two neighbouring cells are one character.
#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/horizontal/run_repair.h"

namespace qavlexo {
namespace {

bool IsFairDigitOrCapital(const CharCell& cell) {
  return IsFair(cell) && (IsAsciiDigit(cell.codes[0]) || IsAsciiUpper(cell.codes[0]) || ReadsOneOf(cell, u"()"));
}

bool CouldEndNumber(const CjkLine& line, int index) {
  return !CellAt(line, index + 1) || CellReads(line, index + 1, IsCounterIdeograph) ||
         CellReads(line, index + 1, IsAsciiDigit);
}

// With both pieces below kFairConfidence, a join of 13 or more need only beat the weaker, as 13
// would against 11 and 14 if both were below it. Next to punctuation or a symbol it need only beat
// the other piece, and the mark's own confidence does not count.
bool BeatsLikePieces(const CharCell& joined, const CharCell& left, const CharCell& right) {
  const int confidence = joined.confidence;
  const auto [weaker, stronger] = std::minmax(left.confidence, right.confidence);
  if (confidence > stronger) return true;
  if (stronger < kFairConfidence && confidence >= 13 && confidence > weaker) return true;
  return (confidence > right.confidence && IsPunctOrSymbol(left.codes[0])) ||
         (confidence > left.confidence && IsPunctOrSymbol(right.codes[0]));
}

bool MergeLikePieces(CjkLine& line, int index) {
  const CharCell left = ReadAsAlnum(line, *CellAt(line, index - 1));
  const CharCell right = ReadAsAlnum(line, *CellAt(line, index));
  if (IsFairDigitOrCapital(left) && IsFairDigitOrCapital(right)) {
    *CellAt(line, index - 1) = WithStatus(left, CellStatus::kLatin);
    *CellAt(line, index) = WithStatus(right, CellStatus::kLatin);
    // The answer counts as no cell removed, though both cells now carry their letter readings and
    // the Latin status.
    return false;
  }
  const CharCell joined = ReadUnion(line, index - 1, index);
  // A join above kFairConfidence wins without a look at the pieces, unless the right one may
  // belong to a number. Then it still has to pass BeatsLikePieces.
  const bool standsByItself = joined.confidence > kFairConfidence && !CouldEndNumber(line, index);
  return (standsByItself || BeatsLikePieces(joined, left, right)) && ReplaceCells(line, index - 1, index, joined);
}

// The reading that the join has to compete with. A CJK reading that left the cell undecided is not one.
CharCell RivalReading(const CjkLine& line, const CharCell& cell) {
  // An empty cell, or an undecided one with a CJK reading, competes with its letter reading
  // instead. That reading is a copy, so a refused merge leaves the line as it was.
  const bool isVoid = cell.candidateCount == 0 || (IsUndecided(cell) && IsCjkGlyphOrSign(cell.codes[0]));
  return isVoid ? ReadAsAlnum(line, cell) : cell;
}

// The closer the pieces stand, the more the join may fall short of one of them.
bool HoldsUpAgainst(const CjkLine& line, int joined, int piece, int otherPiece, int gap) {
  if (joined >= kFairConfidence || 2 * joined >= piece) return true;
  // Reached when the join has less than half of the piece's confidence, as 12 against 25. Within a
  // fifth, a gap up to gapFloor excuses that by itself. A wider one needs a negligible other
  // piece, which means at most 10, or two thirds of a join above 16, so 12 for a join of 18.
  const int negligible = joined > 16 ? 2 * joined / 3 : 10;
  return gap <= line.fifth && (gap <= line.gapFloor || otherPiece <= negligible);
}

bool IsWholeKana(const CjkLine& line, const CharCell& cell) {
  return IsSettledAsCjk(cell) && IsKana(cell.codes[0]) && Width(cell) >= 4 * line.fifth - line.gapFloor;
}

// The join is taken unless one of these tests turns it down. HoldsUpAgainst is asked twice with
// the pieces swapped, so the join has to hold up against both.
bool BeatsUnlikePieces(const CjkLine& line, const CharCell& joined, const CharCell& left, const CharCell& right) {
  const int confidence = joined.confidence;
  const auto [weaker, stronger] = std::minmax(left.confidence, right.confidence);
  // Beside a piece that is at least fair, the join may fall short of the weaker one by 4 at most.
  // Where the weaker has 20, a join of 16 goes on to the next tests and one of 15 is refused.
  if (confidence <= weaker - 5 && stronger >= kFairConfidence) return false;
  if (confidence <= 5 && stronger > 12) return false;
  const int gap = CellGap(left, right);
  if (!HoldsUpAgainst(line, confidence, right.confidence, left.confidence, gap)) return false;
  if (!HoldsUpAgainst(line, confidence, left.confidence, right.confidence, gap)) return false;
  for (const CharCell* piece : {&left, &right}) {
    if (!IsFair(joined) && IsWholeKana(line, *piece) && confidence < piece->confidence) return false;
  }
  if (Reads(joined, u'い') && confidence < 15) return false;
  return !(IsKorean(g_languageId) && confidence < 10 && IsKoreanGlyph(right.codes[0]) && IsFair(right));
}

bool MergeUnlikePieces(CjkLine& line, int index) {
  const CharCell left = RivalReading(line, *CellAt(line, index - 1));
  const CharCell right = RivalReading(line, *CellAt(line, index));
  const CharCell joined = ReadUnion(line, index - 1, index);
  if (!BeatsUnlikePieces(line, joined, left, right)) return false;
  // A weak join in a low box may be a letter or a sign. The letter reading must lead by more than
  // 10, so against a join of 6 it needs 17.
  if (joined.confidence < 10 && Height(joined) < 3 * line.fifth) {
    const CharCell letter = ReadAsAlnum(line, joined);
    if (letter.confidence > joined.confidence + 10) {
      return ReplaceCells(line, index - 1, index, letter, CellStatus::kLatin);
    }
  }
  return ReplaceCells(line, index - 1, index, joined);
}

}  // namespace

// The index is that of the right piece. The answer is 1 when the pair became one cell and 0
// otherwise, so callers can add it to their count and shift their later indices by it.
int MergeWithPrevious(CjkLine& line, int index) {
  const CharCell* left = CellAt(line, index - 1);
  const CharCell* right = CellAt(line, index);
  if (!left || !right) return 0;
  const bool alike = HaveLikeSizes(*left, *right, std::min(line.gapFloor, line.fifth));
  return alike ? MergeLikePieces(line, index) : MergeUnlikePieces(line, index);
}

// か needs no limit on the gap beyond the fit, while い also needs a gap below a fifth. A カ on the
// left settles which of the two is tried.
bool JoinRightStrokeOfKana(CjkLine& line, int index) {
  if (!IsJapanesePage() || !FitOneCharacter(line, index - 1, index)) return false;
  if (CellReads(line, index - 1, kLeftPartsOfKa)) return JoinPairIfItReads(line, index - 1, kKanaKa);
  return CellReads(line, index - 1, kLeftPartsOfI) && GapBefore(line, index) < line.fifth &&
         JoinPairIfItReads(line, index - 1, u"い");
}

}  // namespace qavlexo
