/*
 * Decides cells no larger than half a character, which are mostly punctuation, by their place
 * across the column, the gaps around them and their likeness to the cells above. DecideSmallCell
 * tries the firmest evidence first, and each rule may leave a symbol reading behind even when it
 * fails. A sign with clear room on both sides is settled as Latin whatever it reads as. One that
 * no rule settles still gets a reading corrected for its place, but stays undecided.
 */
#include <algorithm>

#include "recognition/cells/cell_recognition.h"
#include "recognition/cjk/columns/decision.h"
#include "recognition/cjk/sign_position.h"

namespace qavlexo::columns {
namespace {

bool IsFlat(const BoxRect& box) { return Width(box) > 2 * Height(box); }

bool FixHyphen(CharCell& sign, int middle, bool centred) {
  if (centred && IsFlat(sign)) {
    sign.confidence = kSureConfidence;
    return true;
  }
  const bool isToOneSide = sign.left > middle || sign.right < middle;
  // A hyphen wholly left of the middle becomes an apostrophe, and one wholly right of it a stop.
  // One across the middle that is nearly square becomes a stop too, but the answer is then false,
  // as its place proves nothing.
  if (isToOneSide || Width(sign) <= Height(sign) + 2) sign.codes[0] = sign.right < middle ? u'\'' : u'.';
  return isToOneSide;
}

void ReadAndPlaceSign(const ColumnPlace& at) {
  RecognizeCellSymbol(at.cell, at.column.context);
  FixColumnPunctuation(at.cell, at.band.middle, at.column.fifth);
}

bool SettleStopAtRight(const ColumnPlace& at) {
  CharCell& cell = at.cell;
  // The whole cell must lie right of the middle and reach more than a fifth beyond it.
  if (cell.left <= at.band.middle || cell.right <= at.band.middle + at.column.fifth) return false;
  RecognizeCellSymbol(cell, at.column.context);
  const bool isDot = ReadsOneOf(cell, u"‘’") || (Reads(cell, u'-') && Width(cell) < Height(cell) + 2);
  if (isDot) SetReading(cell, u'.', kSureConfidence);
  if (!ReadsOneOf(cell, u",.、。，")) return false;
  // Its place leaves no doubt that it is a stop, and later rules trust only a sure one to end a word.
  RaiseConfidence(cell, kSureConfidence);
  return true;
}

bool SettleStopAtEnd(const ColumnPlace& at) {
  const CharCell* above = CellAt(at.column, at.index - 1);
  if (!IsLast(at) || !above || !IsSquareWithin(at.cell, at.column.gapFloor)) return false;
  // The cell above, if wide enough to be a character, gives a second measure of the middle: a dot
  // that starts right of its centre counts as standing at the right.
  const bool isRightOfAbove = Width(*above) > at.column.half && CentreX(*above) < at.cell.left;
  if (at.cell.left <= at.band.middle && !isRightOfAbove) return false;
  RecognizeCellSymbol(at.cell, at.column.context);
  if (Reads(at.cell, u'-')) at.cell.codes[0] = u'.';
  return ReadsOneOf(at.cell, u",.");
}

// The third of three like dots.
bool ContinuesLeader(const ColumnPlace& at) {
  // Only sizes are compared, not readings: with gapFloor 2, a dot of 4 by 4 is like one of 6 by 5.
  const auto isAlike = [&](int index) {
    const CharCell* other = CellAt(at.column, index);
    return other && std::abs(Width(*other) - Width(at.cell)) <= at.column.gapFloor &&
           std::abs(Height(*other) - Height(at.cell)) <= at.column.gapFloor;
  };
  return !IsLast(at) && isAlike(at.index - 1) && isAlike(at.index - 2);
}

bool IsHyphen(const ColumnPlace& at) {
  // The braces matter: minmax over a list returns values, while the form with two arguments would
  // return references to temporaries that are gone by the next line.
  const auto [narrower, wider] = std::minmax({GapAbove(at), GapBelow(at)});
  return !IsFirst(at) && !IsLast(at) && TwiceOffCentre(at.cell, at.band.middle) < 2 * at.column.fifth &&
         wider >= at.column.meanGap && narrower > at.column.gapFloor && Width(at.cell) >= 2 * Height(at.cell);
}

}  // namespace

bool FixColumnPunctuation(CharCell& sign, int middle, int tolerance) {
  const bool isAtRight = sign.left > middle && sign.right > middle + tolerance;
  const bool isAtLeft = sign.right < middle && sign.left < middle - tolerance;
  if (isAtRight && FixSignOfOneSide(sign, kStopSigns, kQuoteSigns, u',')) return true;
  if (isAtLeft && FixSignOfOneSide(sign, kQuoteSigns, kStopSigns, u'\'')) return true;

  // Both sides are doubled, so the sign's centre must lie less than `tolerance` from the middle.
  const bool centred = TwiceOffCentre(sign, middle) < 2 * tolerance;
  if (Reads(sign, u'-')) return FixHyphen(sign, middle, centred);
  if (ReadsOneOf(sign, u",.") && centred && IsFlat(sign)) {
    SetFirstCode(sign, u'-', kSureConfidence);
    return true;
  }
  // A corner bracket this narrow is doubted, and the next candidate is judged in its stead. A sign
  // with a single candidate keeps it, which also ends the recursion.
  if (!ReadsOneOf(sign, u"「」") || Width(sign) >= 2 * tolerance || sign.candidateCount <= 1) return false;
  DropFirstCandidate(sign);
  return FixColumnPunctuation(sign, middle, tolerance);
}

CellStatus DecideSmallCell(const ColumnPlace& at) {
  if (SettleStopAtRight(at)) return CellStatus::kLatin;
  if (ContinuesLeader(at)) {
    SetReading(at.cell, u'.', kSureConfidence);
    return CellStatus::kLatin;
  }
  // Has to come before the hyphen test, which accepts a narrower gap on one side.
  if (HasRoomAround(at, at.column.meanGap)) {
    ReadAndPlaceSign(at);
    return CellStatus::kLatin;
  }
  if (SettleStopAtEnd(at)) return CellStatus::kLatin;
  if (IsHyphen(at)) {
    SetReading(at.cell, u'-', kSureConfidence);
    return CellStatus::kLatin;
  }
  ReadAndPlaceSign(at);
  return CellStatus::kUndecided;
}

}  // namespace qavlexo::columns
