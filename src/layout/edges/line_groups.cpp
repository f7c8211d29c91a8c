// Joins neighbours of like height into groups along a line. The heights compared are the members' means.
#include "base/work_arena.h"
#include "layout/edges/zoning.h"
#include "layout/sorting.h"

namespace qavlexo::zoning {
namespace {

// What a bond function decides about a piece and a possible taker. kNone lets the search go on,
// and the other two choose how JoinGroup sets the taker's height.
enum class Bond {
  kNone,
  kPeers,
  kMark,  // the taker is a hyphen, comma or the like, and its height says nothing about the line
};

void StartGroup(Piece& piece) {
  piece.meanHeight = int16_t(Height(piece));
  piece.members = 1;
}

void JoinGroup(Piece& taker, Piece& piece, Bond bond) {
  const int members = taker.members + piece.members;
  // Each side weighs as much as its members: three of mean height 20 and one of 28 give 88 / 4 =
  // 22. The taker's old count is needed here, so it is updated afterwards.
  const int meanHeight = (taker.meanHeight * taker.members + piece.meanHeight * piece.members) / members;
  taker.meanHeight = bond == Bond::kMark ? piece.meanHeight : int16_t(meanHeight);
  taker.members = int16_t(members);
  Join(taker, piece);
}

// What a group adds up of its members besides the box and the heights.
enum class Totals { kNone, kPixels, kPixelsAndFill };

// Each loose piece goes to the first other that `bondOf(piece, taker)` accepts. None accepts one from other rows.
template <class BondOf>
void JoinEachToFirst(Pieces pieces, Totals totals, BondOf bondOf) {
  // Callers pass only loose pieces, so just the taker is tested, as it may have been joined to
  // another by now. A piece joined to a later one moves on with it when that one has its turn.
  for (Piece& piece : pieces) {
    for (Piece& taker : pieces) {
      if (!RowsMeet(piece, taker) || !IsLoose(taker) || &taker == &piece) continue;
      const Bond bond = bondOf(piece, taker);
      if (bond == Bond::kNone) continue;
      JoinGroup(taker, piece, bond);
      if (totals != Totals::kNone) taker.pixelCount += piece.pixelCount;
      if (totals == Totals::kPixelsAndFill) taker.fill = int16_t(taker.fill + piece.fill);
      // The piece now belongs to a group; going on would add it to a second one.
      break;
    }
  }
}

int LesserHeight(const Piece& a, const Piece& b) { return std::min(a.meanHeight, b.meanHeight); }
int GreaterHeight(const Piece& a, const Piece& b) { return std::max(a.meanHeight, b.meanHeight); }

bool ArePeers(const Piece& a, const Piece& b) {
  // For heights of 20 and 39 the pieces are peers if they are misaligned by less than 5; 20 and 40
  // are too different.
  return Misalignment(a, b) < LesserHeight(a, b) / 4 && GreaterHeight(a, b) < 2 * LesserHeight(a, b);
}

// Text 40 high with top 100 and bottom 140 accepts a single mark 6 high with a span of 24,
// provided it lies strictly between 110 and 130.
bool IsDashBeside(const Piece& mark, const Piece& text) {
  const int quarter = text.meanHeight / 4;
  return mark.members == 1 && 3 * mark.meanHeight < SpanX(mark) && 3 * mark.meanHeight < text.meanHeight &&
         text.meanHeight < 2 * SpanX(mark) && mark.top > text.top + quarter && mark.bottom < text.bottom - quarter;
}

bool IsNarrowMarkOnBaseline(const Piece& mark, const Piece& text) {
  // A mark 12 high with a span of 3 passes beside taller text when their bottoms differ by at most
  // 3.
  return 3 * SpanX(mark) < mark.meanHeight && mark.meanHeight < text.meanHeight &&
         DifferByAtMost(mark.bottom, text.bottom, mark.meanHeight / 4);
}

bool IsWithinReachOfMark(const Piece& mark, const Piece& text) { return GapX(mark, text) < 2 * text.meanHeight / 3; }

Bond CloseBond(const Piece& piece, const Piece& taker, int widestGap, bool withMarks) {
  // A negative gap is an overlap. A piece whose columns lie wholly within those of the other is
  // above or below it, or inside it, and not its neighbour in the line.
  if (!RowsCross(piece, taker) || -GapX(piece, taker) >= LesserSpanX(piece, taker)) return Bond::kNone;
  if (ArePeers(piece, taker) && GapX(piece, taker) < std::min(2 * LesserHeight(piece, taker) / 3, widestGap)) {
    return Bond::kPeers;
  }
  // The mark is looked for only in the taker. Text joins the mark, and the group goes on with the
  // height of the text.
  const bool isMark = IsDashBeside(taker, piece) || (taker.members == 1 && IsNarrowMarkOnBaseline(taker, piece));
  return withMarks && isMark && IsWithinReachOfMark(taker, piece) ? Bond::kMark : Bond::kNone;
}

// Reaches across the space between words.
Bond WordBond(const Piece& piece, const Piece& taker) {
  if (-GapX(piece, taker) >= LesserSpanX(piece, taker) / 2) return Bond::kNone;
  // Twice the reach of CloseBond: for a height of 30 the gap may be up to 39 instead of 19.
  if (ArePeers(piece, taker) && GapX(piece, taker) < 4 * LesserHeight(piece, taker) / 3) return Bond::kPeers;
  const bool isMark = IsDashBeside(taker, piece) || IsNarrowMarkOnBaseline(taker, piece);
  return isMark && IsWithinReachOfMark(taker, piece) ? Bond::kMark : Bond::kNone;
}

// Widely spaced characters must match all the better.
Bond SpacedBond(const Piece& a, const Piece& b) {
  const auto isBroad = [](const Piece& piece) { return 2 * SpanX(piece) >= piece.meanHeight; };
  // Heights of 20 and 24 match, as 96 < 100, while 20 and 25 do not. One of the two must also be
  // at least half as wide as high, so two thin strokes form no bond.
  const bool match = Misalignment(a, b) < LesserHeight(a, b) / 6 && 4 * GreaterHeight(a, b) < 5 * LesserHeight(a, b);
  return match && (isBroad(a) || isBroad(b)) && GapX(a, b) < a.meanHeight + b.meanHeight ? Bond::kPeers : Bond::kNone;
}

}  // namespace

void GroupComponentsIntoLinesTwoPass(Pieces pieces, int imageHeight) {
  for (Piece& piece : pieces) {
    StartGroup(piece);
    // Keeps the piece's own height, while `meanHeight` changes as the group grows.
    piece.charHeight = piece.meanHeight;
  }
  const int widestGap = std::max(imageHeight / 8, 32);
  // The second pass starts from the groups of the first, with their heights and member counts, and
  // joins peers only. Loose pieces are gathered anew because those joined in the first pass have
  // dropped out.
  for (const bool withMarks : {true, false}) {
    JoinEachToFirst(MoveToFront(pieces, IsLoose), Totals::kPixelsAndFill, [=](const Piece& piece, const Piece& taker) {
      return CloseBond(piece, taker, widestGap, withMarks);
    });
  }
}

bool RegroupRemainingTextComponents(Pieces pieces) {
  const Pieces loose = MoveToFront(pieces, IsLoose);
  const ArenaMark mark;
  const std::span<InclusiveBox> ownBoxes = AllocWorkArray<InclusiveBox>(loose.size());
  if (AnyMissing(ownBoxes)) return false;
  std::ranges::copy(loose, ownBoxes.begin());
  // Groups from earlier passes start again as one member with the height of their whole box.
  std::ranges::for_each(loose, StartGroup);
  JoinEachToFirst(loose, Totals::kNone, SpacedBond);

  // The search for sparse groups counts the members one by one.
  for (size_t i = 0; i < loose.size(); ++i) {
    // Restores the box of each piece that was joined to another. The index still fits because
    // joining does not reorder the pieces.
    if (!IsLive(loose[i])) BoxOf(loose[i]) = ownBoxes[i];
  }
  return true;
}

void GroupRecordsIntoLines(Pieces pieces) {
  // Takers are tried in list order, so each piece goes to the leftmost one that accepts it.
  SortRecordsByLeft(pieces);
  for (Piece& piece : pieces) {
    StartGroup(piece);
    piece.charHeight = piece.meanHeight;
    piece.kind = ComponentKind::kLoose;
  }
  JoinEachToFirst(pieces, Totals::kPixels, WordBond);
}

}  // namespace qavlexo::zoning
