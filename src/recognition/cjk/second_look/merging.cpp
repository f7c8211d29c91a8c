/*
 * Joins cells that hold pieces of one ideograph, judging by shape and place and then by how the
 * joined box reads. One walk along the line offers the cell at the current index to three steps in
 * turn: an off-line pair, a core with small pieces around it, and a pair after a number. A step
 * that returns nullopt passes the cell on to the next step, while an index settles the matter and
 * says where the walk goes on. The caller must have set the line's typical box and ideographGap,
 * since the gathering of small pieces measures against both.
 */
#include <algorithm>
#include <cstdlib>

#include "recognition/cjk/second_look/passes.h"

namespace qavlexo::second_look {
namespace {

constexpr int kAspectTolerance = 12;
constexpr int kMostPiecesBefore = 4;
constexpr int kMostPiecesAfter = 3;
constexpr int kMostCellsOfIdeograph = 6;

struct Merging {
  IdeographLine& line;
  int aspect;
  bool manyIdeographs;
};

bool HasBody(const BoxRect& box) { return Width(box) > 4 && Height(box) > 4; }

int AspectError(const Merging& merging, const BoxRect& box) { return std::abs(AspectOf(box) - merging.aspect); }

// The reading of the cells `first` to `last`, if together they are shaped like an ideograph, or more so than `core`.
std::optional<CharCell> ReadSquarerUnion(const Merging& merging, int first, int last, const CharCell& core) {
  const CharCell joined = UnionOf(merging.line, first, last);
  if (!IsAligned(merging.line, joined)) return std::nullopt;
  // A core off by 16 needs a union off by 15 or less. The clamp still allows 11 when the core is
  // nearly right, and never more than 19 when it is far off.
  const int tolerance = std::clamp(AspectError(merging, core), kAspectTolerance, 20);
  if (AspectError(merging, joined) >= tolerance) return std::nullopt;
  return ReadAsCjk(merging.line, joined);
}

NextIndex MergeOffLinePair(const Merging& merging, int index) {
  IdeographLine& line = merging.line;
  const CharCell* next = CellAt(line, index + 1);
  if (!next || (!ReadsSquareCharacter(*CellAt(line, index)) && !ReadsSquareCharacter(*next))) return std::nullopt;
  if (!IsOffLinePair(line, index, kFairConfidence, 2)) return std::nullopt;
  const CharCell pair = UnionOf(line, index, index + 1);
  // Returns an index and not nullopt, so that the other two steps leave this cell alone too.
  if (!HasBody(pair)) return index + 1;
  if (!IsAligned(line, pair) || AspectError(merging, pair) >= kAspectTolerance) return std::nullopt;
  const CharCell joined = ReadAsCjk(line, pair);
  if (!ReadsSquareCharacter(joined) || !IsFair(joined)) return std::nullopt;
  ReplaceCells(line, index, index + 1, joined);
  return index + 1;
}

// The farthest of the small pieces that stand close together on that side (-1 or 1) of the cell.
int EndOfSmallPieces(const IdeographLine& line, int index, int side, int most) {
  const int extent = TypicalExtent(line);
  const int usualGap = line.ideographGap > 0 ? line.ideographGap : std::min(extent / 8, 4);
  // With an extent of 40 and a measured gap of 12 the limit is 10; with no measured gap it is
  // min(5, 4) = 4.
  const int widestGap = std::min(std::max(usualGap, 2), extent / 4);
  for (; most > 0; --most, index += side) {
    const CharCell* piece = CellAt(line, index + side);
    // The gap belongs to the earlier cell of the two, hence the min: going back from 6 to 5, it is
    // the gap after 5.
    if (!piece || Extent(line, *piece) > extent / 3 || GapAfter(line, std::min(index, index + side)) > widestGap) break;
  }
  return index;
}

NextIndex GatherSmallPieces(const Merging& merging, int index) {
  IdeographLine& line = merging.line;
  const CharCell& core = *CellAt(line, index);
  const bool mayBeMainPart = ReadsSquareCharacter(core) || (merging.manyIdeographs && !IsSure(core));
  // The core must fill at least half the typical extent, and one that is already aligned needs no
  // pieces.
  if (!mayBeMainPart || 2 * Extent(line, core) < TypicalExtent(line) || IsAligned(line, core)) return std::nullopt;
  const int first = EndOfSmallPieces(line, index, -1, kMostPiecesBefore);
  const int last = EndOfSmallPieces(line, index, +1, kMostPiecesAfter);
  // A count of 1 means that no piece was found. Three before, the core and three after make 7,
  // which is too many.
  if (!InRange(last - first + 1, 2, kMostCellsOfIdeograph)) return std::nullopt;
  if (!HasBody(core)) return index + 1;
  const std::optional<CharCell> joined = ReadSquarerUnion(merging, first, last, core);
  const int leastConfidence = merging.manyIdeographs ? 20 : kFairConfidence;
  if (!joined || !ReadsSquareCharacter(*joined) || joined->confidence < leastConfidence) return std::nullopt;
  // The union lands at `first`, which may lie before `index`: with pieces at 4 and 5, the core at
  // 6 and a piece at 7, the walk goes on at 5.
  return ReplaceCells(line, first, last, *joined) ? first + 1 : index + 1;
}

bool IsFairDigit(const CharCell* cell) { return cell && IsAsciiDigit(cell->codes[0]) && IsFair(*cell); }

bool FollowsNumber(const IdeographLine& line, int index) {
  const CharCell* digit = CellAt(line, index - 1);
  // One sure digit is enough; a digit that is merely fair needs another fair one before it.
  return IsFairDigit(digit) && (IsSure(*digit) || IsFairDigit(CellAt(line, index - 2)));
}

// The halves of a unit pass for further digits.
NextIndex MergePairAfterNumber(const Merging& merging, int index) {
  IdeographLine& line = merging.line;
  const CharCell& cell = *CellAt(line, index);
  const CharCell* next = CellAt(line, index + 1);
  if (line.vertical || !next || !HasCode(*next) || !FollowsNumber(line, index)) return std::nullopt;
  // Even the better of the two may be no more than fair, so a cell that reads well is not
  // swallowed.
  if (std::max(cell.confidence, next->confidence) > kFairConfidence || !HasBody(cell)) return std::nullopt;
  const std::optional<CharCell> joined = ReadSquarerUnion(merging, index, index + 1, cell);
  if (!joined || !ReadsSquareCharacter(*joined)) return std::nullopt;
  if (!IsSure(*joined) && !(Reads(*joined, u'兆') && IsFair(*joined))) return std::nullopt;
  // Staying at `index` offers the joined cell to all three steps again. A failed replacement has
  // to move on, or the walk would not end.
  return ReplaceCells(line, index, index + 1, *joined) ? index : index + 1;
}

}  // namespace

void MergeSplitIdeographPairs(IdeographLine& line, int aspect, bool manyIdeographs) {
  const Merging merging{line, aspect, manyIdeographs};
  // The end is read anew on each round, because joins change the number of cells.
  for (int index = line.start; index < line.end;) {
    NextIndex next = MergeOffLinePair(merging, index);
    if (!next) next = GatherSmallPieces(merging, index);
    if (!next) next = MergePairAfterNumber(merging, index);
    index = next.value_or(index + 1);
  }
}

}  // namespace qavlexo::second_look
