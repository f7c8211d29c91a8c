// The passes over a Korean line. A syllable with an upright vowel falls into a left glyph and a stroke, and that stroke
// often touches the next syllable instead.
#pragma once

#include "recognition/cells/confusion_pairs.h"
#include "recognition/cjk/cjk_line.h"

namespace qavlexo {

// kMergedLeft means that the cell is gone, kSplit that it has become two.
CellStatus DecideHangulCell(CjkLine& line, int index);

// A column between `from` and `to` where the ink withdraws from both the top and the bottom of the cell, or where only
// a thin stroke crosses; 0 when there is none. The window is that of FindColumnCut, but up to 46 columns wide.
int FindCutColumn(ZoneState& zone, const CharCell& cell, int from, int to);

// Joins left glyphs with their strokes, and cuts poorly read cells again at the pitch of the line.
void RefineHangulLine(CjkLine& line);

// Reads syllables that end in an upright stroke again, with that stroke freed from what touches it, and puts the
// candidate that this confirms first.
void RerankHangulByRightStroke(const CjkLine& line);

// Gives Korean readings between runs of Latin letters and digits a trial as Latin.
void RecheckHangulInDigits(const CjkLine& line);

// A weak reading of which one of the two best candidates is right.
inline bool IsLookAlikePair(const CharCell& cell) { return IsConfusionPair(ConfusionSet::kCjk, cell); }

}  // namespace qavlexo
