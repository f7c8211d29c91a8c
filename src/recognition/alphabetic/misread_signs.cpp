// Small signs that are really letters, or pieces of them.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>

#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/alphabetic/joins.h"
#include "recognition/cells/char_attributes.h"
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

// The stems that a worn 'i' or 'l' reads as when the right half of its foot serif has come off.
constexpr std::u16string_view kFootlessStems = u"[]!1Iijl";

bool Abut(const CharCell& first, const CharCell& second) { return CellGap(first, second) < 2; }

// The piece hugs the foot of the stem, and the word goes on right after it. A full stop has room before it, or a
// space after it.
bool IsBrokenFootSerif(const AlphaLine& line, const CharCell& stem, const CharCell& piece, const CharCell& following) {
  return Abut(stem, piece) && CellGap(piece, following) < line.half && 2 * piece.top > stem.top + stem.bottom &&
         std::abs(piece.bottom - stem.bottom) <= line.gapFloor && JointWidth(stem, piece) <= line.wideSize;
}

bool IsLetterCell(const CharCell& cell) {
  return cell.codes[0] != 0 && !IsPunctOrSymbol(cell.codes[0]) && !IsAsciiDigit(cell.codes[0]);
}

// A full stop or a comma stands after its word. One that stands apart from the word before it and hugs the letter
// after it is a speck of the paper, not the end of a sentence.
bool IsSpeckBeforeWord(const AlphaLine& line, const CharCell& sign) {
  const CharCell* previous = Previous(line);
  const CharCell* next = Next(line);
  if (!ReadsOneOf(sign, u".,") || !next || !IsLetterCell(*next) || (previous && ReadsOneOf(*previous, u".,")))
    return false;
  const int gapAfter = CellGap(sign, *next);
  const int gapBefore = previous ? CellGap(*previous, sign) : INT_MAX;
  const bool isSmall = 2 * Height(sign) < line.xHeight && 2 * Width(sign) < line.xHeight;
  return isSmall && gapAfter <= line.meanGap && gapBefore > 2 * line.meanGap &&
         gapBefore >= gapAfter + 2 * line.gapFloor;
}

}  // namespace

bool DeleteSpeckBeforeWord(AlphaLine& line) { return IsSpeckBeforeWord(line, Current(line)) && DeleteCellAt(line, 0); }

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

// The dot of a question mark is its lightest ink: blurred, it fades to a speck too small to be cut as a cell, and the
// hook left on its own, ending well above the foot of the letter before it, is taken weakly for a round letter, a
// figure or a comma. No letter ends that high at the end of a word. Read down to that foot, the hook finds its dot
// again.
bool IsRaisedHookAtEndOfWord(const AlphaLine& line, const CharCell& cell) {
  const CharCell* letter = Previous(line);
  const CharCell* next = Next(line);
  if (IsFair(cell) || cell.codes[0] == 0 || Reads(cell, u'?') || !letter || !IsLetterCell(*letter)) return false;
  const bool endsWord = !next || CellGap(cell, *next) > line.meanGap;
  return endsWord && CellGap(*letter, cell) <= line.meanGap && 3 * cell.bottom + line.xHeight < 3 * letter->bottom &&
         2 * Height(cell) > line.xHeight;
}

bool ReadRaisedHookAsQuestionMark(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (!IsRaisedHookAtEndOfWord(line, cell)) return false;
  CharCell mark = cell;
  mark.bottom = Previous(line)->bottom;
  ReadLetter(line, mark);
  const bool foundDot = mark.bottom > cell.bottom;
  if (!foundDot || !Reads(mark, u'?') || !IsSure(mark)) return false;
  cell = mark;
  return true;
}

bool JoinFootSerifToStem(AlphaLine& line) {
  const CharCell& piece = Current(line);
  const CharCell* stem = Previous(line);
  const CharCell* following = Next(line);
  if (!ReadsOneOf(piece, u".,-") || !stem || !following || !ReadsOneOf(*stem, kFootlessStems)) return false;
  if (!IsBrokenFootSerif(line, *stem, piece, *following)) return false;
  // The whole is a stem again, however weakly it reads: the classifier knows few typewriter faces.
  const CharCell joined = ReadJoined(line, *stem, piece);
  return IsNarrowStem(joined.codes[0]) && TakeWithPrevious(line, joined);
}

}  // namespace qavlexo
