#pragma once

#include "page/page_result.h"

namespace qavlexo::correction {

void RemoveSpaceChars(ResultLine& line);

// Takes the pieces of letters that were read as marks of their own back into their letters, drops the specks that
// were read as full stops inside words, and gives a full stop read as a comma its own code.
void MendPiecesAndMarks(ResultLine& line);

// Puts a space into every gap of a line without spaces that is a word break, as long as two slots are free.
void InsertSpacesByGaps(ResultLine& line);

}  // namespace qavlexo::correction
