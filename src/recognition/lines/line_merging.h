#pragma once

#include "base/bounded_list.h"
#include "recognition/cells/text_block.h"

namespace qavlexo {

// Takes specks off the start of each line, drops the lines too small to read and joins the pieces of one line.
void CleanLines(BoundedList<TextLine>& lines);

}  // namespace qavlexo
