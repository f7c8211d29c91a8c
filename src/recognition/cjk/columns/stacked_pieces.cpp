// Every rule looks at the cell at `index` and those below it, and answers whether it joined any.

#include <algorithm>

#include "recognition/cjk/columns/refinement.h"

namespace qavlexo::columns {
namespace {

constexpr std::u16string_view kOne = u"\u4E00";    // 一
constexpr std::u16string_view kBars = u"-\u4E00";  // 一
constexpr std::u16string_view kAnyReading = u"";

// Compares readings only; position and size are left to the calling rule.
bool IsOver(const CjkLine& column, int index, std::u16string_view upper, std::u16string_view lower) {
  return CellReads(column, index, upper) && CellReads(column, index + 1, lower);
}

// Dereferences the cell unchecked, so the rules match the readings of the cells concerned before
// they ask for widths. Overhangs needs the same care.
int WidthAt(const CjkLine& column, int index) { return Width(*CellAt(column, index)); }

bool Overhangs(const CjkLine& column, int index, int other) {
  return CellAt(column, index)->left < CellAt(column, other)->left &&
         CellAt(column, index)->right > CellAt(column, other)->right;
}

// The column changes only when the whole stack reads as one of `codes`. With kAnyReading the list
// is not consulted, but the stack must still have a code. `slack` is handed on to ReadStack.
bool JoinIfReadAs(CjkLine& column, int first, int last, std::u16string_view codes, int slack = 0) {
  const std::optional<CharCell> joined = ReadStack(column, first, last, slack);
  if (!joined || !HasCode(*joined) || (codes != kAnyReading && !ReadsOneOf(*joined, codes))) return false;
  return ReplaceCells(column, first, last, *joined);
}

bool JoinTwoBars(CjkLine& column, int index) {
  // The lower bar must be the wider one, as 12 over 26; two equal bars are left to
  // JoinTwoStrokesOfKo, which has no rule about width.
  return IsOver(column, index, kBars, kOne) && WidthAt(column, index + 1) > WidthAt(column, index) &&
         JoinIfReadAs(column, index, index + 1, u"こ\u30CB\u4E8C");  // ニ二
}

bool JoinThreeBars(CjkLine& column, int index) {
  return IsOver(column, index, kBars, kBars) && CellReads(column, index + 2, kBars) &&
         WidthAt(column, index + 1) < std::min(WidthAt(column, index), WidthAt(column, index + 2)) &&
         JoinIfReadAs(column, index, index + 2, u"三");
}

bool JoinRoofAndMouth(CjkLine& column, int index) {
  return IsOver(column, index, u"ム", u"\u30ED") && WidthAt(column, index + 1) < WidthAt(column, index) &&  // ロ
         JoinIfReadAs(column, index, index + 1, u"台合");
}

bool JoinStrokeAndLegs(CjkLine& column, int index) {
  // The legs must stick out beyond the stroke on both sides, which keeps a wide bar from being
  // drawn into the character below it.
  return IsOver(column, index, u"-、\u4E00", u"兀") && Overhangs(column, index + 1, index) &&
         JoinIfReadAs(column, index, index + 1, u"元え");
}

// ラ, う, シ and the like.
bool JoinTopStrokeOfKana(CjkLine& column, int index) {
  const int gap = GapBelow(column, index);
  if (gap <= column.fifth) {
    if (IsOver(column, index, kBars, u"フワ")) return JoinIfReadAs(column, index, index + 1, kAnyReading);
    if (IsOver(column, index, u"、", u"つフワ"))
      return JoinIfReadAs(column, index, index + 1, kAnyReading, column.gapFloor);
  }
  // ノ is also a common reading of a plain slanting stroke, so it must be at least twice as wide as
  // the dot: 12 or more under a dot of 6.
  const bool isOverSweep =
      IsOver(column, index, u"、", u"ンソ") ||
      (IsOver(column, index, u"、", u"ノ") && WidthAt(column, index + 1) >= 2 * WidthAt(column, index));
  // These shapes must follow within gapFloor, while the ones above may be up to a fifth away.
  return isOverSweep && gap <= column.gapFloor && JoinIfReadAs(column, index, index + 1, kAnyReading);
}

bool JoinThreeStrokesOfMi(CjkLine& column, int index) {
  // Finding the third cell first also makes sure that the second exists before its gaps and edges
  // are used.
  const CharCell* third = CellAt(column, index + 2);
  if (!third || !IsOver(column, index, u"、", u"、")) return false;
  const bool isStroke = Reads(*third, u'\\') || (Height(*third) < Width(*third) && Height(*third) <= column.third);
  // The lowest stroke has to reach beyond both dots on either side, and neither gap may exceed
  // gapFloor; three separate commas would fail this.
  return isStroke && Overhangs(column, index + 2, index) && Overhangs(column, index + 2, index + 1) &&
         std::max(GapBelow(column, index), GapBelow(column, index + 1)) <= column.gapFloor &&
         JoinIfReadAs(column, index, index + 2, u"ミ");
}

bool JoinTwoStrokesOfKo(CjkLine& column, int index) {
  return IsOver(column, index, kBars, kOne) && IsUndecided(*CellAt(column, index + 1)) &&
         JoinIfReadAs(column, index, index + 1, u"こご");
}

int ConfidenceOf(const std::optional<CharCell>& reading) { return reading ? reading->confidence : 0; }

bool Outreads(const std::optional<CharCell>& joined, const CharCell* piece) {
  // A stack must be fair in any case. It then wins by reading at least as well as the piece alone,
  // or by reaching 60: a stack at 62 beats a piece at 80.
  return joined && IsFair(*joined) && (joined->confidence >= piece->confidence || joined->confidence >= 60);
}

// A bar without room around it is the foot of the character above or the top of the one below.
bool JoinLooseBar(CjkLine& column, int index) {
  if (!CellReads(column, index, kBars)) return false;
  const CharCell* above = CellAt(column, index - 1);
  const CharCell* below = CellAt(column, index + 1);
  const std::optional<CharCell> upwards = ReadStack(column, index - 1, index);
  const std::optional<CharCell> downwards = ReadStack(column, index, index + 1);
  // Positive when the bar goes better with the cell above. A missing reading counts as 0, so 55
  // upwards against none downwards gives 55.
  const int lead = ConfidenceOf(upwards) - ConfidenceOf(downwards);
  // The joined cell takes the place of the one above, and the cell after the bar moves to `index`.
  if (lead > 0 && Outreads(upwards, above)) return ReplaceCells(column, index - 1, index, *upwards);
  if (!downwards) return false;
  // 言 is accepted at 10 if the cell below is not fairly read by itself, even when the upward
  // reading is the better one. `below` can be used here because a downward stack exists.
  const bool isSpeech = Reads(*downwards, u'言') && downwards->confidence >= 10 && !IsFair(*below);
  if ((lead < 0 && Outreads(downwards, below)) || isSpeech) return ReplaceCells(column, index, index + 1, *downwards);
  // Three cells are tried only if the bar cannot still belong to the cell above: either no stack
  // reads upwards, or that cell is settled as CJK.
  if (upwards && !IsSettledAsCjk(*above)) return false;
  const std::optional<CharCell> three = ReadStack(column, index, index + 2);
  return three && IsFair(*three) && ReplaceCells(column, index, index + 2, *three);
}

bool MayBePartOfCharacter(const CjkLine& column, const CharCell& cell) {
  // A thin 一 is left out as a mere bar; one higher than a fifth may be a squashed part of
  // something else.
  return IsCjkGlyphOrSign(cell.codes[0]) && (!Reads(cell, kIdeographOne) || Height(cell) > column.fifth);
}

bool IsSettledOrAbsent(const CharCell* cell) { return !cell || IsSettledAsCjk(*cell); }

bool JoinTwoHalves(CjkLine& column, int index) {
  const CharCell& upper = *CellAt(column, index);
  const CharCell* lower = CellAt(column, index + 1);
  if (!lower || !MayBePartOfCharacter(column, upper) || !MayBePartOfCharacter(column, *lower)) return false;
  // Two pieces that are both at least as high as wide are more likely two characters than two
  // halves of one.
  if (Height(upper) >= Width(upper) && Height(*lower) >= Width(*lower)) return false;
  const std::optional<CharCell> joined = ReadStack(column, index, index + 1);
  if (!joined) return false;
  const char16_t code = joined->codes[0];
  const bool areOnlyLeftovers = IsUndecided(*lower) && IsSettledOrAbsent(CellAt(column, index - 1)) &&
                                IsSettledOrAbsent(CellAt(column, index + 2));
  // An ideograph is enough at any confidence, and kana must be fair. Anything else needs 10 and
  // settled or absent neighbours on both sides, so that the two pieces can belong only to each
  // other.
  const bool isCharacter = IsIdeograph(code) || (IsKana(code) && IsFair(*joined));
  return (isCharacter || (areOnlyLeftovers && joined->confidence >= 10)) &&
         ReplaceCells(column, index, index + 1, *joined);
}

bool JoinKnownStack(CjkLine& column, int index) {
  // These rules also run on settled cells. The first that joins ends the round, so the rules after
  // it never work with outdated indexes.
  return JoinTwoBars(column, index) || JoinThreeBars(column, index) || JoinRoofAndMouth(column, index) ||
         JoinStrokeAndLegs(column, index);
}

bool JoinUndecidedPiece(CjkLine& column, int index) {
  return JoinTopStrokeOfKana(column, index) || JoinThreeStrokesOfMi(column, index) ||
         JoinTwoStrokesOfKo(column, index) || JoinLooseBar(column, index) || JoinTwoHalves(column, index);
}

}  // namespace

void JoinStackedPieces(CjkLine& column) {
  // The index stays after a join, so a new character can itself be joined with what follows. The
  // loop still ends, since every join leaves fewer cells.
  for (int index = column.start; index < column.end;) {
    const bool joined =
        JoinKnownStack(column, index) || (IsUndecided(*CellAt(column, index)) && JoinUndecidedPiece(column, index));
    // After a join upwards, the cell that has moved here is still to be seen.
    if (!joined) ++index;
  }
}

}  // namespace qavlexo::columns
