// The passes of the second look, in the order in which they run.
#pragma once

#include "recognition/cjk/second_look/ideograph_line.h"

namespace qavlexo::second_look {

// Joins the pieces of one ideograph by their geometry. Here the line's yardstick is its square ideographs, which have
// the given aspect; a line of many ideographs is trusted further.
void MergeSplitIdeographPairs(IdeographLine& line, int aspect, bool manyIdeographs);

// Cuts weakly read cells that are about two ideographs long.
void SplitWideIdeographCells(IdeographLine& line);

// Joins pieces by what they and their neighbours read as.
void ApplyCjkLineContextRules(IdeographLine& line);

// Recodes single cells.
void CorrectIdeographLookalikes(IdeographLine& line);

}  // namespace qavlexo::second_look
