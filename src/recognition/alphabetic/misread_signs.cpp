// Small signs that are really letters.
#include <algorithm>
#include <span>

#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

// A full stop, a colon and an apostrophe are each smaller than a small letter in height or in width, and so is a comma
// above the foot of the letter before it. On worn typescripts and grainy paper, where a letter's ink is faint, the
// classifier of letters can rank one of them first for a whole 'e', 'a' or 's', weakly, and the letter next.
bool IsLetterSized(const AlphaLine& line, const CharCell& cell) {
  return 4 * Height(cell) >= 3 * line.xHeight && 2 * Width(cell) >= line.xHeight;
}

bool HangsBelowLetterBefore(const AlphaLine& line, const CharCell& sign) {
  const CharCell* letter = Previous(line);
  return !letter || IsDescenderGlyph(letter->codes[0]) || sign.bottom > letter->bottom + line.gapFloor;
}

bool IsLetterSizedSign(const AlphaLine& line, const CharCell& cell) {
  if (IsFair(cell) || !IsLetterSized(line, cell)) return false;
  return ReadsOneOf(cell, u".:'") || (Reads(cell, u',') && !HangsBelowLetterBefore(line, cell));
}

}  // namespace

bool ReadLetterSizedSign(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (!IsLetterSizedSign(line, cell)) return false;
  const auto candidates = std::span(cell.codes).first(cell.candidateCount);
  const int signs = std::ranges::find_if_not(candidates, IsPunctOrSymbol) - candidates.begin();
  if (signs == cell.candidateCount) return false;
  std::fill(std::shift_left(cell.codes.begin(), cell.codes.end(), signs), cell.codes.end(), 0);
  cell.candidateCount -= signs;
  return true;
}

}  // namespace qavlexo
