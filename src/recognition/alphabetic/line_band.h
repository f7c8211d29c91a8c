#pragma once

#include "recognition/alphabetic/alpha_line.h"

namespace qavlexo {

// The rows from ascender to descender around the current cell: by the letters just read, or failing that by the boxes
// on both sides. A local band follows a line that is slightly skewed.
LineBand GetAlphaLineBand(const AlphaLine& line);

// Letters that reach from the ascenders' to the descenders' row.
inline bool SpansWholeBand(const CharCell& cell) { return ReadsOneOf(cell, u"jğ"); }

}  // namespace qavlexo
