/*
 * Settles cells too narrow or too low for a whole character, giving each a status and often a new
 * reading. DecideFragment tries a small ヨ, a slim character, a top to be joined with the cell
 * below and an upright stroke in turn. What is left goes by its place in the column, with one set
 * of rules for the first and last cells and another for those between. Several tests read the cell
 * in place, so one that fails can still change the reading that the next one sees.
 */
#include <algorithm>

#include "recognition/cells/cell_recognition.h"
#include "recognition/cjk/columns/decision.h"
#include "recognition/cjk/sign_position.h"

namespace qavlexo::columns {
namespace {

constexpr std::u16string_view kSlimCharacters = u"うくぐしりイカクグトミリレ力卜";
constexpr std::u16string_view kSlimmestCharacters = u"うイトミリ卜";

// Below this mean gap the type is set too tightly for the room around a cell to mean anything.
constexpr int kLeastTellingGap = 6;

bool ReadsAsLittleYo(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  if (std::min(Width(at.cell), Height(at.cell)) < 2 * column.fifth || !IsSquareWithin(at.cell, column.fifth))
    return false;
  // A piece this close to the cell below is not taken for a character of its own.
  if (GapBelow(at) <= column.gapFloor) return false;
  EnsureCjkReading(column, at.cell);
  return Reads(at.cell, u'ヨ') && at.cell.confidence >= 12;
}

CellStatus DecideSlimCharacter(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  CharCell& cell = at.cell;
  if (Height(cell) < 2 * column.third || !InRange(Width(cell), column.third, column.half) ||
      std::min(GapAbove(at), GapBelow(at)) <= column.gapFloor) {
    return CellStatus::kUndecided;
  }
  EnsureCjkReading(column, cell);
  if (ReadsOneOf(cell, kSlimCharacters) && cell.confidence >= 12) return CellStatus::kCjk;
  const CharCell letter = ReadAsAlnum(column, cell);
  const bool isLatin = IsFair(letter) && !ReadsOneOf(letter, u"/:\\");
  // A very slim shape is believed at 5 where no fair letter contests it: ト at 7 fails the limit of
  // 12 above but passes here.
  if (!isLatin && ReadsOneOf(cell, kSlimmestCharacters) && cell.confidence >= 5) return CellStatus::kCjk;
  // The letter reading is kept even when the cell stays undecided, so that later rules don't see a
  // weak ideograph in a shape this slim.
  if (isLatin || IsIdeograph(cell.codes[0]) || IsKanaMergeSetB(cell.codes[0])) cell = letter;
  return LatinIf(isLatin);
}

bool IsUnreadTopOfCharacter(const ColumnPlace& at) {
  const CharCell* below = CellAt(at.column, at.index + 1);
  // The last test asks that the two cells together span more than half a character; less than that
  // would be two small signs.
  return below && at.cell.candidateCount == 0 && Height(at.cell) < std::min(Width(at.cell), at.column.half) &&
         below->bottom - at.cell.top > at.column.half;
}

// The long vowel too, which correction makes of a 1 after katakana.
bool IsUprightStroke(const ColumnPlace& at) {
  // With size 30, third 10 and fifth 6, a stroke 5 wide and 24 high passes if its centre is less
  // than 3 pixels off the middle, as the distance is measured doubled.
  return Height(at.cell) >= 2 * Width(at.cell) && Height(at.cell) > at.column.size - at.column.third &&
         TwiceOffCentre(at.cell, at.band.middle) < at.column.fifth;
}

bool IsFullHeight(const ColumnPlace& at) {
  return Height(at.cell) >= at.column.size && Width(at.cell) > 2 * at.column.third;
}

bool ReadsAsSureLetter(const ColumnPlace& at) {
  // Overwrites the cell's reading even when the answer is no, so call it only once the shape fits
  // a letter.
  RecognizeCellAlnum(at.cell, at.column.context);
  return IsSure(at.cell);
}

// In a column a quote has the shape of a comma, and the other way round.
bool ReadsAsQuote(const ColumnPlace& at) {
  RecognizeCellSymbol(at.cell, at.column.context);
  if (at.cell.confidence < 30) return false;
  if (ReadsOneOf(at.cell, u",.'")) at.cell.codes[0] = Reads(at.cell, u'\'') ? u',' : u'\'';
  return ReadsOneOf(at.cell, kQuoteSigns);
}

bool ReadsAsDecimalSign(const ColumnPlace& at) {
  RecognizeCellSymbol(at.cell, at.column.context);
  return ReadsOneOf(at.cell, u",.");
}

CellStatus DecideInnerFragment(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  const int width = Width(at.cell);
  const int height = Height(at.cell);
  const bool standsAlone = HasRoomAround(at, column.meanGap);
  // IsSure judges the reading that the cell came with, so it has to be asked before the CJK
  // reading is ensured.
  if (IsFullHeight(at) && (standsAlone || IsSure(at.cell))) {
    EnsureCjkReading(column, at.cell);
    return CellStatus::kCjk;
  }
  const bool gapsTell = column.meanGap >= kLeastTellingGap;
  if (gapsTell && standsAlone && 2 * width < column.size && height > column.half) return LatinIf(ReadsAsSureLetter(at));

  // With third 10 and fifth 6, a cell is small when it is under 6 wide, or under 16 both ways.
  const bool isSmall = width < column.fifth || std::max(width, height) < column.third + column.fifth;
  if (isSmall && gapsTell && std::max(GapAbove(at), GapBelow(at)) >= column.meanGap) return LatinIf(ReadsAsQuote(at));
  // Reached by small cells with no telling gap on either side; a digit directly above then makes a
  // stop or comma a decimal sign.
  if (isSmall && CellReads(column, at.index - 1, IsAsciiDigit) && ReadsAsDecimalSign(at)) return CellStatus::kLatin;
  const bool isTallAndThin = 2 * width < height && height > column.size - column.fifth && width > column.third;
  return LatinIf(isTallAndThin && ReadsAsSureLetter(at));
}

CellStatus DecideOuterFragment(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  if (IsFullHeight(at) && HasRoomAround(at, column.meanGap)) {
    EnsureCjkReading(column, at.cell);
    return CellStatus::kCjk;
  }
  // Only the last cell of several gets past this line, and only if it is wide and low, like a
  // letter lying on its side.
  if (IsFirst(at) || Width(at.cell) <= column.half || Height(at.cell) >= column.half) return CellStatus::kUndecided;
  at.cell = ReadTurned(at);
  return LatinIf(IsFair(at.cell));
}

}  // namespace

CellStatus DecideFragment(const ColumnPlace& at) {
  if (ReadsAsLittleYo(at)) return CellStatus::kCjk;
  if (const CellStatus status = DecideSlimCharacter(at); status != CellStatus::kUndecided) return status;
  if (IsUnreadTopOfCharacter(at) && JoinStrokeWithNext(at)) return CellStatus::kCjk;
  if (IsUprightStroke(at)) {
    SetReading(at.cell, u'1', kFairConfidence);
    return CellStatus::kLatin;
  }
  return IsFirst(at) || IsLast(at) ? DecideOuterFragment(at) : DecideInnerFragment(at);
}

}  // namespace qavlexo::columns
