/*
 * Takes the outer edges of a run of neighbouring cells, divides the width between them evenly and
 * reads each part anew. The cheap tests of width, height and confidence come first, and the new
 * readings are stored only if they convince, so a rule that declines leaves the line untouched.
 * Rules that look back from a closing stroke end up with one cell fewer, and those that look ahead
 * from a left glyph keep the number of cells.
 */
#include "recognition/cjk/hangul/recuts.h"

#include "recognition/cjk/hangul/hangul.h"

namespace qavlexo {
namespace {

// Syllables whose vowel stroke tends to touch the next one, and those that it tends to touch.
constexpr std::u16string_view kLosingTheirStroke = u"까마바사시아안야자치하";
constexpr std::u16string_view kCatchingAStroke = u"디리아애야이인";

using Halves = std::array<CharCell, 2>;
using Thirds = std::array<CharCell, 3>;

bool IsJunk(const CharCell& cell) { return cell.confidence < 10; }
bool IsPitchWide(const CjkLine& line, const CharCell& cell) { return AreWithin(line.fifth, Width(cell), line.pitch); }
bool IsOverWide(const CjkLine& line, const CharCell& cell) { return Width(cell) >= line.pitch + line.gapFloor; }
int SpanTolerance(const CjkLine& line) { return std::max(line.fifth, 8); }

bool SpansPitches(const CjkLine& line, const CharCell& first, const CharCell& last, int pitches) {
  return AreWithin(SpanTolerance(line), JointWidth(first, last), pitches * line.pitch);
}

CharCell ReadPart(const CjkLine& line, int left, int right, const BoxRect& rows) {
  return ReadAsCjk(line, {MakeBoxRect(left, right, rows.top, rows.bottom)});
}

// From `left` to the right of `lastRows`; each part takes the rows of its box.
Halves ReadTwoParts(const CjkLine& line, int left, const BoxRect& firstRows, const BoxRect& lastRows) {
  // For a left of 100 and a right of 139 the middle is 119, so the parts run from 100 to 119 and
  // from 120 to 139 and share no column.
  const int middle = (left + lastRows.right) / 2;
  return {ReadPart(line, left, middle, firstRows), ReadPart(line, middle + 1, lastRows.right, lastRows)};
}

// Of the three cells from `first` on, and on to the right of `last`, which may be the third of them.
Thirds ReadThreeParts(const CjkLine& line, int first, const CharCell& last) {
  const int left = CellAt(line, first)->left;
  // From 100 to 160 the width is 20, and the parts run from 100 to 120, 121 to 141 and 142 to 160.
  // The last is tied to the right edge of `last`, so rounding never leaves a rest uncovered.
  const int width = (last.right - left) / 3;
  return {ReadPart(line, left, left + width, UnionOfCells(line, first, first + 1)),
          ReadPart(line, left + width + 1, left + 2 * width + 1, UnionOfCells(line, first + 1, first + 2)),
          ReadPart(line, left + 2 * width + 2, last.right, last)};
}

// Overwrites and never inserts, so the line must already hold a cell for each part from `first`
// on.
void StoreParts(const CjkLine& line, int first, std::span<const CharCell> parts) {
  for (const CharCell& part : parts) *CellAt(line, first++) = WithStatus(part, CellStatus::kCjk);
}

// The parts take the places of the cells before the current one, which goes.
Resume TakePartsBackwards(const CellTurn& turn, std::span<const CharCell> parts) {
  // The deletion comes first because nothing has been overwritten yet if it fails. With three
  // parts at index 5, cells 2 to 4 are replaced, and 5 is then the cell that followed the deleted
  // one.
  if (!DeleteCellAt(turn.line, turn.index)) return EndTurn(turn);
  StoreParts(turn.line, turn.index - std::ssize(parts), parts);
  return turn.index;
}

Resume TakePartsForwards(const CellTurn& turn, std::span<const CharCell> parts) {
  StoreParts(turn.line, turn.index, parts);
  return turn.index + std::ssize(parts);
}

bool AreThreeSyllables(const Thirds& parts) {
  if (std::ranges::none_of(parts, IsJunk)) return true;
  const auto isGood = [](const CharCell& part) { return part.confidence >= 20; };
  // One junk part is forgiven if it is a look-alike pair and both others reach 20: 25, 22 and 4
  // may pass, 25, 15 and 4 may not. The count is tested first, as it guarantees that the search
  // finds a part to dereference.
  return std::ranges::count_if(parts, isGood) == 2 && IsLookAlikePair(*std::ranges::find_if_not(parts, isGood));
}

int WeakerOf(const Halves& halves) { return std::min(halves[0].confidence, halves[1].confidence); }

// A look-alike pair counts beside a half of at least `good`, or beside another such pair.
bool AreExcusedByLookAlikes(const Halves& halves, int good) {
  const auto& [first, second] = halves;
  // With a `good` of 20, halves of 22 and 5 pass if the second is a look-alike pair, while 13 and
  // 14 pass only if both are.
  return (first.confidence >= good && IsLookAlikePair(second)) ||
         (IsLookAlikePair(first) && (second.confidence >= good || (IsLookAlikePair(second) && WeakerOf(halves) >= 12)));
}

bool AreLikelyToTouch(const Halves& halves) {
  const bool loses = ReadsOneOf(halves[0], kLosingTheirStroke);
  const bool catches = ReadsOneOf(halves[1], kCatchingAStroke);
  // When both syllables are on the lists, no confidence is asked for; when just one is, the other
  // half has to be fairly read.
  return (loses && catches) || (loses && IsFair(halves[1])) || (catches && IsFair(halves[0])) ||
         AreExcusedByLookAlikes(halves, kFairConfidence);
}

bool BeatCellsAsJoinedSyllables(const Halves& halves, const CharCell& first, const CharCell& second) {
  // A score as low as 6 is enough here because neither half may read worse than the cell it is
  // compared with.
  return std::ranges::all_of(halves, IsHangulPairSecond) && WeakerOf(halves) >= 6 &&
         halves[0].confidence >= first.confidence && halves[1].confidence >= second.confidence;
}

bool IsLowLeftGlyph(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  const CharCell& cell = turn.cell;
  if (Width(cell) >= line.pitch || Height(cell) >= line.size - line.gapFloor) return false;
  // A true result implies that there is a next cell, and the callers dereference it on the
  // strength of that.
  if (!turn.next || !EndsAbove(line, cell, *turn.next)) return false;
  return cell.confidence < 15 || ReadsOneOf(cell, u"07AL") || (IsHangulPairFirst(cell) && IsJunk(*turn.next));
}

}  // namespace

Resume RecutFourIntoThree(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  const CharCell* first = CellAt(line, turn.index - 3);
  // The closing stroke must be narrower than two fifths of its height, so below 16 at a height of
  // 40.
  if (!first || 5 * Width(turn.cell) >= 2 * Height(turn.cell)) return {};
  if (IsHangulPairSecond(*first) || Width(*first) >= line.pitch || !SpansPitches(line, *first, turn.cell, 3)) return {};
  // Both inner cells lie between two cells that exist, so they need no null test.
  for (const CharCell* inner : {CellAt(line, turn.index - 2), CellAt(line, turn.index - 1)}) {
    if (!IsJunk(*inner) || !IsPitchWide(line, *inner)) return {};
  }
  const Thirds parts = ReadThreeParts(line, turn.index - 3, turn.cell);
  return AreThreeSyllables(parts) ? TakePartsBackwards(turn, parts) : Resume{};
}

Resume RecutThreeForwards(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!turn.afterNext || !IsLowLeftGlyph(turn)) return {};
  const CharCell& last = *turn.afterNext;
  if (!IsJunk(*turn.next) || !IsJunk(last) || !IsPitchWide(line, *turn.next)) return {};
  // The last cell has to exceed the pitch by more than `gapFloor`, since it should hold a stray
  // stroke besides its own syllable.
  if (!InRange(Width(last) - line.gapFloor, line.pitch + 1, line.wideSize - 1)) return {};
  if (!SpansPitches(line, turn.cell, last, 3)) return {};
  const Thirds parts = ReadThreeParts(line, turn.index, last);
  return AreThreeSyllables(parts) ? TakePartsForwards(turn, parts) : Resume{};
}

Resume RecutThreeIntoTwo(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  const CharCell* first = CellAt(line, turn.index - 2);
  if (!first || Width(*first) >= line.pitch || !SpansPitches(line, *first, turn.cell, 2)) return {};
  // The cell two places back exists, so there is a previous one as well.
  const CharCell& inner = *turn.previous;
  const bool isDoubleStroke = Reads(turn.cell, u'H');
  if (!IsPitchWide(line, inner) && !(isDoubleStroke && Width(inner) < line.pitch)) return {};

  const bool upright = Width(turn.cell) < 2 * Height(turn.cell);
  const bool afterLowGlyph = EndsAbove(line, *first, inner);
  const bool innerIsWeak = IsJunk(inner) || (inner.confidence < 15 && !IsKoreanGlyph(inner.codes[0]));
  // After a low glyph the inner cell must be junk. Otherwise a reading from 10 to 14 is weak
  // enough too, provided that it is not Korean, and a closing H need not be upright.
  if (afterLowGlyph ? !(upright && IsJunk(inner)) : !((upright || isDoubleStroke) && innerIsWeak)) return {};

  // The first half takes the rows of both cells, because those of a low glyph alone would cut off
  // the foot of its stroke.
  const Halves halves = ReadTwoParts(line, first->left, Union(*first, inner), turn.cell);
  const bool excused = afterLowGlyph
                           ? AreExcusedByLookAlikes(halves, 20) || BeatCellsAsJoinedSyllables(halves, *first, inner)
                           : AreLikelyToTouch(halves);
  return excused || std::ranges::none_of(halves, IsJunk) ? TakePartsBackwards(turn, halves) : Resume{};
}

Resume RecutTwoAfterLowGlyph(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!IsLowLeftGlyph(turn)) return {};
  const CharCell& next = *turn.next;
  if (!IsJunk(next) && !IsOverWide(line, next)) return {};
  // With a pitch of 30, a fifth of 6 and a `gapFloor` of 3, the tolerance is 8 and the joint width
  // may lie between 49 and 68.
  const int excess = JointWidth(turn.cell, next) - 2 * line.pitch;
  if (!InRange(excess, -SpanTolerance(line) - line.gapFloor, SpanTolerance(line))) return {};

  const Halves halves = ReadTwoParts(line, turn.cell.left, next, next);
  const auto& [first, second] = halves;
  // The floor of 11 keeps a junk cell from being beaten too easily: over readings of 4 and 8,
  // halves of 12 and 9 pass, but 11 and 9 do not.
  const bool bothImprove =
      first.confidence > std::max<int>(11, turn.cell.confidence) && second.confidence > next.confidence;
  const bool believed = WeakerOf(halves) >= 20 || (IsHangulPair(turn.cell, first) && second.confidence >= 20) ||
                        AreLikelyToTouch(halves) || bothImprove;
  return believed ? TakePartsForwards(turn, halves) : Resume{};
}

Resume RecutTwoAfterTallGlyph(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  const CharCell& cell = turn.cell;
  // The height limit is the exact complement of the one for low glyphs, so no cell qualifies for
  // both rules.
  if (!turn.next || Width(cell) >= line.pitch || Height(cell) < line.size - line.gapFloor) return {};
  const CharCell& next = *turn.next;
  if (EndsAbove(line, cell, next) || Width(next) <= line.pitch || !SpansPitches(line, cell, next, 2)) return {};
  if (!IsJunk(cell) && !Reads(cell, u'카') && !(IsHangulPairFirst(cell) && IsJunk(next))) return {};
  if (!IsJunk(next) && !IsOverWide(line, next)) return {};

  const Halves halves = ReadTwoParts(line, cell.left, Union(cell, next), next);
  const auto& [first, second] = halves;
  const bool secondWillDo = second.confidence >= 20 ||
                            (first.confidence >= 20 && IsLookAlikePair(second) && second.confidence > next.confidence);
  const bool believed =
      WeakerOf(halves) >= 20 || AreLikelyToTouch(halves) || (IsHangulPair(cell, first) && secondWillDo);
  return believed ? TakePartsForwards(turn, halves) : Resume{};
}

}  // namespace qavlexo
