// The heights at which the characters of a line or a word gather, and the letters that others are measured against.
#pragma once

#include "correction/glyphs/line.h"

namespace qavlexo::correction {

// Height indices. In running text `low` is the x-height and `high` that of capitals and ascenders. A peak beyond the
// count is the tallest character.
struct HeightPeaks {
  int count;
  int low;
  int high;
  int highest;
};

struct HeightModes {
  HeightPeaks line;
  HeightPeaks word;
  int step;  // the least difference of height that means something, from the line or the word measured last
};

inline int HeightIndex(const ResultChar& glyph) { return Height(glyph) - 1; }

// Negative for a height nearer the low peak, positive for one nearer the high peak.
inline int LeanToHigh(int heightIndex, const HeightPeaks& peaks) { return 2 * heightIndex - peaks.low - peaks.high; }

HeightModes BuildLineHeightModes(const ResultLine& line);
void BuildWordHeightModes(const ResultLine& line, WordRange word, HeightModes& modes);

// The nearest letter of the word that is tall, or of x-height, in either case; `index` when there is none. A character
// can be its own x-height reference, but not its own tall one.
int FindTallReference(const ResultLine& line, WordRange word, int index);
int FindXHeightReference(const ResultLine& line, WordRange word, int index);

}  // namespace qavlexo::correction
