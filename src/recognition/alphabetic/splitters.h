// The ways to take the current cell apart. Each keeps the line's end up to date.
#pragma once

#include <optional>

#include "recognition/alphabetic/alpha_line.h"
#include "recognition/cells/touching_cuts.h"

namespace qavlexo {

enum class PartCount { kAny, kTwo };

// Separates two to four glyphs that overlap without touching, and returns the number of cells added. The cursor stays.
int SplitBySubComponents(AlphaLine& line, PartCount parts);

// The same, and the cursor moves on to the last piece.
bool SplitBySubComponentsAndAdvance(AlphaLine& line, PartCount parts);

// Separates a letter from the glyph tucked under its arm, as in "Y," or "To". The cursor moves on to that one.
bool SplitOverhangingLetter(AlphaLine& line);

// Parts a leaning long s or f from the small letter that its hook overhangs and that it touches: the letter is the ink
// right of a column and below the x-height over its foot, and the stroke all the rest. Nothing when no such cut gives
// a stroke read as an f and a letter that reads fairly. The cell is left as it was.
std::optional<CellSplit> CutLetterFromUnderHook(const AlphaLine& line);

enum class LigatureMode {
  kPlain,  // on a line without x-height
  kTall,
  kShort,
};

// Splits a cell whose reading is known to stand for two touching letters, such as 'm' for "rn", when its halves read as
// such a pair. The cursor moves on to the last piece. A letter that withstands the attempt may gain confidence.
bool SplitLigatureConfusion(AlphaLine& line, LigatureMode mode);

enum class WideCellResult { kNothing, kSplit, kOneGlyph };

// Splits the cell in two at the first cut whose pieces both read convincingly. The cursor moves on to the right piece,
// unless that deserves another look.
WideCellResult SplitWideCell(AlphaLine& line);

// Peel the first letter off a run of touching letters, and return the number of cells added. The cursor stays. With one
// cell added, that may be the unread rest of the run.
int SplitWideCellCase(AlphaLine& line);
int SplitWideCellPlain(AlphaLine& line);

// Cuts apart two figures that touch, on a line without x-height, where the cell reads as no letter and its pieces read
// as figures. The cursor stays on the first, so that the second is examined next.
bool SplitTouchingFigures(AlphaLine& line);

// Every column at which the cell's letters may touch, after its middle column when `middleFirst`.
CutColumns FindCutsAcrossCell(const AlphaLine& line, bool middleFirst);

// Whether a cut there leaves something on both sides.
inline bool IsCutInside(const CharCell& cell, int column) { return column > cell.left && column + 1 < cell.right; }

// Whether the piece is only the tip of the cell's upper half, like the arm of a 'T'.
inline bool IsArmOf(const CharCell& whole, const CharCell& piece) {
  return piece.top == whole.top && 2 * piece.bottom < whole.top + whole.bottom;
}

// The two sides of the first cut that the search finds in the current cell, not yet read.
std::optional<CellSplit> CutCurrentCell(const AlphaLine& line, int from, int to, CutSearch search);

// The same, with both sides read as letters.
std::optional<CellSplit> CutAndReadLetters(const AlphaLine& line, int from, int to, CutSearch search);
CellSplit ReadLettersBeside(const AlphaLine& line, int column);

}  // namespace qavlexo
