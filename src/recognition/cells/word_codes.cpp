/*
 * Parts the readable cells of a group from the doubtful ones in place. CollectWordCodes asks
 * KeepCell about each cell in turn. A rejected one goes to the back, so within the group the cell
 * before the current one has already been kept and can vouch for its size.
 */
#include "recognition/cells/word_codes.h"

#include <algorithm>

#include "recognition/cells/cjk_classes.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/text_block.h"

namespace qavlexo {
namespace {

bool IsUnread(const CharCell& cell) {
  return cell.codes[0] == 0 || cell.candidateCount == 0 || std::min(Width(cell), Height(cell)) < 2;
}

bool NeedsNoConfidence(char16_t code) {
  return IsChineseIdeograph(code) || IsKana(code) || IsCjkSign(code) || IsHangulSyllable(code) ||
         IsCompatibilityIdeograph(code) || IsThinGlyphCode(code);
}

// The cell to compare a doubtful one's size with, or null. The first cell of the zone is never taken.
const CharCell* SizeWitness(std::span<const CharCell> cells, int index, int start, int end) {
  constexpr int kLeastWitnessConfidence = 16;
  if (index > start) return index > 1 ? &cells[index - 1] : nullptr;
  return index + 1 < end && cells[index + 1].confidence >= kLeastWitnessConfidence ? &cells[index + 1] : nullptr;
}

// Beside a neighbour of 20 by 30 the cell must be at least 10 wide and 15 high.
bool IsSizedLikeCharacter(const CharCell& cell, const CharCell& neighbour) {
  return Width(cell) < 2 * Height(cell) && Height(cell) < 3 * Width(cell) && 2 * Width(cell) >= Width(neighbour) &&
         2 * Height(cell) >= Height(neighbour);
}

bool KeepCell(std::span<CharCell> cells, int index, int start, int end) {
  CharCell& cell = cells[index];
  if (IsUnread(cell)) return false;
  if (cell.confidence > 0 || NeedsNoConfidence(cell.codes[0])) return true;
  const CharCell* witness = SizeWitness(cells, index, start, end);
  if (!witness || !IsSizedLikeCharacter(cell, *witness)) return false;
  cell.confidence = 1;
  return true;
}

}  // namespace

int CollectWordCodes(std::span<CharCell> cells, int start, int count) {
  // Too long a group keeps no cells, and their order is left as it was.
  if (count > kMaxCellsPerLine) return 0;
  int end = start + count;
  for (int index = start; index < end;) {
    if (KeepCell(cells, index, start, end)) {
      ++index;
    } else {
      // The next cell slides into `index`, which therefore stays put. Of A B C D with B and C
      // rejected, this leaves A C D B and then A D C B.
      std::rotate(cells.begin() + index, cells.begin() + index + 1, cells.begin() + end);
      --end;
    }
  }
  return end - start;
}

}  // namespace qavlexo
