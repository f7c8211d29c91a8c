#include "recognition/cjk/horizontal/leftovers.h"

#include "recognition/cells/cell_recognition.h"
#include "recognition/cjk/horizontal/neighbours.h"
#include "recognition/cjk/sign_position.h"

namespace qavlexo {
namespace {

void ReadAsSign(const CjkLine& line, CharCell& cell, int middle) {
  RecognizeCellSymbol(cell, line.context);
  FixQuoteByPosition(cell, middle, line.fifth);
}

// As small kana do.
bool FillsLowerHalf(const CjkLine& line, const CharCell& cell, int middle) {
  return AreWithin(line.gapFloor, cell.top, middle) && cell.bottom >= middle + line.third &&
         Width(cell) > 2 * line.fifth;
}

void ReadByPlace(const CjkLine& line, CharCell& cell, int middle) {
  const bool readsCjk = IsCjkGlyphOrSign(cell.codes[0]);
  if (cell.candidateCount > 0 && Reads(cell, u'フ') && IsThinStroke(cell)) {
    cell = ReadAsAlnum(line, cell);
  } else if (FillsLowerHalf(line, cell, middle)) {
    if (cell.candidateCount == 0 || !readsCjk) RecognizeCellCjk(cell, line.context);
  } else if (cell.top > middle || cell.bottom < middle) {
    ReadAsSign(line, cell, middle);
  } else if (readsCjk) {
    const CharCell letter = ReadAsAlnum(line, cell);
    if (letter.confidence >= cell.confidence + 10) cell = letter;
  } else if (Width(cell) > line.size / 3 && Width(cell) > Height(cell) / 2) {
    const CharCell character = ReadAsCjk(line, cell);
    if (character.confidence >= cell.confidence) cell = character;
  }
}

// A weak CJK reading gives way to a letter that reads much better.
void PreferClearLetter(const CjkLine& line, CharCell& cell) {
  const CharCell letter = ReadAsAlnum(line, cell);
  if (letter.confidence > std::max(15, cell.confidence + 10)) cell = letter;
}

// A short line has every cell read as a character so that it can be measured, and the Hangul classifier, which knows
// no digits, then leaves its guess on a cell too narrow for a syllable: the footed one of "제 1 조" reads 고 or 꼬.
// In a longer line that cell would have stayed unread and gone to the alphanumeric classifier, and the rules for a
// weak reading ask it only of kana and ideographs.
bool IsSyllableGuessOnNarrowCell(const CjkLine& line, const CharCell& cell) {
  return IsHangulSyllable(cell.codes[0]) && !IsFair(cell) && 2 * Width(cell) <= line.pitch;
}

void ReadLeftover(const CjkLine& line, CharCell& cell, int middle) {
  const bool readsCjk = IsCjkGlyphOrSign(cell.codes[0]);
  if (std::max(Width(cell), Height(cell)) < 2 * line.fifth) {
    ReadAsSign(line, cell, middle);
  } else if (!HasCode(cell)) {
    ReadAsLetterOrTake(line, cell, Width(cell) < line.half ? ReadAsAlnum(line, cell) : ReadAsCjk(line, cell));
  } else if (readsCjk && !IsFair(cell)) {
    PreferClearLetter(line, cell);
  } else if (!readsCjk || !IsSure(cell)) {
    ReadByPlace(line, cell, middle);
    if (IsSyllableGuessOnNarrowCell(line, cell)) PreferClearLetter(line, cell);
  }
}

}  // namespace

void ReadLeftoverCells(const CjkLine& line) {
  for (int index = line.start; index < line.end; ++index) {
    CharCell& cell = *CellAt(line, index);
    if (IsUndecided(cell)) ReadLeftover(line, cell, GetCjkLineBand(line, index).middle);
  }
}

}  // namespace qavlexo
