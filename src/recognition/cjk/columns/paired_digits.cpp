/*
 * Finds squares that hold two digits side by side, or one digit misread, where a counter or a pair
 * of brackets makes a number likely. A candidate is reread or cut in two, and the column changes
 * only if digits come out. A split adds a cell, so the walk down the column has to follow the
 * shifted indexes.
 */
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/cell_cuts.h"
#include "recognition/cjk/columns/refinement.h"

namespace qavlexo::columns {
namespace {

constexpr char16_t kDay = u'\u65E5';           // 日
constexpr char16_t kDayLookalike = u'\u66F0';  // 曰

bool ReadsDigit(const CharCell& cell) { return IsAsciiDigit(cell.codes[0]); }

bool SplitIntoDigits(CjkLine& column, int index) {
  ZoneState& zone = column.context.zone;
  const CharCell& cell = *CellAt(column, index);
  // The cut is sought in the middle half only: in a cell 30 wide, from 7 to 21 pixels after its
  // left edge. A cut of 0 means that none was found.
  const int quarter = Width(cell) / 4;
  const int cut = FindColumnCut(zone, cell, cell.left + quarter, cell.left + 3 * quarter);
  if (cut == 0) return false;
  const CharCell left = ReadAsAlnum(column, LeftPieceAt(zone, cell, cut));
  const CharCell right = ReadAsAlnum(column, RightPieceAt(zone, cell, cut - 1));
  return ReadsDigit(left) && ReadsDigit(right) &&
         StoreSplit(column, index, {WithStatus(left, CellStatus::kLatin), WithStatus(right, CellStatus::kCjk)});
}

bool RereadAsDigit(const CjkLine& column, CharCell& cell) {
  const CharCell digit = ReadAsAlnum(column, cell);
  if (ReadsDigit(digit)) cell = digit;
  return ReadsDigit(digit);
}

bool MayBeNumberOfCounter(const CjkLine& column, const CharCell& cell, const CharCell& counter) {
  // The cell must be poorly read itself and at most a fifth lower than the counter, so that
  // well-read characters before a counter are left alone.
  return IsCounterIdeograph(counter.codes[0]) && counter.confidence >= (Reads(counter, u'億') ? 10 : 20) &&
         !IsFair(cell) && Height(cell) >= Height(counter) - column.fifth;
}

bool MayBeNumberInBrackets(const CjkLine& column, int index) {
  const CharCell& cell = *CellAt(column, index);
  return CellReads(column, index - 1, u"(") && CellReads(column, index + 1, u")") && cell.confidence < 20 &&
         std::min(Width(cell), Height(cell)) >= column.size - column.third;
}

// Returns the index of the counter afterwards.
int ReadNumberOfCounter(CjkLine& column, int index) {
  CharCell& cell = *CellAt(column, index);
  // At width 20, a height of 24 or more means one digit, and 23 or less means two to be cut apart.
  const bool isOneDigit = Height(cell) >= Width(cell) + 4;
  if (isOneDigit ? !RereadAsDigit(column, cell) : !SplitIntoDigits(column, index)) return index + 1;
  const int counter = index + (isOneDigit ? 1 : 2);
  // Only a number found just before it turns 曰 into 日; if no digits came out, the function has
  // already returned.
  if (Reads(*CellAt(column, counter), kDayLookalike)) CellAt(column, counter)->codes[0] = kDay;
  return counter;
}

}  // namespace

void SplitPairedDigits(CjkLine& column) {
  for (int index = column.start; index + 1 < column.end; ++index) {
    if (MayBeNumberOfCounter(column, *CellAt(column, index), *CellAt(column, index + 1))) {
      index = ReadNumberOfCounter(column, index);
    } else if (MayBeNumberInBrackets(column, index) && SplitIntoDigits(column, index)) {
      // Steps onto the second digit, so that the loop goes on with the closing bracket.
      ++index;
    }
  }
}

}  // namespace qavlexo::columns
