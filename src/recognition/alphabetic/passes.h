// The passes over one line, in their order. The plain ones are for lines that show no x-height: all capitals, all
// digits, or small letters without an ascender.
#pragma once

#include "recognition/alphabetic/alpha_line.h"

namespace qavlexo {

// Decide the current cell by its size and its place in the band: read it, drop it, join it or have it split.
void SegmentAlphaCell(AlphaLine& line);
void SegmentAlphaCellPlain(AlphaLine& line);

// Try again, with more force, to split what was left weak.
void RefineAlphaLine(AlphaLine& line);
void RefineAlphaLinePlain(AlphaLine& line);

// Joins the fragments of broken letters. Only for lines with an x-height.
void CorrectAlphaLine(AlphaLine& line);

}  // namespace qavlexo
