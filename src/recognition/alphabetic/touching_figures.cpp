// Two figures set close in a column of amounts touch once the scan blurs them, and the pair is read as no letter at
// all, or as the letter it happens to look like: "23" as B, "00" as m, a minus sign and a nought as 4.
#include <algorithm>

#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/punctuation_fixes.h"

namespace qavlexo {
namespace {

// The signs that stand inside a number, or before it, and that touch the figures beside them.
constexpr std::u16string_view kSignsOfNumbers = u"-.,$";

bool IsFigure(char16_t code) { return code >= u'0' && code <= u'9'; }

bool IsSureFigure(const CharCell& piece) { return IsSure(piece) && IsFigure(piece.codes[0]); }

bool IsSureSignOfNumber(const CharCell& piece) { return IsSure(piece) && ReadsOneOf(piece, kSignsOfNumbers); }

// As the rest of a line without x-height is read: a letter without the case fix, or a sign by its place in the band.
void ReadPiecePlain(const AlphaLine& line, CharCell& piece) {
  if (Height(piece) > line.half) {
    RecognizeCellAlnum(piece, line.context);
  } else {
    RecognizeCellSymbol(piece, line.context);
    FixPunctByPosition(piece, line.band);
  }
}

// A figure is narrower than it is high, so a cell wider than the capitals that reads as no letter may be two; the
// splitters for runs of letters wait for a cell wider than a capital and a quarter, which a pair of narrow figures
// never reaches.
bool MayBeTouchingFigures(const AlphaLine& line, const CharCell& cell) {
  return Width(cell) > line.capHeight && Width(cell) <= line.wideSize && !IsFair(cell);
}

// The pieces must read as figures, or as a figure and a sign of numbers, more surely than the whole read as anything.
bool ReadsAsFigures(const CellSplit& split) {
  const auto isPart = [](const CharCell& piece) { return IsSureFigure(piece) || IsSureSignOfNumber(piece); };
  return isPart(split.left) && isPart(split.right) && (IsFigure(split.left.codes[0]) || IsFigure(split.right.codes[0]));
}

// Figures are set to one width, so two of them meet at the middle of their cell; where their bowls meet along a
// stretch, as in "60", the ink has no valley there for the search to find.
CutColumns FindCutsBetweenFigures(const AlphaLine& line) {
  CutColumns cuts = FindCutsAcrossCell(line, false);
  const int middle = CentreX(Current(line));
  if (IsCutInside(Current(line), middle) && std::ranges::find(cuts, middle) == cuts.end()) {
    cuts.columns[cuts.count++] = middle;
  }
  return cuts;
}

// A stop or a comma that begins the cell follows the figure before it. The foot of an L cut off from its stem stands
// where a stop stands and reads as one, and beside an O the pair reads as a stop and a nought: in a word of capitals
// the cell before is the L's stem, a letter.
bool IsStopAfterNoFigure(const AlphaLine& line, const CellSplit& split) {
  if (!ReadsOneOf(split.left, u".,")) return false;
  const CharCell* previous = Previous(line);
  return !previous || !IsFigure(previous->codes[0]);
}

}  // namespace

bool SplitTouchingFigures(AlphaLine& line) {
  if (!MayBeTouchingFigures(line, Current(line))) return false;
  for (const int column : FindCutsBetweenFigures(line)) {
    CellSplit split = SplitCellAtColumn(line.context.zone, Current(line), column);
    ReadPiecePlain(line, split.left);
    ReadPiecePlain(line, split.right);
    if (ReadsAsFigures(split) && !IsStopAfterNoFigure(line, split)) return StoreSplit(line, split);
  }
  return false;
}

}  // namespace qavlexo
