#pragma once

#include <optional>

#include "page/page_result.h"

namespace qavlexo::correction {

void RemoveSpaceChars(ResultLine& line);

// Twice the pitch of the typewriter that wrote the page, in the page's pixels, or 0 for a page of print.
int TwiceTypewriterPitch(const PageResult& page);

// Twice the width of the line's cells, where its letters keep to the typewriter's pitch; else 0.
int TwiceCellWidth(const ResultLine& line, int twiceTypewriterPitch);

// The middling box of a page's full stops, and the middling height of the lines that hold them, in pixels of the
// page; none on a page of too few.
struct StopSize {
  int width;
  int height;
  int lineHeight;
};
std::optional<StopSize> MeasureStops(const PageResult& page);

// Drops the specks, read as stops, commas or quotes, that are far smaller than the page's full stops. Before the
// spaces are put back by the gaps, which the specks filled.
void RemoveSpecksAmongStops(ResultLine& line, StopSize stops);

// Takes the pieces of letters that were read as marks of their own back into their letters, drops the specks that
// were read as full stops inside words, and gives a full stop read as a comma its own code.
void MendPiecesAndMarks(ResultLine& line, int twiceCellWidth);

// Puts a space into every gap of a line without spaces that is a word break, as long as two slots are free.
void InsertSpacesByGaps(ResultLine& line, int twiceCellWidth = 0);

}  // namespace qavlexo::correction
