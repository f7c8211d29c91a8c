// Each rule answers whether the cell is its case, so that no later rule looks at it.

#include <algorithm>

#include "recognition/cjk/second_look/passes.h"

namespace qavlexo::second_look {
namespace {

constexpr char16_t kIdeographOne = u'\u4E00';  // 一
constexpr char16_t kIdeographTwo = u'\u4E8C';  // 二

bool IsBeside(const IdeographLine& line, int index, bool (*isOfClass)(char16_t)) {
  return CellReads(line, index - 1, isOfClass) || CellReads(line, index + 1, isOfClass);
}

bool ChooseDashOrOne(const IdeographLine& line, int index) {
  CharCell& cell = *CellAt(line, index);
  // Only strokes about as wide as an ideograph are in doubt: from 32 to 50 for a typical width of
  // 40.
  if (!InRange(Width(cell), 4 * line.typical.width / 5, 5 * line.typical.width / 4)) return false;
  const bool isOne = Reads(cell, u'-') && IsBeside(line, index, IsIdeograph);
  const bool isDash = Reads(cell, kIdeographOne) && !line.vertical && IsBeside(line, index, IsAsciiAlnum);
  // Only the first reading is changed; the confidence and the other candidates stay.
  if (isOne || isDash) cell.codes[0] = isOne ? kIdeographOne : u'-';
  return isOne || isDash;
}

// The dots under 魚 and the last stroke of 三 do not touch the rest, and may have been trimmed off.
bool RestoreLostFoot(const IdeographLine& line, CharCell& cell) {
  CharCell full = cell;
  full.bottom = line.typical.bottom;
  // The cell must miss the typical box as it stands and fit it once its foot is lowered, so the
  // foot is all that is wrong.
  if (line.vertical || IsSure(cell) || FitsTypical(line, cell) || !FitsTypical(line, full)) return false;
  // A weak 色, 角 or 二 is replaced without another reading, and the cell keeps its trimmed box.
  if (cell.confidence < 30 && (ReadsOneOf(cell, u"色角") || Reads(cell, kIdeographTwo))) {
    cell.codes[0] = Reads(cell, kIdeographTwo) ? u'三' : u'魚';
    return true;
  }
  full = ReadAsCjk(line, full);
  if (IsFair(full) && ReadsOneOf(full, u"魚三兰")) cell = full;
  // The case is settled even if the fuller reading was refused, so the later rules leave the cell
  // alone.
  return true;
}

bool RestoreCornerBracket(const IdeographLine& line, CharCell& cell) {
  const IdeographBox& typical = line.typical;
  // Against a typical 30 by 30 the cell may be 15 wide and 20 high, and must end at least 10 above
  // the typical foot.
  const bool isSmallAndHigh = 2 * Width(cell) <= typical.width && 3 * Height(cell) <= 2 * typical.height &&
                              3 * (typical.bottom - cell.bottom) >= typical.height;
  if (line.vertical || !ReadsOneOf(cell, u"广厂尸F") || !isSmallAndHigh) return false;
  // Moves the candidates back by one to make room for the bracket in front; the last of them drops
  // out.
  std::shift_right(cell.codes.begin(), cell.codes.begin() + cell.candidateCount, 1);
  cell.codes[0] = u'「';
  return true;
}

bool IsIdeographTwinOf(const CharCell& reading, const CharCell& letter) {
  if (Reads(letter, u'f')) return Reads(reading, u'干') && IsFair(reading);
  if (Reads(letter, u'T')) {
    return (Reads(reading, u'丁') && IsFair(reading)) || (Reads(reading, u'下') && reading.confidence >= 30);
  }
  // For m and M the reading itself is not compared, only its confidence: an m read with 50 gives
  // way from 30 on, one read with 20 already from 20 on.
  return ReadsOneOf(letter, u"mM") && reading.confidence >= std::min<int>(letter.confidence, 30);
}

bool StandsAmongIdeographs(const IdeographLine& line, int index) {
  for (const int offset : {-1, 2, 3}) {
    const int other = index + offset;
    // The gap is measured from the cell before the other one, so both have to exist.
    if (!CellAt(line, other - 1) || !CellReads(line, other, IsIdeograph)) continue;
    const bool isClose = GapAfter(line, other - 1) <= (line.typical.width + 1) / 2;
    if (isClose && CellAt(line, other)->confidence > kFairConfidence) return true;
  }
  return false;
}

void RereadIdeographSizedCell(const IdeographLine& line, int index) {
  CharCell& cell = *CellAt(line, index);
  if (ReadsSquareCharacter(cell) || !FitsTypical(line, cell)) return;
  const bool isOutOfPlace = cell.confidence <= 60 && StandsAmongIdeographs(line, index);
  // The letters f, T, m and M are read again wherever they stand; anything else only if it is out
  // of place among ideographs.
  if (!isOutOfPlace && !ReadsOneOf(cell, u"fTmM")) return;
  const CharCell reading = ReadAsCjk(line, cell);
  // A cell read with 50 needs a reading of 40. One read with 30 gives way at 30, or at anything
  // above kFairConfidence if that is lower.
  const bool readsAsWell = reading.confidence >= std::min<int>(cell.confidence, 40) ||
                           (reading.confidence > kFairConfidence && cell.confidence < 37);
  if (IsIdeographTwinOf(reading, cell) || (isOutOfPlace && ReadsSquareCharacter(reading) && readsAsWell))
    cell = reading;
}

}  // namespace

void CorrectIdeographLookalikes(IdeographLine& line) {
  for (int index = line.start; index < line.end; ++index) {
    CharCell& cell = *CellAt(line, index);
    // The first rule that claims the cell ends its turn. Cells are altered in place and none is
    // added or removed, so a plain count over the line is enough.
    if (ChooseDashOrOne(line, index) || RestoreLostFoot(line, cell) || RestoreCornerBracket(line, cell)) continue;
    RereadIdeographSizedCell(line, index);
  }
}

}  // namespace qavlexo::second_look
