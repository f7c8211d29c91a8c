// One undecided cell: does it belong to the character on its left, or to that on its right?
#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/horizontal/run_repair.h"

namespace qavlexo {
namespace {

// The piece together with one of its neighbours.
struct Side {
  // This refers to a cell in the line, so a Side is of no more use once cells have been replaced.
  const CharCell& neighbour;
  int first;  // the index of the left one of the two
  int gap;
  int width;
};

// For a piece at index 5, the left side has first 4 and neighbour 4, and the right side has first
// 5 and neighbour 6. The gap and the width always belong to the cells first and first + 1.
Side SideOfPair(const CjkLine& line, int first, int neighbour) {
  return {*CellAt(line, neighbour), first, GapAfter(line, first), SpanOfCells(line, first, first + 1)};
}

int Merge(CjkLine& line, const Side& side) { return MergeWithPrevious(line, side.first + 1); }

// As the two strokes of い stand.
bool StandsInReachOfStroke(const CjkLine& line, int first) {
  return FitOneCharacter(line, first, first + 1) && GapAfter(line, first) <= line.fifth + line.gapFloor;
}

// Tries the two-stroke kana one after another, by the shape of the piece and the reading of its
// neighbour. A result returned as it is ends the repair even when it is 0. One passed through
// oneIf turns a failed join into an empty answer, and RepairCellRun1 goes on to judge by position
// and gaps.
Removed RepairKanaStroke(CjkLine& line, int index) {
  const CharCell& piece = *CellAt(line, index);
  const CharCell* previous = FitOneCharacter(line, index - 1, index) ? CellAt(line, index - 1) : nullptr;
  const CharCell* next = FitOneCharacter(line, index, index + 1) ? CellAt(line, index + 1) : nullptr;
  const auto oneIf = [](bool joined) { return joined ? Removed{1} : Removed{}; };

  // The stem of に, は or ほ.
  if (next && ReadsOneOf(*next, u"こまよ") && 3 * Width(piece) < Height(piece)) {
    return JoinPairWhateverItReads(line, index);
  }
  const bool closeToPrevious = StandsInReachOfStroke(line, index - 1);
  // The reach test includes the fit that set the pointer, so previous is not null wherever
  // closeToPrevious holds. The same goes for next further down.
  const bool besidePrevious = closeToPrevious && LiesWithinRowsOf(piece, *previous);
  const bool isRightStroke = besidePrevious || (closeToPrevious && Reads(piece, u'\\'));
  if (isRightStroke && ReadsOneOf(*previous, kLeftPartsOfI)) return JoinPairWhateverItReads(line, index - 1);
  // The left stroke of ル.
  if (next && ReadsOneOf(*next, u"しレ") && Width(piece) > line.gapFloor &&
      (Reads(piece, u'/') || IsThinStroke(piece))) {
    return JoinPairWhateverItReads(line, index);
  }
  if (isRightStroke && Reads(*previous, u'1')) return oneIf(JoinPairIfItReads(line, index - 1, u"いに"));
  if (IsThinStroke(piece) && StandsInReachOfStroke(line, index) && IsSettledAsLatin(*next) &&
      LiesWithinRowsOf(*next, piece)) {
    return oneIf(JoinPairIfItReads(line, index, u"い"));
  }
  // With two plain strokes and no telling reading, the pair must read い or be very sure of
  // something else.
  if (besidePrevious && IsThinStroke(*previous)) {
    const CharCell joined = ReadUnion(line, index - 1, index);
    return oneIf((Reads(joined, u'い') || IsVerySure(joined)) && ReplaceCells(line, index - 1, index, joined));
  }
  // The strokes of ハ.
  const bool upright = Width(piece) < Height(piece);
  if (previous && ReadsOneOf(*previous, u",/ノ") && (upright || Reads(piece, u'\\'))) {
    return MergeWithPrevious(line, index);
  }
  if (next && ReadsOneOf(*next, u"\\ミ") && (upright || ReadsOneOf(piece, u"ノ/"))) {
    return MergeWithPrevious(line, index + 1);
  }
  return oneIf(previous && ReadsOneOf(*previous, kLeftPartsOfKa) && JoinPairIfItReads(line, index - 1, kKanaKa));
}

// With one neighbour there are no gaps to compare, so the width decides. A pair wider than
// wideSize is not joined, and the piece becomes a letter if that reading leads by 10 or more.
int RepairAtEndOfLine(CjkLine& line, CharCell& piece, const Side& side) {
  if (!IsSettledAsCjk(side.neighbour)) return 0;
  if (side.width <= line.wideSize) return Merge(line, side);
  if (!HasCode(piece)) return 0;
  const CharCell letter = ReadAsAlnum(line, piece);
  if (ClearlyBeats(letter, piece)) piece = letter;
  return 0;
}

// Hanja are wider than the Hangul syllables that set the pitch.
bool MayHoldHanja() { return g_languageId == LanguageId::kKoreanMixed; }

// Gaps of 0 or 1 are too small to double, so there the other gap must be at least 2 and differ by
// more than 1: 1 against 3 passes, 1 against 2 does not. Above that, 2 against 5 passes and 2
// against 4 does not.
bool IsClearlyCloser(const CjkLine& line, const Side& near, const Side& far) {
  if (near.gap <= 1) return far.gap >= 2 && far.gap - near.gap != 1;
  return near.gap < line.gapFloor && 2 * near.gap < far.gap;
}

Removed JoinCloserSide(CjkLine& line, const CharCell& piece, const Side& near, const Side& far) {
  if (near.width <= line.wideSize) {
    // A pair hardly wider than the character on the far side is a normal full width, so it is
    // joined whatever it reads. A wider one must win on its reading through MergeWithPrevious.
    const bool noWiderThanOther = near.width - Width(far.neighbour) < line.gapFloor;
    return noWiderThanOther ? JoinPairWhateverItReads(line, near.first) : Merge(line, near);
  }
  // On a mixed Korean page a pair beyond wideSize may still be a hanja, if it is not much wider
  // than the piece is high. It has to read as a fair one.
  if (!MayHoldHanja() || near.width >= line.gapFloor + Height(piece)) return std::nullopt;
  const CharCell joined = ReadUnion(line, near.first, near.first + 1);
  if (!IsFair(joined) || !IsHanja(joined.codes[0])) return std::nullopt;
  return ReplaceCells(line, near.first, near.first + 1, joined);
}

bool TouchesLargeCharacter(const CjkLine& line, const Side& side) {
  return side.gap < line.gapFloor && Height(side.neighbour) > line.size &&
         Width(side.neighbour) >= line.size - line.fifth && side.width < line.wideSize;
}

bool IsOnlySideWithRoom(const CjkLine& line, const Side& side, const Side& other) {
  return side.gap <= line.meanGap && side.gap < other.gap && side.width <= line.wideSize && other.width > line.wideSize;
}

// An empty piece first gets its letter reading, which stays in the line even if no join follows.
// With a confidence of 5 or less the piece says too little, so the side that alone has room is
// tried before the joined readings are compared.
Removed JoinSideThatReadsBetter(CjkLine& line, CharCell& piece, const Side& left, const Side& right) {
  if (!HasCode(piece)) piece = ReadAsAlnum(line, piece);
  if (piece.confidence <= 5) {
    if (IsOnlySideWithRoom(line, left, right)) return Merge(line, left);
    if (IsOnlySideWithRoom(line, right, left)) return Merge(line, right);
  }
  const CharCell withLeft = ReadUnionIfFitting(line, left.first, left.first + 1);
  const CharCell withRight = ReadUnionIfFitting(line, right.first, right.first + 1);
  if (withLeft.confidence == withRight.confidence) return std::nullopt;
  const Side& side = withLeft.confidence > withRight.confidence ? left : right;
  const CharCell& joined = &side == &left ? withLeft : withRight;
  // A join that is not fair must at least beat the neighbour, so that a good character is not
  // spoiled by a stray piece.
  if (!IsFair(joined) && joined.confidence <= side.neighbour.confidence) return std::nullopt;
  return ReplaceCells(line, side.first, side.first + 1, joined);
}

Removed RepairBetweenCharacters(CjkLine& line, CharCell& piece, const Side& left, const Side& right) {
  Removed removed;
  if (IsClearlyCloser(line, left, right)) {
    removed = JoinCloserSide(line, piece, left, right);
  } else if (IsClearlyCloser(line, right, left)) {
    removed = JoinCloserSide(line, piece, right, left);
  } else if (TouchesLargeCharacter(line, left) && right.gap > 2 * line.gapFloor) {
    removed = Merge(line, left);
  } else if (TouchesLargeCharacter(line, right) && left.gap > std::max(2 * right.gap, line.gapFloor)) {
    removed = Merge(line, right);
  }
  // An answer of 0 counts as a decision and skips the comparison of readings. Only an empty one,
  // from JoinCloserSide or because no case applied, leads to it.
  return removed ? removed : JoinSideThatReadsBetter(line, piece, left, right);
}

// An undecided quote leans to the nearer side however wide the gap is. Other pieces must stand
// within gapFloor, with the far gap clearly wider or small punctuation on the far side.
bool LeansTowards(const CjkLine& line, const CharCell& piece, const Side& side, const Side& other) {
  if (Reads(piece, u'\'') && IsUndecided(piece) && side.gap < other.gap) return true;
  return side.gap <= line.gapFloor &&
         (other.gap > std::max(2 * side.gap, line.gapFloor) || IsSmallPunct(other.neighbour.codes[0]));
}

int RepairByGaps(CjkLine& line, const CharCell& piece, const Side& left, const Side& right) {
  const int widest = MayHoldHanja() ? std::max(line.wideSize, line.gapFloor + Height(piece)) : line.wideSize;
  // A piece that leans left but makes too wide a pair stays where it is, and the right side is not
  // tried.
  if (LeansTowards(line, piece, left, right)) return left.width <= widest ? Merge(line, left) : 0;
  return LeansTowards(line, piece, right, left) && right.width <= widest ? Merge(line, right) : 0;
}

}  // namespace

int RepairCellRun1(CjkLine& line, int last) {
  CharCell* piece = CellAt(line, last);
  // The count guarantees that a piece at either end of the line has a neighbour on its other side,
  // which RepairAtEndOfLine relies on.
  if (!piece || CellCount(line) < 2) return 0;
  if (IsJapanesePage()) {
    if (const Removed removed = RepairKanaStroke(line, last)) return *removed;
  }
  // The ends are dealt with before the side beyond them is built, because SideOfPair reads its
  // neighbour without checking that there is one.
  if (last == line.start) return RepairAtEndOfLine(line, *piece, SideOfPair(line, last, last + 1));
  const Side left = SideOfPair(line, last - 1, last - 1);
  if (last == line.end - 1) return RepairAtEndOfLine(line, *piece, left);
  const Side right = SideOfPair(line, last, last + 1);
  // Readings are compared between two settled characters. With an undecided or Latin neighbour the
  // gaps alone choose the side, and they also do so when that comparison gives no answer.
  if (IsSettledAsCjk(left.neighbour) && IsSettledAsCjk(right.neighbour)) {
    if (const Removed removed = RepairBetweenCharacters(line, *piece, left, right)) return *removed;
  }
  return RepairByGaps(line, *piece, left, right);
}

}  // namespace qavlexo
